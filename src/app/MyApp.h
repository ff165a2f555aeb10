// The application object. It owns everything that lasts for the whole run and steps the game frame by frame.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "app/Ports.h"
#include "app/datas/Config.h"
#include "app/datas/User.h"
#include "app/host/HostBridge.h"
#include "app/net/HttpNet.h"
#include "app/views/NetData.h"
#include "engine/audio/AudioEngine.h"
#include "packages/mvc/AppBase.h"

namespace app {

class MyApp final : public mvc::AppBase {
public:
  MyApp(const Ports& ports, Settings settings);
  ~MyApp() override;

  /// Shows the first screen.
  void start();
  /// Takes in the replies and the host's answers that have come, and lets time pass.
  void frame(double seconds);
  /// Ends the application.
  void end() { stage().end(); }

  const Ports& ports() const { return ports_; }
  const Settings& settings() const { return settings_; }
  engine::AudioEngine& audio() { return audio_; }
  Config& config() { return config_; }
  HttpNet& http() { return http_; }
  HostBridge& host() { return host_; }
  NetData& netData() { return netData_; }
  User& user() { return user_; }
  OtherUser& otherUser() { return otherUser_; }

  /// A feature's own record for the whole run, such as a game room's state. It is made from the application
  /// object when it is first asked for.
  template <class Record>
  Record& shared() {
    std::shared_ptr<void>& record = shared_[typeid(Record)];
    if (!record) record = std::make_shared<Record>(*this);
    return *static_cast<Record*>(record.get());
  }

  /// What every sound button does: negates each of the two stored switches and applies them.
  void toggleSound();
  void applySoundSwitches();

  /// After an update: resources are read anew and the signed-in state starts again.
  void takeUpdatedAssets();

private:
  void onCreate();
  /// A screen that cannot be built from an update sets the update aside: the game starts again on the
  /// installed assets, whose version check offers the update again.
  std::optional<std::string> screenInstead(std::string_view name, const std::exception& failure) override;
  /// A box, a row or a tile that cannot be built from an update sets it aside from the next start.
  void onBrokenLayout(const engine::LayoutError& error);

  Ports ports_;
  Settings settings_;
  engine::AudioEngine audio_;
  Config config_;
  HttpNet http_;
  HostBridge host_;
  User user_;
  OtherUser otherUser_;
  NetData netData_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
};

}  // namespace app
