// Whatever a server answers: the bytes on the wire, and the JSON within them as the reply to every order.

#include "Fuzzer.h"
#include "protocol/Base64.h"
#include "protocol/Daily.h"
#include "protocol/Lobby.h"
#include "protocol/Mail.h"
#include "protocol/Profile.h"
#include "protocol/Roulette.h"
#include "protocol/Shop.h"
#include "protocol/SignIn.h"
#include "protocol/Slots.h"
#include "protocol/Social.h"
#include "protocol/Wire.h"

namespace fuzz {
namespace {

using namespace protocol;

// Reads the same JSON as the reply to each listed order in turn. The results are dropped, since
// what is tried is that the reading itself gets through.
template <class... Orders>
void decodeAs(JsonReader json) {
  (decode<typename Orders::Reply>(json), ...);
}

// Nothing ties the JSON to the order that was sent, so each reply type has to cope with an object
// meant for another, with members missing or of the wrong kind. An order that is not listed here
// is not tried, so a new one has to be added.
void decodeAsEveryReply(JsonReader json) {
  decodeAs<CheckVersion, Check, Tourist, Login, LoginEx, Register, Bing, Cover>(json);
  decodeAs<Entry, Exit, GetLobbyInfo, GetNetMailNum, GetFBRequestNum, GetMinReward, JointGame, GetGameInfo,
           GetPlayInfo, GetExchangeInfo, GetExchangeItem, GetExchangeRecord>(json);
  decodeAs<ModifyName, ModifyHead>(json);
  decodeAs<GetShopInfo, GetBuyGoods, PayOrder, GetOrderInfo, GetOrderByGC, LoseState, GetVipInfo,
           GetDiamondInfo, GetBuyDiamondInfo>(json);
  decodeAs<GetSignInfo, SignInfo, TaskInfo, GetTaskInfo, Watching>(json);
  decodeAs<GetMailbox, ReadMail, ReceiveMail, RemoveMail>(json);
  decodeAs<FacebookInfo, GetFacebookInfo, PushAdvice, GetFBFriend, FacebookPresent, FacebookRequestFree,
           FacebookInvite, GetFBRequestbox, GetFBPresentbox>(json);
  decodeAs<slots::GetInfo, slots::Bet, slots::GetBetRateInfo, slots::GetFlopInfo, slots::ExitGame>(json);
  decodeAs<roulette::GetInfo, roulette::GetRouletteInfo, roulette::Bet, roulette::ChangeState,
           roulette::GetResult, roulette::GetBetInfo, roulette::GetRank, roulette::GetRankReawrd,
           roulette::ExitGame>(json);
}

}  // namespace

// One input is tried in three forms, and each that decodes is read as every reply.
void tryInput(std::string_view input) {
  // As the body, as the deflated stream within it, and as the text within that.
  for (const std::string& body : {std::string(input), toBase64(input), encodeReply(input)}) {
    // A form that does not decode is passed over, and the next one still gets its turn.
    const auto reply = decodeReply(body);
    if (!reply) continue;
    require(reply->reader().isObject(), "a reply is an object");
    decodeAsEveryReply(reply->reader());
  }
  // This has to hold for any bytes, zeros and an empty input included.
  require(fromBase64(toBase64(input)) == input, "base64 gives back what it was given");
}

}  // namespace fuzz
