/*
 * Drives a StandInHost by hand and compares what it reports with lists of strings. A request goes
 * in through call(), whose optional result is only the immediate reply; later answers come out of
 * update() as simulated time passes. The fixture's helpers turn those answers into text, so a test
 * can check their order as well as their content. Restarting replaces the host but not the store
 * beneath it, so whatever the new host still knows was kept in the store.
 */
#include <gmock/gmock.h>

#include "platform/ScratchFolder.h"
#include "platform/host/StandInHost.h"
#include "platform/stores/FileKeyValueStore.h"
#include "platform/stores/MemoryKeyValueStore.h"
#include "platform/system/SeededRandom.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class StandInHostTest : public testing::Test {
protected:
  StandInHostTest() { restart(); }

  // emplace destroys the running host before building the next one on the same store.
  void restart() {
    host.emplace(store, random, std::vector<StandInHost::Friend>{{"11", "Ann"}, {"22", "Bo"}});
  }
  // Advances the host in a single step. An answer without an argument is listed as its bare entry
  // point, otherwise a space parts the two, as in "androidBuyLoseCallback 6".
  std::vector<std::string> after(double seconds) {
    std::vector<std::string> answers;
    host->update(seconds, [&](std::string_view entryPoint, const std::string& argument) {
      answers.push_back(std::string(entryPoint) + (argument.empty() ? "" : " " + argument));
    });
    return answers;
  }
  // Requires the call to be accepted and nothing to arrive in the first 0.01 s, so answers still
  // pending from an earlier step would fail here.
  std::vector<std::string> answersTo(std::string_view method, const std::vector<std::string>& args = {}) {
    EXPECT_TRUE(host->call(method, args)) << method;
    EXPECT_THAT(after(0.01), IsEmpty()) << method;
    return after(StandInHost::kVideoSeconds);
  }

  MemoryKeyValueStore store;
  SeededRandom random{1};
  // Declared after the store and the random source, so it is destroyed before them.
  std::optional<StandInHost> host;
};

// As the game keeps them: the device's ids apart from the settings, which older versions kept them among.
TEST_F(StandInHostTest, ItsIdsOutliveDamagedSettingsAndComeOverFromWhereOlderVersionsKeptThem) {
  ASSERT_TRUE(host->call("LoginFaceBooK", {}));
  after(1);
  const auto device = host->call("getIMEI", {});
  const auto social = host->call("getUID", {});
  ASSERT_THAT(social, testing::Optional(testing::Not(IsEmpty())));

  for (const bool isDamaged : {false, true}) {
    SCOPED_TRACE(isDamaged ? "damaged" : "whole");
    const ScratchFolder folder;
    {
      FileKeyValueStore older(folder.path());
      for (const std::string& key : StandInHost::ownKeys()) {
        // The own keys hold strings or flags; one whose string reads as empty is copied as a flag.
        store.getString(key, "").empty() ? older.setBool(key, store.getBool(key, false))
                                         : older.setString(key, store.getString(key, ""));
      }
      older.setBool("music", false);
    }
    // Losing its last three characters leaves the JSON without its closing brace.
    if (isDamaged) {
      const std::string text = readFile(folder / "settings.json").value();
      folder.write("settings.json", text.substr(0, text.size() - 3));
    }
    const FileKeyValueStore settings(folder.path(), FileKeyValueStore::kSettings, StandInHost::ownKeys());
    FileKeyValueStore own(folder.path(), "phone.json");
    StandInHost::takeOver(settings, own);
    StandInHost again(own, random, {});
    EXPECT_EQ(again.call("getIMEI", {}), device);
    EXPECT_EQ(again.call("getUID", {}), social);

    // From then on the device's own file is the one that counts.
    folder.write("settings.json", "{");
    // Opened afresh, so the ids must come from phone.json; taking over from the broken settings
    // must not disturb them.
    FileKeyValueStore own2(folder.path(), "phone.json");
    StandInHost::takeOver(FileKeyValueStore(folder.path()), own2);
    EXPECT_EQ(StandInHost(own2, random, {}).call("getIMEI", {}), device);
  }
}

