// Encodes sound as MP3.
#pragma once

#include <cstdint>
#include <vector>

#include "bake/sound/Audio.h"

namespace bake::sound {

// The file's first frame tells the encoder's delay and padding, so that a decoder gives back exactly the
// frames of `audio` and a loop has no gap.
std::vector<std::uint8_t> encodeMp3(const Audio& audio);

}  // namespace bake::sound
