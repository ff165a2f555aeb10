#include "app/views/View.h"

#include "app/MyApp.h"

namespace app {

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

void View::playSound(std::string_view file) const {
  if (!file.empty()) audio().playEffect(std::string(mAudioPath).append(file));
}

void View::onButton(std::string_view name, std::function<void()> handler) {
  onClick(name, [this, handler = std::move(handler)] {
    playSound("common_button.mp3");
    handler();
  });
}

}  // namespace app
