// The friends who are asking for chips. They are answered with gifts, one at a time or all at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/views/View.h"
#include "protocol/Social.h"

namespace app {

class FaceBookFriendRequest final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.FaceBookFriendRequest";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void initNet();
  void updateFriends(const std::vector<protocol::FriendPlayer>& asking);
  void addRow(const protocol::FriendPlayer& player);
  void showQuestion(bool shown);
  void onAnswered(const std::optional<protocol::GetFBPresentbox::Reply>& reply);

  /// The ids of the rows. One leaves only when the server has stopped listing it.
  std::vector<std::string> mFBfriends;
};

}  // namespace app
