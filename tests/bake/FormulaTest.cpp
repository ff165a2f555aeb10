/*
 * Works out formulas and expands YAML sources, from tables that pair a text with its expected
 * outcome. Results are compared as text or JSON, so one kind of table serves numbers, strings and
 * lists alike; kNames gives the formulas their shared names, and a wrong formula must surface as
 * an Error whose message tells the cause.
 */
#include <gmock/gmock.h>

#include "bake/Json.h"
#include "bake/core/Expand.h"
#include "bake/core/Formula.h"
#include "bake/core/Hash.h"
#include "bake/core/Yaml.h"

namespace bake {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using Cases = std::vector<std::pair<std::string, std::string>>;

Value expanded(const std::string& yaml, const Scope& scope = {}) {
  return expand(parseYaml(yaml, "a.yaml"), scope);
}

// `sum` is expanded to 3 before it is named, so sum + 1 is 4. The second id is text, yet find must
// match the number 2 with it.
const Scope kNames =
    Scope().with(expanded("{k: 3, sum: 1 + 2, rows: [{id: 1, name: one}, {id: '2', name: two}]}"));

TEST(Formula, WorksOut) {
  // What is not chosen is not worked out: neither 1/0 nor rows[9] raises its error. -1 % 4 wraps
  // up to 3, rows[-1] is the last row, and angles are degrees: 50 + 3 + 4 = 57.
  for (const auto& [formula, result] : Cases{
           {"27 + 10*k - 4/2", "55"},
           {"10 - 3 - 2", "5"},
           {"-1 % 4", "3"},
           {"sum + 1", "4"},
           {"k > 2 && !(k == 4) ? 'yes' : 1/0", "yes"},
           {"k < 0 && rows[9].id", "false"},
           {"rows[0].scale || 1.5", "1.5"},
           {"'n' + pad(k, 3)", "n003"},
           {"find(rows, 'id', 2).name + rows[-1].name", "twotwo"},
           {"round(100 * sin(30)) + max(1, k, 2) + len(range(1, 4))", "57"},
           {"commas(-1234567)", "-1,234,567"},
           {"upper('Fête des Lanternes 灯节')", "FÊTE DES LANTERNES 灯节"},
           {"rand(1) == rand(1) && rand(1) != rand(2) && rand(1) < 1", "true"},
       }) {
    EXPECT_EQ(evaluate(formula, kNames, {}).text(), result) << formula;
  }
}

TEST(Formula, SaysWhatIsWrong) {
  for (const auto& wrong : Cases{{"2 * j", "unknown name 'j'"},
                                 {"5(k - 1)", "unexpected '(k - 1)'"},
                                 {"rows[2]", "outside a list of 2"},
                                 {"1 / (k - 3)", "division by zero"},
                                 {"floor()", "wrong number of arguments"},
                                 {"sqrt(-1)", "not a number"}}) {
    EXPECT_THAT([&] { evaluate(wrong.first, kNames, {}); }, ThrowsMessage<Error>(HasSubstr(wrong.second)));
  }
}

TEST(Formula, AFaultInALongTextNamesItsLine) {
  Errors errors;
  errors.attempt({}, [] { interpolate("<svg>\n${k}\n${nope}", kNames, {"a.svg", 1}); });
  EXPECT_THAT(errors.lines(), testing::ElementsAre(HasSubstr("a.svg:3: unknown name 'nope'")));
}

TEST(Expand, WritesOutTheSourceForm) {
  // Names repeat in written order, the first outermost: y = 0 gives x an empty range, y = 1 gives
  // 11, y = 2 gives 21 and 22. A bare pair of numbers is a range, while `in` makes [1, 5] two
  // values. 2*k is worked out, but 1/2 stays text.
  for (const auto& [yaml, json] : Cases{
           {"[{repeat: {y: [0, 2], x: [1, y]}, n: ${10*y + x}}]", R"([{"n":11},{"n":21},{"n":22}])"},
           {"[{repeat: {c: [red, blue]}, n: ${c}${c_index}}]", R"([{"n":"red0"},{"n":"blue1"}])"},
           {"[{repeat: {k: {from: 4, to: 0, step: -2}}, when: k != 2, n: ${k}}]", R"([{"n":4},{"n":0}])"},
           {"{a${k}: {repeat: {k: {in: [1, 5]}}, vars: {v: ${[k, 2]}}, n: ${v}}}",
            R"({"a1":{"n":[1,2]},"a5":{"n":[5,2]}})"},
           {"[{repeat: {k: [1, 2]}, vars: {big: k > 1, n: 2*k, t: 1/2}, when: big, v: ${n} ${t}}]",
            R"([{"v":"4 1/2"}])"},
           {"[&base {a: 1, b: 2}, {b: 3, <<: *base}]", R"([{"a":1,"b":2},{"a":1,"b":3}])"},
           {"['12', 12, 5000000000, 0.5, true, no, ~, '${1 > 2 ? 'a' : 'b'}']",
            R"(["12",12,5000000000,0.5,true,"no",null,"b"])"},
           // Any character of text, such as an icon font's, stands beside a formula.
           {"[\uE000 ${1 + 1} \uE000]", "[\"\uE000 2 \uE000\"]"},
       }) {
    EXPECT_EQ(toJson(expanded(yaml)), json + "\n") << yaml;
  }
}

TEST(Hash, FollowsWhatAFormulaComesTo) {
  const auto key = [](const std::string& yaml, double k) {
    return Hash().addValue(expanded(yaml, Scope().with("k", k))).key();
  };
  EXPECT_NE(key("{size: 3 + k}", 1), key("{size: 3 + k}", 2));
  // Neither the place in the file nor a name that the value does not use may change the key.
  EXPECT_EQ(key("{size: 3}", 1), key("\n\nsize: 3", 2));
}

}  // namespace
}  // namespace bake
