#include "app/gex/ex.h"
#include "engine/StageTest.h"

namespace app::ex {
namespace {

TEST(Amounts, AreWrittenInThreeForms) {
  struct Case {
    Amount amount;
    const char* shortened;
    const char* full;
    const char* byDigits;
  };
  for (const Case& c : std::initializer_list<Case>{{0, "0", "0", "0"},
                                                   {999, "999", "999", "999"},
                                                   {1'050, "1K", "1,050", "1K"},
                                                   {1'950, "1.9K", "1,950", "1K"},
                                                   {1'999, "2.0K", "1,999", "1K"},
                                                   {999'999, "1000.0K", "999,999", "999K"},
                                                   {1'000'001, "1M", "1,000,001", "1M"},
                                                   {1'010'000, "1.01M", "1,010,000", "1M"},
                                                   {1'099'999, "1.10M", "1,099,999", "1M"},
                                                   {1'200'000, "1.2M", "1,200,000", "1M"},
                                                   {2'300'000, "2.30M", "2,300,000", "2M"},
                                                   {12'345'678'901, "12.35B", "12,345,678,901", "12B"},
                                                   {-5'000, "-5000", "-5000", "-5K"}}) {
    EXPECT_EQ(getMoneyStr(c.amount), c.shortened);
    EXPECT_EQ(getMoneyStr1(c.amount), c.full);
    EXPECT_EQ(getMoneyStr2(c.amount), c.byDigits);
  }
}

TEST(Times, CountAPartOfASecondAsAWholeOne) {
  for (const auto& [seconds, withHours, without] : {std::tuple{-3.0, "00:00:00", "00:00"},
                                                    {0.01, "00:00:01", "00:01"},
                                                    {59.2, "00:01:00", "01:00"},
                                                    {3'661.0, "01:01:01", "61:01"},
                                                    {360'000.0, "100:00:00", "6000:00"}}) {
    EXPECT_EQ(getTimeStr(seconds), withHours);
    EXPECT_EQ(getTimeStr1(seconds), without);
  }
}

class CountUp : public engine::StageTest {
protected:
  std::vector<std::string> textsEverySecond(const engine::Action& action) {
    label.runAction(action);
    std::vector<std::string> texts;
    for (int second = 0; second < 3; ++second) {
      frames(60);
      texts.push_back(label.text());
    }
    return texts;
  }

  engine::Label& label = scene().add<engine::TextLabel>(10.f, "before");
};

TEST_F(CountUp, RoundsDownOnTheWayUpAndDown) {
  using testing::ElementsAre;
  EXPECT_THAT(textsEverySecond(getLabelNumAc(label, 0, 2'000, 2, 3)),
              ElementsAre("before", "1,000", "2,000"));
  EXPECT_THAT(textsEverySecond(getLabelNumAc(label, 0, 7, 3, 3)), ElementsAre("2", "4", "7"));
  EXPECT_THAT(textsEverySecond(getLabelNumAc(label, 10, 0, 3, 3)), ElementsAre("6", "3", "0"));
}

TEST_F(CountUp, PulsesOnlyWhenTheAmountChanges) {
  textsEverySecond(getLabelNumAcScale(label, 5, 5, 20, 0.1));
  EXPECT_EQ(label.scale().x, 1);

  const engine::Action pulsing = getLabelNumAcScale(label, 5, 9, 20, 0.1);
  EXPECT_NEAR(pulsing.duration(), 0.8, 1e-9);
  EXPECT_EQ(textsEverySecond(pulsing).back(), "9");
  EXPECT_EQ(label.scale().x, 0.8f);
}

}  // namespace
}  // namespace app::ex
