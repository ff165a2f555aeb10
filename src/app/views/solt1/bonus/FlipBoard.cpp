/*
 * Fills the caller's list with three rows of cards and keeps each card's layout in a map under its
 * tag. A tap only passes the tag to the callback; a card turns when the owner calls `turn` with
 * its face. Whether a card is face down is read from the touch flag of its back, so there is no
 * second state to keep in step. A new deal drops the old cards, and tags repeat from board to
 * board.
 */
#include "app/views/solt1/bonus/FlipBoard.h"

#include <algorithm>
#include <array>

#include "app/gex/ex.h"
#include "engine/Nodes.h"
#include "engine/ports/System.h"

namespace app::solt1 {
namespace {

using protocol::slots::CardType;
using protocol::slots::FlopCard;

struct Shape {
  float left;
  int columns;
};

constexpr std::array<Shape, FlipBoard::kLevels> kShapes{{{250, 4}, {135, 6}, {20, 8}, {20, 8}}};
constexpr int kCardRows = 3;
// A row must stay below 10 columns, or two cards would share a tag. The widest has 8, so tags end
// at 38.
constexpr int kTagsPerRow = 10;
/// The cards are a little higher, and hang below their row.
constexpr engine::Size kRowSize{100, 95};
constexpr float kCardGap = 17;
constexpr double kTurnSeconds = 0.5;
constexpr double kBackGoneSeconds = 0.2;
constexpr int kGrandAmount = 2;

void showAmount(const engine::Layout& card, const FlopCard& face) {
  engine::Label& amount = card.label("chips");
  if (face.betlv == kGrandAmount) amount.setFont("res/gres/font/font_num_bonus_2.fnt");
  amount.setText(ex::getMoneyStr(face.chips));
  amount.show();

  // The label's width depends on its font and text, so both are set before it is measured.
  engine::Node& chips = card.node("solt_icon_1042_6");
  chips.setPosition({amount.size().width / 2, chips.position().y});
}

void showMark(const engine::Layout& card, const FlopCard& face) {
  switch (face.type) {
    case CardType::Chips: return showAmount(card, face);
    case CardType::HigherLevel: return card.node("higherwins").show();
    case CardType::TopPrize: return card.node("velmarwin").show();
  }
}

// `turn` clears this flag. Switching the touch of a back off for another reason would make its
// card count as turned.
bool isFaceDown(const engine::Layout& card) {
  return card.widget("back").isTouchEnabled();
}

}  // namespace

FlipBoard::FlipBoard(engine::ListView& rows, engine::Random& random, std::function<void(int tag)> onTap)
    : rows_(rows), random_(random), onTap_(std::move(onTap)) {}

void FlipBoard::deal(int level, std::string_view backPicture) {
  const Shape shape = kShapes[std::clamp(level, 1, kLevels) - 1];
  cards_.clear();
  rows_.content().removeAllChildren();
  rows_.setPosition({shape.left, rows_.position().y});
  for (int row = 1; row <= kCardRows; ++row) {
    engine::ListView& cards = addRow();
    for (int column = 1; column <= shape.columns; ++column)
      addCard(cards, row * kTagsPerRow + column, backPicture);
  }
}

engine::ListView& FlipBoard::addRow() {
  auto& row = rows_.content().add<engine::ListView>(engine::ListView::Direction::Horizontal);
  row.setSize(kRowSize);
  row.setGap(kCardGap);
  // The cards are taller than the row, so clipping would cut off their lower edge.
  row.setClipping(false);
  row.setTouchEnabled(false);
  return row;
}

void FlipBoard::addCard(engine::ListView& row, int tag, std::string_view backPicture) {
  using namespace cca;
  const engine::Layout& card =
      cards_.emplace(tag, engine::Layout::buildPart("res.gres.solt1.FlipBoxItem", "back", row.content()))
          .first->second;
  card.sprite("sp2").setPicture(backPicture);

  engine::Widget& back = card.widget("back");
  back.setTag(tag);
  // Taps arrive even while the cards are still growing in; the owner has to ignore those that come
  // too early.
  back.onClick([this, tag] { onTap_(tag); });
  back.setOpacity(0);
  // Random times let the cards appear out of step. Draws of 7 and 12 give a wait of 0.7 s, 0.1 s
  // of shrinking unseen and 1.2 s of growth: 2 s in all.
  const double wait = random_.between(5, 10) / 10.0;
  const double grow = random_.between(5, 15) / 10.0;
  back.runAction(seq({delay(wait), scaleTo(0.1, 0), spawn({scaleTo(grow, 1), fadeIn(grow)})}));
}

bool FlipBoard::turn(const FlopCard& face) {
  using namespace cca;
  const engine::Layout* card = find(face.flopid);
  if (!card) return false;
  // A card that is already up counts as success, but its flip does not run again.
  if (!isFaceDown(*card)) return true;

  card->widget("back").setTouchEnabled(false);
  showMark(*card, face);
  // The width runs from 1 to -1 and passes 0 after 0.25 s. The back goes at 0.2 s, just before
  // that, and sp3 grows in from 0.25 s to 0.5 s.
  const Action flip = scaleTo(kTurnSeconds, -1, 1);
  card->node("sp1").runAction(flip);
  card->node("sp2").runAction(spawn({flip, seq({delay(kBackGoneSeconds), hide()})}));
  card->node("sp3").runAction(seq({delay(kTurnSeconds / 2), scaleTo(kTurnSeconds / 2, 1)}));
  return true;
}

bool FlipBoard::hasFaceDownCards() const {
  return std::ranges::any_of(cards_, [](const auto& entry) { return isFaceDown(entry.second); });
}

// Each card peaks three times, about 1.3, 1.9 and 2.5 s after the call. Only sp1 carries `atPeak`;
// sp3 gets an empty delay instead, so that it keeps the same beat without a second call.
void FlipBoard::pulse(std::span<const int> tags, const std::function<void()>& atPeak) {
  using namespace cca;
  const auto beats = [](const Action& peak) {
    const Action swell = seq({scaleTo(0.3, 1.2f), peak});
    return seq(
        {delay(1), scaleTo(0.01, 1), rep(seq({swell, scaleTo(0.3, 0.8f)}), 2), swell, scaleTo(0.2, 1.1f)});
  };
  for (const int tag : tags) {
    if (const engine::Layout* card = find(tag)) {
      card->node("sp1").runAction(beats(callFunc(atPeak)));
      card->node("sp3").runAction(beats(delay(0)));
    }
  }
}

void FlipBoard::dim(std::span<const int> tags) {
  for (const int tag : tags) {
    if (const engine::Layout* card = find(tag)) card->root().runAction(cca::fadeTo(1, 0.5f));
  }
}

std::vector<int> FlipBoard::tags() const {
  std::vector<int> tags;
  // The map sorts by tag, and tags rise along each row and from row to row, which makes this the
  // order of dealing.
  for (const auto& entry : cards_) tags.push_back(entry.first);
  return tags;
}

engine::Layout* FlipBoard::find(int tag) {
  const auto found = cards_.find(tag);
  return found == cards_.end() ? nullptr : &found->second;
}

}  // namespace app::solt1
