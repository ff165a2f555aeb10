// The rewarded video: a button at the screen's edge, and a panel that first offers the video and then its
// reward. It stays for as long as its screen does.
#pragma once

#include <functional>

#include "app/views/View.h"

namespace app {

class Watching final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.Watching";
  /// A video's reward has been credited.
  static constexpr std::string_view kClosed = "WatchingClose";
  static constexpr int kLobbyTag = 1080;

  using View::View;

  Presence presence() const override { return Presence::Beside; }

  /// Opens the panel on the offer.
  void watchingAccetp();
  /// The widget lies above its screen's own menus and boxes, so its button steps aside while one of them is
  /// open.
  void makeWayWhile(std::function<bool()> menuIsOpen);

private:
  enum class Face { Offer, Collect };

  void onCreate() override;
  void initAndroidCallFun();
  void initNet();
  void watchingAccetpOnclik();
  void collect();
  void showButton(bool shown);
  void turnTo(Face face);
  bool isCovered() const;

  std::function<bool()> menuIsOpen_;
};

}  // namespace app
