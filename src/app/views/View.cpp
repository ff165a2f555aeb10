#include "app/views/View.h"

#include <utility>

#include "app/MyApp.h"
#include "engine/widgets/Widget.h"

namespace app {
namespace {

constexpr std::size_t kKeptSounds = 8;

}  // namespace

MyApp& View::getApp() const {
  return static_cast<MyApp&>(ViewBase::getApp());
}

NetData& View::netData() const {
  return getApp().netData();
}

User& View::user() const {
  return getApp().user();
}

Config& View::config() const {
  return getApp().config();
}

HostBridge& View::host() const {
  return getApp().host();
}

engine::AudioEngine& View::audio() const {
  return getApp().audio();
}

void View::playSoundFrom(std::string_view folder, std::string_view file) const {
  if (file.empty() || isStoodDown()) return;
  keep(audio().playEffect(std::string(folder).append(file)));
}

void View::playSpeech(std::string_view file) const {
  if (file.empty() || isStoodDown()) return;
  keep(audio().playSpeech(std::string(mAudioPath).append(file)));
}

void View::keep(std::optional<engine::EffectId> effect) const {
  if (!effect) return;
  // The last few are all that may still be playing.
  if (sounds_.size() == kKeptSounds) sounds_.erase(sounds_.begin());
  sounds_.push_back(*effect);
}

void View::onStandDown() {
  for (const engine::EffectId id : std::exchange(sounds_, {})) audio().stopEffect(id);
}

// A node that takes no touch, such as a picture or a label where a button belongs, would leave the player
// without a way on.
void View::onButton(std::string_view name, std::function<void()> handler) {
  control(name).onClick([this, handler = std::move(handler)] {
    playSound("common_button.mp3");
    handler();
  });
}

}  // namespace app
