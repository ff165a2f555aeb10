// A stretch of stereo sound in memory, and the mixing desk's operations on it.
#pragma once

#include <cstddef>
#include <vector>

namespace bake::sound {

inline constexpr int kSampleRate = 44100;

struct Frame {
  float left = 0;
  float right = 0;
};

using Audio = std::vector<Frame>;

std::size_t framesIn(double seconds);
float gainOf(double decibels);

// Adds `source` from frame `start` on, lengthening `mix` if need be. `pan` runs from -1 (left) to 1.
void mixInto(Audio& mix, const Audio& source, std::size_t start = 0, float gain = 1, float pan = 0);

// How loud the sound seems, as a loudness meter reads it (BS.1770 integrated loudness, in LUFS): K-weighted
// 400 ms blocks, without the pauses and the tails that the meter's gates leave out.
double loudness(const Audio& audio);
// Does nothing to silence.
void setLoudness(Audio& audio, double decibels);

// How loud a part or a layer is while it sounds, in decibels below full scale, for setting them against one
// another: 100 ms blocks weighted roughly as the ear hears, leaving out those under a tenth of the loudest. A
// loudness meter counts the rests between a drum's strokes, which would set sparse parts louder than the
// rest.
double soundingLevel(const Audio& audio);
// Does nothing to silence.
void setSoundingLevel(Audio& audio, double decibels);

// Adds the echo of a hall, and with it a tail. `amount` is 0 for none and 1 for as much echo as sound.
void addReverb(Audio& audio, float amount);

// Cuts to `length` and lays what lay beyond over the start, where it is heard when the sound repeats.
void foldIntoLoop(Audio& audio, std::size_t length);
// Drops the inaudible end and fades out what then comes last.
void trimTail(Audio& audio);
// Fades the sound out so that it is over after `length`, if it would last longer.
void endBy(Audio& audio, std::size_t length);

// Takes out the constant offset that some sampled instruments carry, and any rumble below hearing. In a loop
// the filter has already settled when the sound comes round, so the seam stays smooth.
void removeOffset(Audio& audio, bool loops);

// Turns the level down smoothly round every peak above `ceiling`; in a loop, across the seam too.
void limit(Audio& audio, float ceiling, bool loops);

}  // namespace bake::sound
