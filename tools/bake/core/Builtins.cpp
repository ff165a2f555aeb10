/*
 * Looks a function up by name in a fixed table, checks how many arguments it was given and runs
 * it. The rows hold short lambdas or the functions defined above them; these take the worked-out
 * arguments and return a new value, and no state is kept between calls. Most faults are thrown
 * without a place, which the formula evaluator then fills in with the place of the formula.
 * `table` is handled apart from the rows because it needs the scope's sources, which a row is not
 * given.
 */
#include "bake/core/Builtins.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <fmt/format.h>
#include <glib.h>

#include "bake/core/Sources.h"

namespace bake {
namespace {

using Args = const Value::List&;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
// Serves as the upper bound for functions that take a whole row of values; a call with more than
// 1000 arguments is still refused.
constexpr size_t kAny = 1000;

// Both bounds are inclusive. callBuiltin checks them before `call` runs, which is why the
// functions index their arguments without looking at the count.
struct Builtin {
  size_t fewest;
  size_t most;
  Value (*call)(Args);
};

// The same on every machine, unlike the standard distributions.
Value random(Args seeds) {
  uint64_t state = 0;
  for (const Value& seed : seeds) {
    // The ';' closes each seed, so that the seeds 1, 23 and 12, 3 are mixed as "1;23;" and "12;3;"
    // and give different numbers.
    for (const char letter : seed.text() + ";") {
      state += static_cast<unsigned char>(letter) + 0x9e3779b97f4a7c15;
      state = (state ^ (state >> 30)) * 0xbf58476d1ce4e5b9;
      state = (state ^ (state >> 27)) * 0x94d049bb133111eb;
      state ^= state >> 31;
    }
  }
  // The top 53 bits fit a double exactly, and scaling them by 2^-53 gives a number from 0 up to
  // but not including 1.
  return std::ldexp(double(state >> 11), -53);
}

Value extreme(Args args, bool largest) {
  // A lone argument is taken as the list to search, so max([3, 7]) and max(3, 7) both give 7.
  const Value::List& values = args.size() == 1 ? args[0].items() : args;
  if (values.empty()) throw Error({}, "the list is empty");
  double best = values[0].number();
  for (const Value& value : values) {
    best = largest ? std::max(best, value.number()) : std::min(best, value.number());
  }
  return best;
}

Value round(Args args) {
  // With 2 places the scale is 100: 3.14159 becomes 314.159, then 314, then 3.14. Without a second
  // argument the scale is 1.
  const double scale = std::pow(10.0, args.size() > 1 ? args[1].integer() : 0);
  return std::round(args[0].number() * scale) / scale;
}

Value length(Args args) {
  if (args[0].isMap()) return double(args[0].entries().size());
  // A text is measured in bytes, not letters, so "fête" in UTF-8 has a length of 5.
  return double(args[0].isText() ? args[0].text().size() : args[0].items().size());
}

Value range(Args args) {
  Value::List numbers;
  // Both ends are included: range(2, 4) gives 2, 3, 4. An end below the start gives an empty list.
  for (int number = args[0].integer(); number <= args[1].integer(); ++number)
    numbers.push_back(double(number));
  return numbers;
}

Value filter(Args args) {
  // Works on a copy, so the caller's list keeps all its rows.
  Value::List rows = args[0].items();
  std::erase_if(rows, [&](const Value& row) { return row[args[1].text()] != args[2]; });
  return rows;
}

Value find(Args args) {
  // Uses filter, so that both agree on what a match is. Of several matching rows the first is
  // returned.
  const Value rows = filter(args);
  if (rows.items().empty()) throw Error({}, fmt::format("no row has {} {}", args[1].text(), args[2].text()));
  return rows.items().front();
}

Value has(Args args) {
  if (args[0].isMap()) return Value::ofBool(bool(args[0][args[1].text()]));
  if (args[0].isText()) return Value::ofBool(args[0].text().find(args[1].text()) != std::string::npos);
  return Value::ofBool(std::ranges::find(args[0].items(), args[1]) != args[0].items().end());
}

Value indexOf(Args args) {
  const Value::List& items = args[0].items();
  const auto found = std::ranges::find(items, args[1]);
  // A missing item gives -1 and not a fault. As an index in a formula -1 means the last item, so
  // test the result before using it as one.
  return found == items.end() ? -1.0 : double(found - items.begin());
}

Value split(Args args) {
  const std::string& text = args[0].text();
  const std::string& separator = args[1].text();
  // An empty separator would be found at `start` itself, which would then stay where it is, and
  // the loop below would not end.
  if (separator.empty()) throw Error({}, "the separator is empty");
  Value::List pieces;
  // The test is `<=` so that a closing separator yields a last, empty piece: "a,b," is cut at 1
  // and 3, then read once more with `start` at 4, its size. When no separator is left, `end` is
  // the size and `start` moves past it, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(Value::parse(text.substr(start, end - start), args[0].where()));
    start = end + separator.size();
  }
  return pieces;
}

Value join(Args args) {
  std::vector<std::string> pieces;
  for (const Value& item : args[0].items()) pieces.push_back(item.text());
  return fmt::format("{}", fmt::join(pieces, args[1].text()));
}

// By Unicode's rules, so that "fête" becomes "FÊTE" and a script without capitals stays as it is.
Value upper(Args args) {
  const std::string& text = args[0].text();
  if (!g_utf8_validate(text.data(), gssize(text.size()), nullptr))
    throw Error(args[0].where(), fmt::format("upper() was given text that is not UTF-8: {}", text));
  // GLib hands over a buffer that the caller must free; the pointer does so even if making the
  // string throws.
  const std::unique_ptr<gchar, decltype(&g_free)> upper(g_utf8_strup(text.data(), gssize(text.size())),
                                                        g_free);
  return std::string(upper.get());
}

Value commas(Args args) {
  const auto number = std::llround(args[0].number());
  std::string text = std::to_string(std::abs(number));
  // Goes from right to left so that an insertion does not shift the places still to come: 1234567
  // gets a comma at 4, then at 1, and becomes 1,234,567. The minus sign is added afterwards, so it
  // is not counted as a digit.
  for (int at = int(text.size()) - 3; at > 0; at -= 3) text.insert(text.begin() + at, ',');
  return number < 0 ? "-" + text : text;
}

// Each row gives the fewest and the most arguments, then the function. Angles are in degrees,
// going into `sin` and `cos` and coming out of `atan2`. `pad` fills up with zeros on the left, so
// "7" with a width of 3 becomes "007".
const std::map<std::string_view, Builtin> kBuiltins = {
    {"floor", {1, 1, [](Args a) -> Value { return std::floor(a[0].number()); }}},
    {"ceil", {1, 1, [](Args a) -> Value { return std::ceil(a[0].number()); }}},
    {"abs", {1, 1, [](Args a) -> Value { return std::abs(a[0].number()); }}},
    {"sqrt", {1, 1, [](Args a) -> Value { return std::sqrt(a[0].number()); }}},
    {"pow", {2, 2, [](Args a) -> Value { return std::pow(a[0].number(), a[1].number()); }}},
    {"sin", {1, 1, [](Args a) -> Value { return std::sin(a[0].number() * kRadiansPerDegree); }}},
    {"cos", {1, 1, [](Args a) -> Value { return std::cos(a[0].number() * kRadiansPerDegree); }}},
    {"atan2",
     {2, 2, [](Args a) -> Value { return std::atan2(a[0].number(), a[1].number()) / kRadiansPerDegree; }}},
    {"min", {1, kAny, [](Args a) { return extreme(a, false); }}},
    {"max", {1, kAny, [](Args a) { return extreme(a, true); }}},
    {"num", {1, 1, [](Args a) -> Value { return a[0].number(); }}},
    {"str", {1, 1, [](Args a) -> Value { return a[0].text(); }}},
    {"pad", {2, 2, [](Args a) -> Value { return fmt::format("{:0>{}}", a[0].text(), a[1].integer()); }}},
    {"round", {1, 2, round}},
    {"rand", {1, kAny, random}},
    {"len", {1, 1, length}},
    {"range", {2, 2, range}},
    {"filter", {3, 3, filter}},
    {"find", {3, 3, find}},
    {"has", {2, 2, has}},
    {"index", {2, 2, indexOf}},
    {"split", {2, 2, split}},
    {"join", {2, 2, join}},
    {"upper", {1, 1, upper}},
    {"commas", {1, 1, commas}},
};

}  // namespace

Value callBuiltin(std::string_view name, const Value::List& arguments, const Scope& scope) {
  // Without sources, or with another number of arguments, `table` goes on to the lookup below and
  // is reported as an unknown function.
  if (name == "table" && arguments.size() == 1 && scope.sources()) {
    return scope.sources()->table(arguments[0].text());
  }
  const auto found = kBuiltins.find(name);
  if (found == kBuiltins.end()) throw Error({}, fmt::format("unknown function '{}'", name));
  const Builtin& builtin = found->second;
  if (arguments.size() < builtin.fewest || arguments.size() > builtin.most) {
    throw Error({}, fmt::format("wrong number of arguments for '{}'", name));
  }
  return builtin.call(arguments);
}

}  // namespace bake
