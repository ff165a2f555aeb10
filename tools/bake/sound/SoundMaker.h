// Turns a sound recipe into an MP3 file: plays its layers, mixes them and masters the mix.
#pragma once

#include "bake/core/Maker.h"

namespace bake {

class SoundMaker : public FileMaker {
public:
  Files make(const Recipe& recipe) const override;
};

}  // namespace bake
