// Music worked out to the single note, ready to be played.
#pragma once

#include <vector>

#include "bake/sound/Instrument.h"

namespace bake::sound {

struct Note {
  double start = 0;  // Seconds.
  double end = 0;
  int key = 0;
  int velocity = 0;
};

struct Part {
  Instrument instrument;
  std::vector<Note> notes;
};

struct Score {
  std::vector<Part> parts;
  double seconds = 0;  // To the last bar line.
};

}  // namespace bake::sound
