/*
 * Loads the bet table from `res` and checks it from two sides. The first test plays each area
 * against each pocket and compares payout, coverage and count with the known families of bets,
 * while the second compares the numbers listed for chosen areas with ones written out or computed
 * here. Neither test needs a running server.
 */
#include <filesystem>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/roulette/PayTable.h"

namespace server::roulette {
namespace {

using protocol::BetKind;
using protocol::Pocket;
using protocol::PocketColor;
using testing::UnorderedElementsAreArray;

template <class Row>
protocol::Table<Row> load() {
  return protocol::Table<Row>::load(std::filesystem::path("res") / Row::kTable);
}

// Looks at 1 to 36 only, so neither 0 nor pocket 37 gets into a dozen, column or colour. Were 0
// included, `n % 2 == 0` and `n <= 12` would wrongly take it in.
std::vector<int> numbersWhere(const auto& holds) {
  std::vector<int> numbers;
  for (int number = 1; number <= 36; ++number) {
    if (holds(number)) numbers.push_back(number);
  }
  return numbers;
}

TEST(RouletteBetKinds, PayTheUsualDoubleZeroOdds) {
  struct Family {
    int first, last, covered, odds;
  };
  // The areas add up to 38 + 62 + 15 + 22 + 1 + 11 + 6 + 6 = 161, the number checked at the end.
  const Family families[] = {{101, 138, 1, 35}, {201, 262, 2, 17}, {301, 315, 3, 11}, {401, 422, 4, 8},
                             {501, 501, 5, 6},  {601, 611, 6, 5},  {701, 706, 12, 2}, {801, 806, 18, 1}};
  const auto kinds = load<BetKind>();
  const PayTable pays(kinds);
  // A set of sets, so two areas that win on the same pockets count once and the size falls below
  // 161.
  std::set<std::set<int>> coverings;
  for (const Family& family : families) {
    for (int area = family.first; area <= family.last; ++area) {
      ASSERT_TRUE(kinds.find(area)) << area;
      std::set<int> winners;
      for (int pocket = 0; pocket < protocol::kPocketCount; ++pocket) {
        const Amount paid = pays.payout({{area, 10}}, pocket);
        if (paid == 0) continue;
        // A win gives the stake back as well: 10 on a single number at 35 to 1 pays 360.
        EXPECT_EQ(paid, 10 * (family.odds + 1)) << area;
        winners.insert(pocket);
      }
      EXPECT_EQ(std::ssize(winners), family.covered) << area;
      coverings.insert(winners);
    }
  }
  EXPECT_EQ(coverings.size(), 161u);
  // Shows that the table has no area outside the families above.
  EXPECT_EQ(kinds.size(), 161u);
}

TEST(RouletteBetKinds, CoverTheNumbersThatTheirAreasTouch) {
  const auto pockets = load<Pocket>();
  const auto colored = [&](PocketColor color) {
    return numbersWhere([&](int n) { return pockets.find(n)->color == color; });
  };
  const std::map<int, std::vector<int>> expected{
      {101, {1}},
      {136, {36}},
      {137, {0}},
      {138, {37}},
      {201, {1, 2}},
      {224, {35, 36}},
      {225, {1, 4}},
      {236, {2, 5}},
      {257, {33, 36}},
      {260, {37, 3}},
      {312, {34, 35, 36}},
      {313, {0, 37, 2}},
      {401, {1, 2, 4, 5}},
      {422, {32, 33, 35, 36}},
      {501, {0, 37, 1, 2, 3}},
      {611, {31, 32, 33, 34, 35, 36}},
      {701, numbersWhere([](int n) { return n <= 12; })},
      {702, numbersWhere([](int n) { return n > 12 && n <= 24; })},
      {703, numbersWhere([](int n) { return n > 24; })},
      {704, numbersWhere([](int n) { return n % 3 == 1; })},
      {705, numbersWhere([](int n) { return n % 3 == 2; })},
      {706, numbersWhere([](int n) { return n % 3 == 0; })},
      {801, numbersWhere([](int n) { return n <= 18; })},
      {802, numbersWhere([](int n) { return n > 18; })},
      {803, numbersWhere([](int n) { return n % 2 == 1; })},
      {804, numbersWhere([](int n) { return n % 2 == 0; })},
      {805, colored(PocketColor::Red)},
      {806, colored(PocketColor::Black)},
  };
  const auto kinds = load<BetKind>();
  for (const auto& [area, numbers] : expected) {
    EXPECT_THAT(kinds.find(area)->num_ints, UnorderedElementsAreArray(numbers)) << area;
  }
}

}  // namespace
}  // namespace server::roulette
