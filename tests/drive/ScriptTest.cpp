/*
 * Runs short command scripts through a Driver and judges them by the text they write or the
 * exception they end in. outputOf() gives each script a new Driver, so that seed and script alone
 * tell two runs apart.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "drive/Script.h"

namespace drive {
namespace {

using testing::HasSubstr;
using testing::Not;

std::string outputOf(std::uint64_t seed, std::string_view script) {
  // Declared before the driver, which writes to it through a pointer, and so outlives it.
  std::ostringstream out;
  Driver driver({.seed = seed, .out = &out});
  runScript(driver, script);
  return out.str();
}

TEST(Scripts, GiveTheSameOutputForTheSameSeedAndShowNoSecrets) {
  constexpr std::string_view kScript =
      "# A guest.\nuntil touristBtn\ntap touristBtn\nuntil screen MainScene\nwait 4\ntree";
  const std::string output = outputOf(7, kScript);
  EXPECT_EQ(output, outputOf(7, kScript));
  EXPECT_NE(output, outputOf(8, kScript));
  // Shows that a token was written at all; without it the next check could pass on output that
  // holds none.
  EXPECT_THAT(output, HasSubstr(R"("token":"***")"));
  // The pattern contains a bracket followed by a quote, which would end a raw string that had no
  // delimiter of its own.
  EXPECT_THAT(output, Not(testing::ContainsRegex(R"re("(token|password)":"[^*])re")));
}

TEST(Scripts, NameTheLineThatFailsAndWhy) {
  for (const auto& [script, message] : std::initializer_list<std::pair<const char*, const char*>>{
           {"wait 1\n\nhop", "line 3: no such command: hop"},
           {"wait soon", "line 1: not a number: soon"},
           {"release now", "line 1: too many arguments: now"},
           {"until nothing", "line 1: waited 60 s in vain for nothing"},
           {"tap updateBtn", "line 1: updateBtn is hidden"},
           {"wait 1\ndelay tourist 5\ntap touristBtn\ntap loginBtn",
            "line 4: a touch on loginBtn would go to NetLodingBox"},
           {"layout res.gres.TipsItem\nexpect tips tops", R"(line 2: tips reads "tips", not "tops")"}}) {
    // A plain variable for the lambda to capture, as some compilers refuse a structured binding
    // there.
    const char* lines = script;
    EXPECT_THAT([&] { outputOf(1, lines); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(message)));
  }
}

}  // namespace
}  // namespace drive
