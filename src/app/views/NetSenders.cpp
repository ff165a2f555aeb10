// The senders of NetData.
#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "engine/core/Log.h"
#include "protocol/Base64.h"
#include "protocol/Daily.h"
#include "protocol/Profile.h"
#include "protocol/Shop.h"
#include "protocol/SignIn.h"
#include "protocol/Social.h"
#include "protocol/Wire.h"

namespace app {

using namespace protocol;

// The template argument gives both the order's name, which HttpNet appends to the address, and the
// type of the body. The login address is read from the settings at each call, so a changed setting
// counts from the next order on.
template <class Order>
void NetData::toLogin(const typename Order::Request& body, Request show) {
  app_.http().send<Order>(app_.settings().mLoginUrl, body, show);
}

// mLobbyUrl belongs to the state that reset() empties, so it has to be filled again before a lobby
// order can reach its server.
template <class Order>
void NetData::toLobby(const typename Order::Request& body, Request show) {
  app_.http().send<Order>(mLobbyUrl, body, show);
}

// Goes to the update server's own address, past both helpers. Being silent, it brings up no
// loading box, and a failure shows no tip.
void NetData::sendcheckVersion(Text version) {
  app_.http().send<CheckVersion>(app_.settings().mUpdateUrl, {version}, Request::Silent);
}

void NetData::sendCheck(Text imei) {
  toLogin<Check>({imei}, Request::Silent);
}

void NetData::sendTourist(Text imei) {
  toLogin<Tourist>({imei});
}

// The inner braces fill the sign-in part that this body has in common with LoginEx and Bing; the
// name stands beside it.
void NetData::sendLogin(OptionalText account, OptionalText password, Text uid, Text imei, Text name) {
  toLogin<Login>({{account, password, uid, imei}, name});
}

void NetData::sendLoginEX(OptionalText account, OptionalText password, Text uid, Text imei, int state) {
  toLogin<LoginEx>({{account, password, uid, imei}, state});
}

// The body is filled by position, and its order differs from that of the parameters: imei comes
// first here but last there. All four are strings, so the compiler would not notice a swap.
void NetData::sendRegister(Text imei, Text account, Text password, Text uid) {
  toLogin<Register>({account, password, uid, imei});
}

void NetData::sendBing(Text imei, Text account, Text password, Text uid, Text name) {
  toLogin<Bing>({{account, password, uid, imei}, name});
}

// The order sent is Cover. The caller gives no imei; the stored mIMEI is used, so it must be set
// before.
void NetData::sendconver(Text account, Text password, Text uid) {
  toLogin<Cover>({account, password, uid, mIMEI});
}

// Identifies the player by social account, account and password, where the other lobby orders
// carry signature() with the token.
void NetData::sendEntry() {
  toLobby<Entry>({mUID, mAccount, mPassword});
}

// An order without data of its own has the signature as its whole body; the others put it first
// inside braces.
void NetData::sendExit() {
  toLobby<Exit>(signature());
}

void NetData::sendJointGame(int gameID, PlayKind playID) {
  toLobby<JointGame>({signature(), gameID, playID});
}

// Takes the kind of play before the game, the other way round from sendJointGame(), while both
// bodies put the game first.
void NetData::sendGetPlayInfo(PlayKind playID, int gameID, Request show) {
  toLobby<GetPlayInfo>({signature(), gameID, playID}, show);
}

void NetData::sendGetGameInfo(int gameID, PlayKind playID) {
  toLobby<GetGameInfo>({signature(), gameID, playID});
}

void NetData::sendGetLobbyInfo(Request show) {
  toLobby<GetLobbyInfo>(signature(), show);
}

// Silent, so the listener neither counts it nor shows a box for it. The time stamp of its reply is
// still taken.
void NetData::sendGetNetMailNum() {
  toLobby<GetNetMailNum>(signature(), Request::Silent);
}

void NetData::sendGetFBRequestNum() {
  toLobby<GetFBRequestNum>(signature());
}

void NetData::sendGetMinReward() {
  toLobby<GetMinReward>(signature());
}

void NetData::sendGetShopInfo() {
  toLobby<GetShopInfo>(signature());
}

void NetData::sendGetBuyGoods(int id) {
  toLobby<GetBuyGoods>({signature(), id});
}

void NetData::sendGetOrderInfo(const OrderId& id) {
  toLobby<GetOrderInfo>({signature(), id});
}

// The body is built just as for GetOrderInfo; the template argument alone makes it a payment.
void NetData::sendPayOrder(const OrderId& id) {
  toLobby<PayOrder>({signature(), id});
}

// orderID is the last parameter but stands before productId in the body. The four texts have one
// type, so a mix-up would compile.
void NetData::sendgetOrderByGC(const OrderId& id, OptionalText productId, OptionalText purchaseToken,
                               OptionalText packageName, OptionalText orderID) {
  toLobby<GetOrderByGC>({{signature(), id}, orderID, productId, purchaseToken, packageName});
}

void NetData::sendgetLoseState(const OrderId& id, std::optional<std::int64_t> state) {
  toLobby<LoseState>({{signature(), id}, state});
}

void NetData::sendGetDiamondInfo() {
  toLobby<GetDiamondInfo>(signature());
}

void NetData::sendgetBuyDiamondInfo(int id) {
  toLobby<GetBuyDiamondInfo>({signature(), id});
}

void NetData::sendgetVIPInfo() {
  toLobby<GetVipInfo>(signature());
}

void NetData::sendGetExchangeInfo() {
  toLobby<GetExchangeInfo>(signature());
}

void NetData::sendGetExchangeItem(int id) {
  toLobby<GetExchangeItem>({signature(), id});
}

void NetData::sendGetExchangeRecord() {
  toLobby<GetExchangeRecord>(signature());
}

void NetData::sendModifyName(Text name) {
  toLobby<ModifyName>({signature(), name});
}

void NetData::sendModifyHead(int index) {
  toLobby<ModifyHead>({signature(), index});
}

void NetData::sendgetSignInfo() {
  toLobby<GetSignInfo>(signature());
}

void NetData::sendSignInfo() {
  toLobby<SignInfo>(signature());
}

void NetData::sendTaskInfo() {
  toLobby<TaskInfo>(signature());
}

void NetData::sendgetTaskInfo(int id) {
  toLobby<GetTaskInfo>({signature(), id});
}

void NetData::sendWatching() {
  toLobby<Watching>(signature());
}

void NetData::sendPushAdvice(AdviceAnswer state) {
  toLobby<PushAdvice>({signature(), state});
}

void NetData::sendFacebook() {
  toLobby<FacebookInfo>(signature());
}

void NetData::sendgetFacebookInfo(SocialReward type, std::optional<AdviceAnswer> state) {
  toLobby<GetFacebookInfo>({signature(), type, state});
}

void NetData::sendgetFBFriend() {
  // The ids are rebuilt from mfacebookFriends at each call. Without the clearing, a second call
  // with friends A and B would send A, B, A, B. With no friends the order leaves with an empty
  // list.
  mfacebookFriendsID.clear();
  for (const SocialFriend& person : mfacebookFriends) {
    engine::log("======{}", person.id);
    mfacebookFriendsID.push_back(person.id);
  }
  toLobby<GetFBFriend>({signature(), mfacebookFriendsID});
}

void NetData::sendfacebookPresent(Ids list) {
  toLobby<FacebookPresent>({signature(), list});
}

void NetData::sendfacebookRequestFree(Ids list) {
  toLobby<FacebookRequestFree>({signature(), list});
}

// Takes one text, unlike the present and request orders, which take a vector of ids.
void NetData::sendfacebookInvite(Text list) {
  toLobby<FacebookInvite>({signature(), list});
}

void NetData::sendgetFBRequestbox() {
  toLobby<GetFBRequestbox>(signature());
}

void NetData::sendgetFBPresentbox(Ids list) {
  toLobby<GetFBPresentbox>({signature(), list});
}

void NetData::sendGetMailbox() {
  toLobby<GetMailbox>(signature());
}

void NetData::sendReadMail(std::int64_t id) {
  toLobby<ReadMail>({signature(), id});
}

void NetData::sendReceiveMail(std::int64_t id) {
  toLobby<ReceiveMail>({signature(), id});
}

void NetData::sendRemoveMail(std::int64_t id) {
  toLobby<RemoveMail>({signature(), id});
}

void NetData::sendgetZlib() {
  // The trial body holds the token, so it is built but never printed.
  toJsonText(ModifyName::Request{signature(), fromBase64("dGVzdA==").value_or("")});
  // Takes just the encoded body; nothing is handed to HttpNet. The next line decodes it from
  // Base64 and prints both forms, with an empty text in place of a body that does not decode.
  const std::string encoded = encodeRequest("bet", "abc").body;
  ex::print(fromBase64(encoded).value_or(""), encoded);
}

}  // namespace app