TEST_F(StandInHostTest, SignInGivesIdFriendsAndNameInOrderAndIsRememberedUntilSignOut) {
  const auto device = host->call("getIMEI", {});
  // An empty string is still a reply: signed out, not refused.
  EXPECT_EQ(host->call("getUID", {}), "");
  after(1);
  const auto answers = answersTo("LoginFaceBooK");

  restart();
  const std::string id = *host->call("getUID", {});
  EXPECT_THAT(answers,
              ElementsAre("androidFaceBookLoginSuccessCallback " + id, "androidFacebookFriendsCleancallback",
                          R"(androidFacebookFriendsSuccessCallback {"id":"11","name":"Ann"})",
                          R"(androidFacebookFriendsSuccessCallback {"id":"22","name":"Bo"})",
                          StartsWith("androidFacebookNameCleancallback ")));
  // A restart repeats the friends, answers 1 to 3, but neither the sign-in nor the name.
  EXPECT_THAT(after(1), ElementsAre(answers[1], answers[2], answers[3]));
  EXPECT_EQ(host->call("getIMEI", {}), device);

  host->call("CancelFacebook", {});
  restart();
  EXPECT_EQ(host->call("getUID", {}), "");
  // Signing out clears the id, yet the friends are still announced at the next start.
  EXPECT_THAT(after(1), ElementsAre(answers[1], answers[2], answers[3]));
  EXPECT_EQ(answersTo("LoginFaceBooK"), answers);
}

TEST_F(StandInHostTest, AnswersSharesInvitesPurchasesAndTheBackKey) {
  EXPECT_THAT(answersTo("faceBookInfo"), ElementsAre("androidShareSuccessCallback"));
  EXPECT_THAT(answersTo("facebookInvite"), ElementsAre("androidFacebookInviteSuccessCallback 11,22"));
  EXPECT_THAT(answersTo("setFlurryMsg", {"Goods", "$4.99-1"}), IsEmpty());
  // Holds for one purchase: order 70 fails with 6, order 71 goes through.
  host->failNextPurchase(6);
  EXPECT_THAT(answersTo("payGoods", {"3", "70"}), ElementsAre("androidBuyLoseCallback 6"));
  EXPECT_THAT(answersTo("payGoods", {"3", "71"}),
              ElementsAre(R"(androidBuySuccessCallback {"orderId":"71","packageName":"org.spinhall.game",)"
                          R"("productId":"3","purchaseToken":"stand-in.3.71"})"));
  // Needs no time to pass, unlike the answers above.
  host->pressBack();
  EXPECT_THAT(after(0), ElementsAre("androidBackCallback"));

  // A missing argument, unreadable numbers and an unknown method each give no value at all.
  EXPECT_FALSE(host->call("payGoods", {"3"}));
  EXPECT_FALSE(host->call("openTimer", {"soon", "often"}));
  EXPECT_FALSE(host->call("unknown", {}));
}

TEST_F(StandInHostTest, KeepsAnnouncingWhetherAVideoIsReadyAndPlaysEachOnce) {
  host->call("openTimer", {"0", "600000"});
  EXPECT_THAT(after(1), ElementsAre("androidWatchingSuccessShowback"));
  EXPECT_THAT(after(3), ElementsAre("androidWatchingSuccessShowback"));

  // Asked for twice before time moves, yet only one androidWatchingCallback comes.
  host->call("showRewarde", {});
  EXPECT_THAT(answersTo("showRewarde"), ElementsAre("androidWatchingCallback", "androidWatchingLoseShowback",
                                                    "androidWatchingLoseShowback"));
  EXPECT_THAT(after(3), ElementsAre("androidWatchingLoseShowback"));
  EXPECT_THAT(after(StandInHost::kVideoReloadSeconds), ElementsAre("androidWatchingSuccessShowback"));
}

}  // namespace
}  // namespace platform
