// The whirr of the spinning reels.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/views/View.h"
#include "engine/ports/Mixer.h"

namespace app::solt1 {

class ReelSound {
public:
  /// The sound comes again every `period` seconds for as long as `repeats` holds.
  ReelSound(View& screen, std::string_view file, double period, std::function<bool()> repeats);

  void start();
  void stopRepeating();
  void stop();

private:
  View& screen_;
  std::string path_;
  double period_;
  std::function<bool()> repeats_;
  std::optional<engine::EffectId> mRollingAudio;
};

}  // namespace app::solt1
