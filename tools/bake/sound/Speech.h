// Speaks the croupier's calls.
#pragma once

#include <string>

#include "bake/sound/Audio.h"

namespace bake::sound {

Audio speak(const std::string& text);

}  // namespace bake::sound
