// Reads the lines in which notes, rhythms and chords are written (see docs/sound.md).
// Whatever cannot be read throws std::invalid_argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bake::sound {

// A word of a line and the time that it fills, in bars.
struct Step {
  std::string word;
  double start = 0;
  double length = 0;
};

struct Line {
  std::vector<Step> steps;
  int bars = 0;
};

// The words of a bar share it evenly, as do those in brackets their one place. "-" holds, "." rests.
Line readLine(std::string_view text);

// The MIDI key of a note such as "C4" (60), "F#3" or "Bb5".
int readKey(std::string_view note);

class Chord {
public:
  // From a symbol such as "C", "F#m7" or "Bbmaj7".
  explicit Chord(std::string_view symbol);

  // The key of degree 1, 3, 5 or 7, or an octave above those (8, 10, 12, 14), over the root nearest `around`.
  int degree(int number, int around) const;
  // All its notes, each in the octave nearest `around`, so that a change of chord moves the hand little.
  std::vector<int> voicing(int around) const;

private:
  int root_ = 0;
  std::vector<int> intervals_;
};

}  // namespace bake::sound
