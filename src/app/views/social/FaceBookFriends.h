// The friends who play the game. One tab gives chips to them or asks them one by one, the other many at once.
#pragma once

#include <string>
#include <vector>

#include "app/views/View.h"
#include "app/views/social/FriendGrid.h"
#include "protocol/Social.h"

namespace app {

class FriendRow;

class FaceBookFriends final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.FaceBookFriends";

  enum class Tab { Friends = 1, Gifts = 2 };

  using View::View;

  /// Both tabs are hidden until the opener has chosen one.
  void showBack(Tab tab);

private:
  /// What the gift tab sends to the selected friends.
  enum class Mode { Unchosen, Give, Ask };

  void onCreate() override;
  void onEnter() override;
  void initNet();
  void updateFriends();
  void updateFriend(const protocol::GiftCountdown& countdown);

  void choose(Mode mode);
  void sendSelection();
  void showSuccess(std::string_view message);

  std::vector<protocol::FriendPlayer> facebookFriends;
  /// Every social friend that was known when the box opened, whether they play or not.
  std::vector<std::string> mAllfriend;
  Mode mstate = Mode::Unchosen;
  std::vector<engine::Handle<FriendRow>> rows_;
  FriendGrid grid_{*this};
};

}  // namespace app
