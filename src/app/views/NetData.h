// The signed-in state with what works on it, and one sender for each order of the login, update and lobby
// servers. A sender only sends; the reply comes to every listening view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/net/HttpNet.h"
#include "app/views/NetState.h"
#include "engine/scene/Scheduler.h"

namespace protocol {
struct OrderId;
enum class AdviceAnswer : int;
enum class SocialReward : int;
}  // namespace protocol

namespace app {

class MyApp;
class ReplyListener;

class NetData : public NetState {
public:
  using Text = const std::string&;
  /// An absent text is left out of the order.
  using OptionalText = const std::optional<std::string>&;
  using Ids = const std::vector<std::string>&;

  explicit NetData(MyApp& app);
  ~NetData();

  /// Back to the start values; the listeners stay.
  void reset();
  /// Installs the common reply listener and the tournaments' countdown, unless they are installed.
  void initNetEvt();
  void removeNetEvt();

  /// The first game of mAllGames with that id, or null.
  const protocol::LobbyGame* findGame(int id) const;
  /// Whether the lists name that game as a tournament; a game that they do not name is played freely.
  bool isTournament(int id) const;
  /// The list is taken to be that for the player's present level.
  void setRecommendedGames(const std::vector<protocol::LobbyGame>& games);
  /// Opens the games whose level the player has reached since they were listed. False if there is none.
  bool openGamesReached();
  void dealGameInfo(const std::vector<protocol::LobbyGame>& games);
  void updateGameInfo(const protocol::LobbyGame& game);
  /// Takes the room that a good "jointGame" reply names.
  void setRoom(const protocol::JointGame::Reply& reply);
  void dealMailBox(std::vector<protocol::MailRecord> mails);
  void setMailState(std::int64_t id, protocol::MailState state);

  protocol::SignedRequest signature() const { return {mAccount, mToken}; }
  /// What every order of a game room begins with.
  protocol::RoomRequest roomSignature() const { return {signature(), mRoomID}; }

  // The update and login servers.
  void sendcheckVersion(Text version);
  void sendCheck(Text imei);
  void sendTourist(Text imei);
  void sendLogin(OptionalText account, OptionalText password, Text uid, Text imei, Text name);
  void sendLoginEX(OptionalText account, OptionalText password, Text uid, Text imei, int state);
  void sendRegister(Text imei, Text account, Text password, Text uid);
  void sendBing(Text imei, Text account, Text password, Text uid, Text name);
  void sendconver(Text account, Text password, Text uid);

  // The lobby.
  void sendEntry();
  void sendExit();
  void sendJointGame(int gameID, protocol::PlayKind playID);
  void sendGetPlayInfo(protocol::PlayKind playID, int gameID, Request show = Request::Shown);
  void sendGetGameInfo(int gameID, protocol::PlayKind playID);
  void sendGetLobbyInfo(Request show = Request::Shown);
  void sendGetNetMailNum();
  void sendGetFBRequestNum();
  void sendGetMinReward();

  // Shop and profile.
  void sendGetShopInfo();
  void sendGetBuyGoods(int id);
  void sendGetOrderInfo(const protocol::OrderId& id);
  void sendPayOrder(const protocol::OrderId& id);
  void sendgetOrderByGC(const protocol::OrderId& id, OptionalText productId, OptionalText purchaseToken,
                        OptionalText packageName, OptionalText orderID);
  void sendgetLoseState(const protocol::OrderId& id, std::optional<std::int64_t> state);
  void sendGetDiamondInfo();
  void sendgetBuyDiamondInfo(int id);
  void sendgetVIPInfo();
  void sendGetExchangeInfo();
  void sendGetExchangeItem(int id);
  void sendGetExchangeRecord();
  void sendModifyName(Text name);
  void sendModifyHead(int index);

  // Daily bonuses.
  void sendgetSignInfo();
  void sendSignInfo();
  void sendTaskInfo();
  void sendgetTaskInfo(int id);
  void sendWatching();
  void sendPushAdvice(protocol::AdviceAnswer state);

  // Friends and mail.
  void sendFacebook();
  void sendgetFacebookInfo(protocol::SocialReward type, std::optional<protocol::AdviceAnswer> state = {});
  void sendgetFBFriend();
  void sendfacebookPresent(Ids list);
  void sendfacebookRequestFree(Ids list);
  void sendfacebookInvite(Text list);
  void sendgetFBRequestbox();
  void sendgetFBPresentbox(Ids list);
  void sendGetMailbox();
  void sendReadMail(std::int64_t id);
  void sendReceiveMail(std::int64_t id);
  void sendRemoveMail(std::int64_t id);

  /// A debug key's trial of the compression. It sends nothing.
  void sendgetZlib();

private:
  template <class Order>
  void toLogin(const typename Order::Request& body, Request show = Request::Shown);
  template <class Order>
  void toLobby(const typename Order::Request& body, Request show = Request::Shown);
  void countDownMatches(double seconds);

  MyApp& app_;
  int levelWhenListed_ = 0;
  std::unique_ptr<ReplyListener> listener_;
  engine::TaskHandle countdown_;
};

}  // namespace app
