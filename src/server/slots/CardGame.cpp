/*
 * Runs the bonus on boards that are dealt in full at construction. Afterwards only the turned tags
 * and the deciding three are recorded, and the level, the prize and the end are derived from them
 * by walking past each board that led onwards. answer() checks a request before passing it on as
 * an opening, a pick or a reveal.
 */
#include "server/slots/CardGame.h"

#include <algorithm>
#include <utility>

#include "server/frame/Random.h"

namespace server::slots {
namespace {

using protocol::slots::CardType;
using protocol::slots::FlopCard;
using protocol::slots::GetFlopInfo;

constexpr int kBoardRows = 3;
constexpr int kTagsPerRow = 10;
constexpr int kPlainAmount = 1;
constexpr int kGrandAmount = 2;

std::vector<FlopCard> deal(const CardLevelRow& level, Amount stake, Random& random) {
  std::vector<FlopCard> cards(level.higher, {.type = CardType::HigherLevel});
  for (std::size_t i = 0; i < level.prizes.size(); ++i) {
    // The first half of the prizes look plain, and an odd one in the middle does too: of 5 prizes,
    // 0 to 2 are plain and 3 and 4 are grand.
    const int look = 2 * i < level.prizes.size() ? kPlainAmount : kGrandAmount;
    cards.insert(cards.end(), CardGame::kAlike,
                 {.type = CardType::Chips, .chips = level.prizes[i] * stake, .betlv = look});
  }
  if (level.topPrize > 0) {
    cards.insert(cards.end(), CardGame::kAlike,
                 {.type = CardType::TopPrize, .chips = level.topPrize * stake});
  }

  random.shuffle(cards);
  const int count = static_cast<int>(cards.size());
  const int columns = count / kBoardRows;
  for (int i = 0; i < count; ++i) {
    // With 15 cards there are 5 columns, so card 7 gets (7 / 5 + 1) * 10 + 7 % 5 + 1 = 23. Tags
    // stay unique up to 10 columns, and a board with cards needs at least 3 to avoid a division by
    // zero.
    cards[i].flopid = (i / columns + 1) * kTagsPerRow + i % columns + 1;
  }
  return cards;
}

}  // namespace

const FlopCard* CardGame::Board::card(int tag) const {
  const auto found = std::ranges::find(cards, tag, &FlopCard::flopid);
  return found == cards.end() ? nullptr : &*found;
}

Amount CardGame::Board::reward() const {
  if (!isDecided()) return GetFlopInfo::kGoOn;
  // The three are alike in type and chips, so the first speaks for them all.
  const FlopCard& won = *card(matching.front());
  return won.type == CardType::HigherLevel ? GetFlopInfo::kNextLevel : won.chips;
}

void CardGame::Board::turn(int tag) {
  // Makes a repeated pick harmless.
  if (isDecided() || std::ranges::count(turned, tag) > 0) return;
  turned.push_back(tag);
  const FlopCard& picked = *card(tag);
  std::vector<int> alike;
  for (const int other : turned) {
    // The picked card counts itself. Tags are gathered in the order turned, so the last of the
    // matching ones is the card that decided the board.
    if (card(other)->type == picked.type && card(other)->chips == picked.chips) alike.push_back(other);
  }
  if (alike.size() == kAlike) matching = alike;
}

CardGame::CardGame(Levels levels, int firstLevel, Amount stake, Random& random) {
  // Levels count from 1: starting at 2 of 4 deals boards 2, 3 and 4 from rows 1, 2 and 3.
  for (int level = firstLevel; std::cmp_less_equal(level, levels.size()); ++level) {
    boards_.push_back({.level = level, .cards = deal(levels[level - 1], stake, random)});
  }
}

// Gives the first board that does not lead onwards. at() throws if there is none, as in a
// default-made game, so the last board must not hold three HigherLevel cards.
const CardGame::Board& CardGame::current() const {
  std::size_t index = 0;
  while (boards_.at(index).reward() == GetFlopInfo::kNextLevel) ++index;
  return boards_[index];
}

int CardGame::level() const {
  return current().level;
}

Amount CardGame::prize() const {
  return current().reward();
}

CardGame::Board* CardGame::reachedBoard(int level) {
  // Once the game has paid, this special level stands for the board it ended on.
  if (level == GetFlopInfo::kLevelOncePaid && isOver()) level = this->level();
  const auto found = std::ranges::find(boards_, level, &Board::level);
  // Boards above the current one are already dealt, but must not be shown yet.
  return found == boards_.end() || level > this->level() ? nullptr : &*found;
}

std::optional<CardGame::Reply> CardGame::answer(int level, std::span<const int> tags) {
  if (tags.empty()) return bottomBar();
  Board* board = reachedBoard(level);
  if (!board || !std::ranges::all_of(tags, [board](int tag) { return board->card(tag) != nullptr; })) {
    return std::nullopt;
  }
  if (tags.size() == 1 && level != GetFlopInfo::kLevelOncePaid) return pick(*board, tags.front());
  // Several cards at once, or any at the special level, are a reveal, which has to wait until the
  // board is decided.
  if (!board->isDecided()) return std::nullopt;
  return reveal(*board, tags);
}

Amount CardGame::playOut() {
  for (Board& board : boards_) {
    if (isOver()) break;
    // The cards were shuffled, so turning them in order is a random play. turn() ignores those
    // left after the decision.
    for (const FlopCard& card : board.cards) board.turn(card.flopid);
  }
  return prize();
}

CardGame::Reply CardGame::bottomBar() const {
  Reply reply;
  reply.lv = level();
  for (const FlopCard& card : current().cards) {
    if (card.type == CardType::HigherLevel) continue;
    // Here 0 means that no prize has been seen yet.
    reply.min = reply.min == 0 ? card.chips : std::min(reply.min, card.chips);
    reply.max = std::max(reply.max, card.chips);
  }
  return reply;
}

// A pick on a board that is decided already means that the verdict was lost, so it gets the verdict again.
CardGame::Reply CardGame::pick(Board& board, int tag) {
  board.turn(tag);
  // Built after the turn, so `lv` is already the next level if this card won it, while the cards
  // and the reward below are this board's.
  Reply reply = bottomBar();
  reply.info = {*board.card(tag)};
  // A late pick of another card also needs the deciding card. When the pick itself decided, the
  // two are the same and it is sent once.
  if (board.isDecided() && board.matching.back() != tag)
    reply.info.push_back(*board.card(board.matching.back()));
  reply.reward = board.reward();
  reply.prizeid = board.matching;
  return reply;
}

CardGame::Reply CardGame::reveal(const Board& board, std::span<const int> tags) const {
  Reply reply = bottomBar();
  for (const FlopCard& card : board.cards) {
    if (std::ranges::count(tags, card.flopid) > 0) reply.info.push_back(card);
  }
  return reply;
}

}  // namespace server::slots
