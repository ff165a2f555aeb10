// Plays scores through the sound bank.
#pragma once

#include "bake/sound/Audio.h"
#include "bake/sound/Score.h"

namespace bake::sound {

// Each part is recorded alone and brought to its level, because the bank's instruments are far from equally
// loud. The result outlasts the score by the ringing of its last notes.
Audio perform(const Score& score);

}  // namespace bake::sound
