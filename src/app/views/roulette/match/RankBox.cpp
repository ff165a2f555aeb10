/*
 * Asks for the ranking as soon as the box opens and for either list when its tab is tapped. A
 * reply is sorted, stored and then drawn by changeType, which also moves the tab highlight, so the
 * tab shown is that of the latest usable reply and not of the latest tap. The clock runs apart
 * from this and reads the room's shared info.
 */
#include "app/views/roulette/match/RankBox.h"

#include <fmt/format.h>

#include "app/MyApp.h"
#include "app/views/common/Catalog.h"
#include "app/views/roulette/NetData.h"
#include "app/views/roulette/match/MatchTexts.h"
#include "engine/Nodes.h"

namespace app::roulette {
namespace {

using protocol::roulette::GetRank;
using protocol::roulette::GetRankReawrd;

constexpr double kClockPeriod = 0.5;
constexpr int kMedalCount = 3;
constexpr engine::Size kRowSize{328, 50};

template <class Row>
std::vector<Row> byRank(std::vector<Row> rows) {
  // Stable, so entries that share a rank keep the order in which the server sent them.
  std::ranges::stable_sort(rows, {}, &Row::rank);
  return rows;
}

// Places 1 to 3 show a medal and any other shows its number: place 2 shows only rank2, while place
// 4 hides all medals and shows "4".
void showPlace(const engine::NamedNodes& row, int place) {
  for (int medal = 1; medal <= kMedalCount; ++medal)
    row.node(fmt::format("rank{}", medal)).setVisible(medal == place);
  row.label("rankNum").setVisible(place < 1 || place > kMedalCount);
  row.label("rankNum").setText(std::to_string(place));
}

engine::Layout addRow(std::string_view layout, engine::ListView& list) {
  return engine::Layout::buildPart(layout, "back", list.addItem(kRowSize));
}

// A selected tab is not a disabled button, since it still takes taps.
std::string_view tabPicture(bool selected) {
  return selected ? "roulette_icon_2015.png" : "roulette_icon_2016.png";
}

}  // namespace

void RankBox::onCreate() {
  onClick("back", [this] { close(); });
  // Only the highlight is set here, since there are no rows yet. The player's own row stays hidden
  // until a ranking has filled it.
  showTabs(Tab::Ranking);
  node("rankUserBack").hide();
  onClick("rankBtn", [this] { askForRanking(); });
  onClick("prizesBtn", [this] { getApp().shared<NetData>().sendGetRankReawrd(); });
  initNet();
  // The box keeps no clock of its own; it rereads mGameInfo twice a second to follow changes made
  // there.
  every(kClockPeriod, [this] { showClock(); });
  askForRanking();
}

void RankBox::initNet() {
  onReply<GetRank>([this](const GetRank::Reply& reply) {
    // An incomplete reply is dropped whole, so the rows and the tab on show stay as they were.
    if (!reply.rank || !reply.user) return;
    mRankInfo = byRank(*reply.rank);
    mRankUser = *reply.user;
    changeType(Tab::Ranking);
  });
  onReply<GetRankReawrd>([this](const GetRankReawrd::Reply& reply) {
    if (!reply.wins) return;
    mRankReawrd = byRank(*reply.wins);
    changeType(Tab::Prizes);
  });
}

void RankBox::askForRanking() {
  auto& room = getApp().shared<NetData>();
  room.sendGetRank(room.mSeatNo);
}

void RankBox::showClock() {
  const protocol::RouletteRoomInfo& info = getApp().shared<NetData>().mGameInfo;
  label("time").setText(matchTimeText(info));
  label("round").setText(matchRoundText(info));
}

void RankBox::changeType(Tab tab) {
  engine::ListView& rows = list("rankLV");
  // Both tabs share one list view, so the rows of the former tab must go before new ones are
  // added.
  rows.removeAllItems();
  showTabs(tab);
  node("rankUserBack").setVisible(tab == Tab::Ranking);

  if (tab == Tab::Ranking) {
    for (const auto& entry : mRankInfo) showEntry(addRow("res.gres.roulette.RankItem", rows), entry);
    // The player's own row is a fixed part of the box. The Subtree lets showEntry fill it by the
    // same node names as a list row.
    showEntry(engine::Subtree(*this, node("userBack")), mRankUser);
  } else {
    for (const auto& prize : mRankReawrd) showPrize(addRow("res.gres.roulette.PrizesItem", rows), prize);
  }
  rows.scrollToStart();
}

void RankBox::showTabs(Tab selected) {
  sprite("rankBtn").setPicture(tabPicture(selected == Tab::Ranking));
  sprite("prizesBtn").setPicture(tabPicture(selected == Tab::Prizes));
}

void RankBox::showEntry(const engine::NamedNodes& row, const protocol::RankEntry& entry) {
  showPlace(row, entry.rank);
  row.sprite("head").setPicture(catalog::seatAvatar(getApp(), entry.user.pic));
  row.label("name").setText(entry.user.name);
  row.label("chips").setText(ex::getMoneyStr(entry.win));
}

void RankBox::showPrize(const engine::NamedNodes& row, const protocol::RankPrize& prize) {
  showPlace(row, prize.rank);
  row.sprite("icon").setPicture(catalog::itemIcon(getApp(), prize.item.id));
  row.label("chips").setText(ex::getMoneyStr(prize.item.num));
}

}  // namespace app::roulette
