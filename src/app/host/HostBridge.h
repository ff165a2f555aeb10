// The calls into a phone's host activity, and the entry points through which it answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameMap.h"

namespace engine {
class Host;
}

namespace app {

namespace entry {
inline constexpr std::string_view kBack = "androidBackCallback";
/// The social account's id comes before its name.
inline constexpr std::string_view kSocialId = "androidFaceBookLoginSuccessCallback";
inline constexpr std::string_view kSocialName = "androidFacebookNameCleancallback";
inline constexpr std::string_view kFriendsFollow = "androidFacebookFriendsCleancallback";
inline constexpr std::string_view kFriend = "androidFacebookFriendsSuccessCallback";
inline constexpr std::string_view kInvited = "androidFacebookInviteSuccessCallback";
inline constexpr std::string_view kShared = "androidShareSuccessCallback";
inline constexpr std::string_view kBought = "androidBuySuccessCallback";
inline constexpr std::string_view kNotBought = "androidBuyLoseCallback";
inline constexpr std::string_view kVideoWatched = "androidWatchingCallback";
inline constexpr std::string_view kVideoAvailable = "androidWatchingSuccessShowback";
inline constexpr std::string_view kVideoUnavailable = "androidWatchingLoseShowback";
}  // namespace entry

/// Without a host every call does nothing.
class HostBridge {
public:
  using EntryPoint = std::function<void(const std::string& argument)>;

  explicit HostBridge(engine::Host* host) : host_(host) {}

  bool isPhone() const { return host_ != nullptr; }

  std::optional<std::string> getIMEI() { return call("getIMEI"); }
  std::optional<std::string> getUID() { return call("getUID"); }
  void LoginFaceBooK() { call("LoginFaceBooK"); }
  void CancelFacebook() { call("CancelFacebook"); }
  void faceBookInfo() { call("faceBookInfo"); }
  void facebookInvite() { call("facebookInvite"); }
  void payGoods(const std::string& goodsId, const std::string& orderId) {
    call("payGoods", {goodsId, orderId});
  }
  void openTimer(int delay, int period) {
    call("openTimer", {std::to_string(delay), std::to_string(period)});
  }
  void showRewarde() { call("showRewarde"); }
  void setFlurryMsg(std::string_view event, const std::string& value) {
    call("setFlurryMsg", {std::string(event), value});
  }

  /// The binding made last answers, also after its view has closed. So it may capture the application
  /// object and an engine::Handle, but never a view.
  void bind(std::string_view name, EntryPoint entryPoint) {
    entryPoints_[std::string(name)] = std::move(entryPoint);
  }
  /// False when nothing is bound to the name.
  bool callEntryPoint(std::string_view name, const std::string& argument);
  void update(double seconds);

private:
  std::optional<std::string> call(std::string_view method, const std::vector<std::string>& args = {});

  engine::Host* host_;
  engine::NameMap<EntryPoint> entryPoints_;
};

}  // namespace app
