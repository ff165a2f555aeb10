// The base of the game's views: the application's records at hand, typed replies, sounds and boxes.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/net/HttpNet.h"
#include "engine/audio/AudioEngine.h"
#include "packages/mvc/ViewBase.h"

namespace app {

class Config;
class HostBridge;
class MyApp;
class NetData;
struct User;

using engine::Play;
using mvc::BoxEvent;
using mvc::Origin;
using protocol::Amount;

/// Of an ordinary box on the view that opens it.
inline constexpr int kBoxZ = 100;
/// How long after entering a box that lists data sends its first order.
inline constexpr double kFirstOrderDelay = 0.1;

class View : public mvc::ViewBase {
public:
  explicit View(const Origin& origin) : ViewBase(origin) {}

  MyApp& getApp() const;
  NetData& netData() const;
  User& user() const;
  Config& config() const;
  HostBridge& host() const;
  engine::AudioEngine& audio() const;

  /// Opens a box on this view, which becomes its owner.
  template <class Box>
  Box& open(int z = kBoxZ, int tag = engine::kNoTag) {
    return addChild(createBox<Box>(), z, tag);
  }

  /// Hears the good replies to an order, whoever sent it, while this view is on stage.
  template <class Order>
  void onReply(std::function<void(const typename Order::Reply&)> handler) {
    onOutcome<Order>([handler = std::move(handler)](const std::optional<typename Order::Reply>& reply) {
      if (reply && reply->ok()) handler(*reply);
    });
  }

  /// Hears every outcome of an order: a reply with any flag, or nothing when none came.
  template <class Order>
  void onOutcome(std::function<void(const std::optional<typename Order::Reply>&)> handler) {
    listen<EvtHttpCB>([handler = std::move(handler)](const EvtHttpCB& event) {
      if (event._order == Order::kName) handler(event.as<typename Order::Reply>());
    });
  }

  /// Plays an effect from this view's sound folder; the empty name is silence. A box that has stood down
  /// makes no sound, and the sounds that it was making end as it stands down.
  void playSound(std::string_view file) const { playSoundFrom(mAudioPath, file); }
  /// The same from another folder, for a sound that belongs to this box though its opener chose it.
  void playSoundFrom(std::string_view folder, std::string_view file) const;
  /// A spoken sound from this view's folder, under which the music gives way.
  void playSpeech(std::string_view file) const;
  /// As `onClick`, with the button sound first.
  void onButton(std::string_view name, std::function<void()> handler);

protected:
  void onStandDown() override;

  std::string_view mAudioPath = "res/gres/audio/";

private:
  void keep(std::optional<engine::EffectId> effect) const;

  mutable std::vector<engine::EffectId> sounds_;
};

}  // namespace app
