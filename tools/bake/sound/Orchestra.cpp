/*
 * Records each part of a score by itself on one synthesiser, brings it to its instrument's level
 * and mixes it in at its pan. A part's notes become sorted key events, and the recording's own
 * length serves as the clock: play renders up to an event, sends the key and goes on. The sound
 * bank is loaded once for all parts, so play first clears what the part before left behind.
 */
#include "bake/sound/Orchestra.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include <fluidsynth.h>

namespace bake::sound {
namespace {

constexpr int kChannel = 0;
constexpr int kDrumBank = 128;
constexpr double kRingingSeconds = 2.5;

// A key going down or, with no velocity, coming up.
struct KeyEvent {
  // The order of the fields is the sorting order. At one frame velocity 0 comes first, so a key is
  // released before it is struck again rather than cut off at once.
  std::size_t frame;
  int velocity;
  int key;

  auto operator<=>(const KeyEvent&) const = default;
};

std::vector<KeyEvent> eventsOf(const Part& part) {
  std::vector<KeyEvent> events;
  for (const Note& note : part.notes) {
    events.push_back({framesIn(note.start), note.velocity, note.key});
    // Drums get no release and ring out by themselves.
    if (!part.instrument.drum) events.push_back({framesIn(note.end), 0, note.key});
  }
  std::ranges::sort(events);
  return events;
}

class Synthesiser {
public:
  Synthesiser() {
    // The library sets itself up, unguarded, along with the first synthesiser.
    static std::mutex setUp;
    const std::scoped_lock lock(setUp);
    settings_.reset(new_fluid_settings());
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", kSampleRate);
    for (const char* unused : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"}) {
      fluid_settings_setint(settings_.get(), unused, 0);
    }
    synth_.reset(new_fluid_synth(settings_.get()));
    // Without a synthesiser the bank counts as failed too, so one check covers both.
    bank_ = synth_ ? fluid_synth_sfload(synth_.get(), SPINHALL_SOUND_BANK, 1) : FLUID_FAILED;
    if (bank_ == FLUID_FAILED) throw std::runtime_error("cannot load the sound bank " SPINHALL_SOUND_BANK);
  }

  Audio play(const Part& part, double seconds) {
    const Instrument& instrument = part.instrument;
    fluid_synth_all_sounds_off(synth_.get(), kChannel);
    if (fluid_synth_program_select(synth_.get(), kChannel, bank_, instrument.drum ? kDrumBank : 0,
                                   instrument.program) == FLUID_FAILED) {
      throw std::runtime_error("the sound bank lacks program " + std::to_string(instrument.program));
    }
    Audio audio;
    recordUntil(audio, framesIn(0.01));  // What the last part left in the synthesiser's buffer.
    // Sets the clock back to frame 0 for the part's own events.
    audio.clear();
    audio.reserve(framesIn(seconds + kRingingSeconds));
    for (const KeyEvent& event : eventsOf(part)) {
      recordUntil(audio, event.frame);
      // Velocity 0 releases the key, as in MIDI.
      fluid_synth_noteon(synth_.get(), kChannel, event.key, event.velocity);
    }
    recordUntil(audio, framesIn(seconds + kRingingSeconds));
    return audio;
  }

private:
  void recordUntil(Audio& audio, std::size_t frame) {
    const std::size_t done = audio.size();
    // Notes of a chord share a frame, so nothing is left to render after the first.
    if (frame <= done) return;
    audio.resize(frame);
    // Left goes to every second float from 0 and right to every second from 1, which holds only
    // while a Frame is just two floats, left first.
    fluid_synth_write_float(synth_.get(), static_cast<int>(frame - done), &audio[done], 0, 2, &audio[done], 1,
                            2);
  }

  // Declared before synth_ and so destroyed after it, as the synthesiser uses the settings as long
  // as it lives.
  std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_{nullptr,
                                                                                delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_{nullptr, delete_fluid_synth};
  int bank_ = FLUID_FAILED;
};

}  // namespace

Audio perform(const Score& score) {
  Synthesiser synthesiser;
  Audio mix;
  for (const Part& part : score.parts) {
    Audio track = synthesiser.play(part, score.seconds);
    // Levelled before mixing, while the part can still be measured alone.
    setSoundingLevel(track, part.instrument.level);
    mixInto(mix, track, 0, 1, static_cast<float>(part.instrument.pan));
  }
  return mix;
}

}  // namespace bake::sound
