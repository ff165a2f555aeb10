// Works a written score (parts, sections and form; see docs/sound.md) out to the single note.
#pragma once

#include "bake/core/Value.h"
#include "bake/sound/Score.h"

namespace bake::sound {

// Throws an Error at the line that cannot be played.
Score arrange(const Value& written);

}  // namespace bake::sound
