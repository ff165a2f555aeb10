#include <fstream>
#include <sstream>

#include "protocol/SignIn.h"
#include "server/ServerFixture.h"
#include "server/accounts/DeviceKey.h"
#include "server/accounts/Secrets.h"
#include "server/frame/Hall.h"

namespace server {
namespace {

using namespace protocol;
using namespace std::chrono_literals;
using testing::EndsWith;

class SignIn : public ServerFixture {
protected:
  static NamedAccountRequest as(const Session& session, std::string uid, std::string name = "") {
    return {{session.account, session.password, std::move(uid), "my-device"}, std::move(name)};
  }

  bool opens(const AccountReply& reply) {
    Session session{reply.account, reply.password};
    return enter(session).ok();
  }
};

TEST_F(SignIn, EachDeviceKeepsItsOwnGuest) {
  const std::string nameless = call<Check>({""}).account;
  const std::string hostile = call<Tourist>({"x' OR '1'='1"}).account;
  EXPECT_EQ((std::set{me.account, nameless, hostile}).size(), 3);

  restart();
  EXPECT_EQ(call<Tourist>({""}).account, nameless);
  const DeviceReply again = call<Check>({"my-device"});
  EXPECT_EQ(again.account, me.account);
  EXPECT_EQ(again.imei, "my-device");
}

TEST_F(SignIn, AGuestIsLedToTheLobbyWithACompleteRecord) {
  const LoginReply login = call<Login>(as(me, ""));
  EXPECT_EQ(login.state, LoginState::SignedIn);
  EXPECT_EQ(login.password, me.password);
  ASSERT_EQ(login.serve.size(), 1);
  EXPECT_THAT(login.serve[0].url, EndsWith("/"));

  const auto reply =
      post(login.serve[0].url, Entry::kName, toJsonText(Entry::Request{"", me.account, me.password}));
  const auto user = reply.reader().member("user").value();
  for (const char* name :
       {"id", "name", "pic", "lv", "exp", "expMax", "chips", "diamond", "wins", "flags", "friendID", "vipLv",
        "vipExp", "vipExpMax", "minRewardTimes", "bag", "statisticsInfo"}) {
    EXPECT_TRUE(user.member(name)) << name;
  }
  for (const char* name : {"lock", "lvUpRewards", "vipLvUp", "taskState"})
    EXPECT_FALSE(user.member(name)) << name;
  EXPECT_GT(user.member("chips")->integer(), 0);
}

TEST_F(SignIn, WrongCredentialsSignTheClientOut) {
  const Session other = signInGuest("other");
  const Session forgeries[] = {
      {me.account, "", ""},
      {me.account, other.password, other.token},
      {me.account, me.token, me.password},
      {"0" + me.account, me.password, me.token},
      {"", "", ""},
  };
  call<Bing>(as(other, "77"));
  for (Session forged : forgeries) {
    const std::vector flags{call<Login>(as(forged, "")).flag,  call<LoginEx>({as(forged, "77"), 1}).flag,
                            call<Bing>(as(forged, "77")).flag, call<Cover>(as(forged, "77")).flag,
                            callAs<GetLobbyInfo>(forged).flag, enter(forged).flag};
    EXPECT_THAT(flags, testing::Each(Flag::SignedOut)) << forged.account;
  }
}

TEST_F(SignIn, AReplacedTokenLastsOnlyForOrdersOnTheirWay) {
  const Session before = me;
  enter(me);
  wait(1s);
  EXPECT_TRUE(callAs<GetNetMailNum>(before).ok());
  wait(1min);
  EXPECT_EQ(callAs<GetNetMailNum>(before).flag, Flag::SignedOut);
  EXPECT_TRUE(call<Exit>().ok());
  EXPECT_EQ(call<GetNetMailNum>().flag, Flag::SignedOut);
}

TEST_F(SignIn, APasswordInUseOutlastsThoseHandedOutAfterIt) {
  const DeviceReply unused = call<Check>({"my-device"});
  for (int start = 0; start < 40; ++start) {
    call<Check>({"my-device"});
    ASSERT_TRUE(enter(me).ok());
  }
  EXPECT_FALSE(opens({{}, unused.account, unused.password}));
}

TEST_F(SignIn, NoSecretIsStoredInTheClear) {
  std::ostringstream stored;
  for (const auto& file : std::filesystem::directory_iterator(dataFolder))
    stored << std::ifstream(file.path()).rdbuf();
  ASSERT_TRUE(stored.view().find(player().name) != std::string::npos);
  for (const std::string& secret : {me.password, me.token, std::string("my-device")}) {
    EXPECT_EQ(stored.view().find(secret), std::string::npos) << secret;
  }
}

// Older versions kept a plain SHA-256 of each device id, and ids have few enough digits to be tried one by
// one.
TEST_F(SignIn, ADeviceKeptUnkeyedStillFindsItsGuestAndIsKeyedThen) {
  const std::string unkeyed = Secrets::digestOf("my-device");
  const std::int64_t id = player().id;
  const auto storedDigests = [this, id] {
    std::vector<std::string> digests;
    server().transact([&](Hall& hall) {
      for (const Row& row : hall.database.rows("SELECT digest FROM devices WHERE player = ?", id))
        digests.push_back(row.text(0));
    });
    return digests;
  };
  server().transact(
      [&](Hall& hall) { hall.database.run("UPDATE devices SET digest = ? WHERE player = ?", unkeyed, id); });
  restart();

  for (int signIn = 0; signIn < 2; ++signIn) {
    EXPECT_EQ(call<Tourist>({"my-device"}).account, me.account) << signIn;
    const auto digests = storedDigests();
    ASSERT_EQ(digests.size(), 1);
    EXPECT_NE(digests[0], unkeyed);
    restart();
  }
  const auto key = std::filesystem::status(dataFolder / DeviceKey::kFileName);
  EXPECT_EQ(key.permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::filesystem::file_size(dataFolder / DeviceKey::kFileName), 32);
}

TEST_F(SignIn, LinkingMailsItsAwardOnceAndTakesTheSocialName) {
  const Amount award = enter(me).deploy.bingAward;
  std::vector<ItemAmount> mailed;
  server().transact([&](Hall& hall) {
    hall.services.sendMail = [&](Player&, const Letter& letter) {
      mailed.insert(mailed.end(), letter.goods.begin(), letter.goods.end());
    };
  });
  ASSERT_GT(award, 0);
  EXPECT_EQ(call<Bing>(as(me, "")).flag, Flag::Failed);

  EXPECT_EQ(call<Bing>(as(me, "42", "Zoë")).state, BindState::Linked);
  EXPECT_EQ(call<Bing>(as(me, "42", "Zed")).state, BindState::Linked);
  EXPECT_EQ(call<Login>(as(me, "42")).uid, "42");
  EXPECT_EQ(call<Bing>(as(me, "43")).flag, Flag::Failed);
  EXPECT_EQ(mailed, (std::vector<ItemAmount>{{kChipsItem, award}}));
  EXPECT_EQ(player().name, "Zoë");
  EXPECT_EQ(enter(me).deploy.bingAward, 0);
}

TEST_F(SignIn, ASecondSocialAccountOnADeviceGetsAGameOfItsOwn) {
  EXPECT_EQ(call<Login>(as(me, "42")).account, me.account);
  const LoginReply second = call<Login>(as(me, "43"));
  EXPECT_EQ(second.state, LoginState::SignedIn);
  EXPECT_NE(second.account, me.account);
  EXPECT_TRUE(opens(second));
  EXPECT_EQ(player().socialId, "42");
}

TEST_F(SignIn, ASocialAccountLinkedElsewhereIsTakenOverOnlyWhenConfirmed) {
  Session other = signInGuest("other");
  call<Bing>(as(other, "42"));

  const LoginReply asked = call<Login>(as(me, "42"));
  EXPECT_EQ(asked.state, LoginState::LinkedElsewhere);
  EXPECT_EQ(asked.password, "");
  const LoginReply confirmed = call<LoginEx>({as(me, "42"), 1});
  EXPECT_EQ(confirmed.account, other.account);
  EXPECT_TRUE(opens(confirmed));
  EXPECT_EQ(call<LoginEx>({as(me, ""), 1}).flag, Flag::Failed);

  const Bing::Reply found = call<Bing>(as(me, "42"));
  EXPECT_EQ(found.state, BindState::LinkedElsewhere);
  EXPECT_EQ(call<Cover>(as(me, "42")).flag, Flag::Failed);
  EXPECT_EQ(call<Check>({"my-device"}).account, me.account);
  EXPECT_TRUE(call<Cover>(as({found.account, found.password}, found.uid)).ok());
  EXPECT_EQ(call<Check>({"my-device"}).account, other.account);
  EXPECT_TRUE(enter(other).ok());
}

TEST_F(SignIn, TheVersionCheckComparesNumbersWithThePublishedManifest) {
  const auto res = dataFolder / "res";
  std::filesystem::create_directory(res);
  for (const char* folder : {"server", "gres"}) {
    std::filesystem::create_directory_symlink(std::filesystem::absolute("res") / folder, res / folder);
  }
  std::ofstream(res / "project.manifest") << R"({"version": "2.10.1"})";
  LocalServer publisher({.resFolder = res});

  const std::pair<const char*, VersionState> cases[] = {
      {"2.10.1", VersionState::Current},   {"3", VersionState::Current},
      {"", VersionState::Current},         {"2.9.5", VersionState::AssetUpdate},
      {"2.10", VersionState::AssetUpdate}, {"1.99.0", VersionState::NewPackage},
  };
  for (const auto& [version, state] : cases) {
    const auto request = encodeRequest(CheckVersion::kName, toJsonText(CheckVersion::Request{version}));
    const auto reply = decodeReply(publisher.handle("/api/checkVersion", request.headers, request.body).body);
    EXPECT_EQ(decode<CheckVersion::Reply>(reply.value().reader()).state, state) << version;
  }
}

}  // namespace
}  // namespace server
