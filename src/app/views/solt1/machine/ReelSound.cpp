#include "app/views/solt1/machine/ReelSound.h"

#include <utility>

#include "app/views/solt1/NetData.h"
#include "engine/actions/cca.h"
#include "engine/audio/AudioEngine.h"

namespace app::solt1 {
namespace {

constexpr int kRepeatTag = 110;

}  // namespace

ReelSound::ReelSound(View& screen, std::string_view file, double period, std::function<bool()> repeats)
    : screen_(screen),
      audio_(screen.audio()),
      path_(std::string(kAudioPath).append(file)),
      period_(period),
      repeats_(std::move(repeats)) {}

ReelSound::~ReelSound() {
  audio_.stopEffect(mRollingAudio);
}

void ReelSound::start() {
  stop();
  mRollingAudio = audio_.playEffect(path_, true);
  // A loop that sounds runs on: starting it again would jump off its seam. It starts late only when the
  // effects were off as the reels started.
  const auto repeat = [this] {
    if (!repeats_()) return stopRepeating();
    if (!mRollingAudio) mRollingAudio = audio_.playEffect(path_, true);
  };
  screen_.runAction(cca::loop(cca::seq({cca::delay(period_), cca::callFunc(repeat)})), kRepeatTag);
}

void ReelSound::stopRepeating() {
  screen_.stopActionsByTag(kRepeatTag);
}

void ReelSound::stop() {
  stopRepeating();
  audio_.stopEffect(std::exchange(mRollingAudio, std::nullopt));
}

}  // namespace app::solt1
