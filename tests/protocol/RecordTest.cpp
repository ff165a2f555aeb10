#include <gmock/gmock.h>

#include "protocol/Order.h"
#include "protocol/Player.h"
#include "protocol/Record.h"

namespace protocol {
namespace {

TEST(Record, KeepsDefaultsForWhatIsAbsentOrOfTheWrongType) {
  const auto user = fromJsonText<UserInfo>(R"({"id": 17, "pic": [], "chips": "5000000000", "exp": null,
                                               "lock": {}, "lvUpRewards": [3, {"num": 7.9}]})");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->id, "17");
  EXPECT_EQ(user->pic, 1);
  EXPECT_EQ(user->chips, 5'000'000'000);
  EXPECT_FALSE(user->exp);
  EXPECT_THAT(user->lock, testing::Optional(testing::IsEmpty()));
  EXPECT_EQ(user->lvUpRewards, (std::vector<ItemAmount>{{}, {0, 7}}));
}

TEST(Record, BoundsExtremeNumbers) {
  const auto user = fromJsonText<UserInfo>(R"({"chips": 1e300, "lv": -1e18})");
  EXPECT_EQ(user->chips, kLargestNumber);
  EXPECT_EQ(user->lv, -999'999'999);
}

TEST(Record, LeavesEmptyOptionalsOut) {
  EXPECT_EQ(toJsonText(ServerReply{.flag = Flag::Ok}), R"({"flag":0})");
}

TEST(Record, RefusesTextThatIsNoObject) {
  const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  for (const std::string& text : {std::string(), std::string("[]"), std::string("{"), deep}) {
    EXPECT_FALSE(fromJsonText<ServerReply>(text));
  }
}

}  // namespace
}  // namespace protocol
