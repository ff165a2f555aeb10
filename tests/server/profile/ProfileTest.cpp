/*
 * Changes a player's name and avatar through client calls and checks that good values outlast a
 * restart while refused ones leave the player untouched.
 */
#include "protocol/Profile.h"
#include "server/ServerFixture.h"

namespace server {
namespace {

using namespace protocol;

using Profiles = ServerFixture;

TEST_F(Profiles, ChangesComeBackInInfoAndLast) {
  EXPECT_EQ(call<ModifyName>({{}, " Zoë "}).info->name, "Zoë");
  EXPECT_EQ(call<ModifyHead>({{}, 16}).info->pic, 16);
  restart();
  const auto user = enter(me).user;
  EXPECT_EQ(user->name, "Zoë");
  EXPECT_EQ(user->pic, 16);
}

TEST_F(Profiles, AnEmptyNameAndAnUnknownAvatarAreRefused) {
  const Player before = player();
  for (const char* name : {"", " \n "}) EXPECT_FALSE(call<ModifyName>({{}, name}).ok());
  // These lie on either side of the range: 16 is accepted above, 17 is not.
  for (const int avatar : {0, 17}) EXPECT_FALSE(call<ModifyHead>({{}, avatar}).ok());
  EXPECT_EQ(player().name, before.name);
  EXPECT_EQ(player().avatar, before.avatar);
}

}  // namespace
}  // namespace server
