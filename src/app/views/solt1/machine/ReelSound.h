// The rattle of the spinning reels.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/views/View.h"
#include "engine/ports/Mixer.h"

namespace app::solt1 {

/// Loops from the start of the reels until the last of them stops, however long the server takes, without a
/// break.
class ReelSound {
public:
  /// Looks every `period` seconds, for as long as `repeats` holds, that it sounds.
  ReelSound(View& screen, std::string_view file, double period, std::function<bool()> repeats);
  ReelSound(const ReelSound&) = delete;
  ReelSound& operator=(const ReelSound&) = delete;
  /// A screen left while its reels spin takes their rattle with it.
  ~ReelSound();

  void start();
  void stopRepeating();
  void stop();

private:
  View& screen_;
  engine::AudioEngine& audio_;
  std::string path_;
  double period_;
  std::function<bool()> repeats_;
  std::optional<engine::EffectId> mRollingAudio;
};

}  // namespace app::solt1
