/*
 * Works out formulas such as "k * 2 + 1" and fills them into texts. Reader computes while it
 * reads: choice calls either, which calls both, and so on through comparison, sum, product, unary
 * and path to atom, each binding tighter than the one before and all taking from the front of
 * `rest_`. evaluate runs a Reader over one formula and gives its faults a place. interpolate finds
 * each `${...}` in a text with endOfFormula and puts the result of evaluate in its stead.
 */
#include "bake/core/Formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/core.h>

#include "bake/core/Builtins.h"

namespace bake {
namespace {

bool isDigit(char letter) {
  return letter >= '0' && letter <= '9';
}

bool isNameLetter(char letter) {
  return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
}

// A name may stand for a text that is itself a formula, as in `width: 3 + k`.
Value settled(const Value& value) {
  if (!value.isBound()) return value;
  try {
    return value.number();
  } catch (const Error&) {
    return value;
  }
}

Value add(const Value& left, const Value& right) {
  // A list on the left joins two lists: [1, 2] + [3] gives 1, 2, 3.
  if (left.isList()) {
    Value::List items = left.items();
    items.insert(items.end(), right.items().begin(), right.items().end());
    return items;
  }
  const Value a = settled(left);
  const Value b = settled(right);
  // One side that stays a text is enough to join both as texts, so 'a' + 1 gives "a1".
  if (a.isText() || b.isText()) return left.text() + right.text();
  return a.number() + b.number();
}

bool equal(const Value& left, const Value& right) {
  // Next to a number, a name that stands for `3 + k` is worked out first, so it equals 5 when k is
  // 2. Two texts are compared as they are written.
  return left.isNumber() || right.isNumber() ? settled(left) == settled(right) : left == right;
}

Value arithmetic(std::string_view sign, double left, double right) {
  if (sign == "<=") return Value::ofBool(left <= right);
  if (sign == ">=") return Value::ofBool(left >= right);
  if (sign == "<") return Value::ofBool(left < right);
  if (sign == ">") return Value::ofBool(left > right);
  if (sign == "-") return left - right;
  if (sign == "*") return left * right;
  // Just `/` and `%` get this far, so zero on the right is refused for both.
  if (right == 0) throw Error({}, "division by zero");
  // The remainder takes the sign of the divisor, unlike that of fmod: -1 % 4 is -1 - 4 *
  // floor(-0.25), which is 3.
  return sign == "/" ? left / right : left - right * std::floor(left / right);
}

Value element(const Value& whole, const Value& index) {
  if (whole.isMap()) return whole[index.text()];
  const int size = int(whole.isText() ? whole.text().size() : whole.items().size());
  // A negative index counts from the end: with 5 items -1 becomes 4 and -5 becomes 0, while -6 is
  // outside. In a text the positions are bytes.
  const int at = index.integer() < 0 ? size + index.integer() : index.integer();
  if (at < 0 || at >= size)
    throw Error({}, fmt::format("index {} is outside a list of {}", index.integer(), size));
  return whole.isText() ? Value(whole.text().substr(at, 1)) : whole.items()[at];
}

// Works a formula out while reading it. The branch that is not taken is read without being worked out.
class Reader {
public:
  Reader(std::string_view formula, const Scope& scope) : rest_(formula), scope_(scope) {}

  Value whole() {
    Value result = choice();
    // Whatever is left after a complete formula is a fault, such as the second number in "1 2".
    if (peek()) unexpected();
    // Catches what arithmetic lets through, such as the root of -1 or a power too large for a
    // double.
    if (result.isNumber() && !std::isfinite(result.number())) throw Error({}, "the result is not a number");
    return result;
  }

private:
  Value choice() {
    Value condition = either();
    if (!take("?")) return condition;
    const bool holds = isTrue(condition);
    // Both branches have to be read to get past them, but the one not wanted is read with `live_`
    // off. Each is a choice of its own, so a ? b : c ? d : e groups as a ? b : (c ? d : e).
    const Value first = onlyIf(holds, &Reader::choice);
    expect(":");
    const Value second = onlyIf(!holds, &Reader::choice);
    return holds ? first : second;
  }

  Value either() {
    Value left = both();
    while (take("||") || takeWord("or")) {
      // Once the left side is true the right one is just read, so n == 0 || 1 / n > 2 does not
      // divide by zero.
      const Value right = onlyIf(!isTrue(left), &Reader::both);
      // `||` gives the deciding operand itself, so name || 'none' falls back to 'none' when the
      // name is an empty text. `&&` gives a truth value instead.
      if (!isTrue(left)) left = right;
    }
    return left;
  }

  Value both() {
    Value left = comparison();
    while (take("&&") || takeWord("and")) {
      const Value right = onlyIf(isTrue(left), &Reader::comparison);
      left = Value::ofBool(isTrue(left) && isTrue(right));
    }
    return left;
  }

  // The longer signs must come before the shorter ones, or "<" would match the start of "<=" and
  // leave "=" behind.
  Value comparison() { return chain({"==", "!=", "<=", ">=", "<", ">"}, &Reader::sum); }
  Value sum() { return chain({"+", "-"}, &Reader::product); }
  Value product() { return chain({"*", "/", "%"}, &Reader::unary); }

  // Works from left to right, so 10 - 3 - 2 is 7 - 2, which gives 5.
  Value chain(std::initializer_list<std::string_view> signs, Value (Reader::*operand)()) {
    Value left = (this->*operand)();
    while (true) {
      const auto sign = std::ranges::find_if(signs, [this](std::string_view each) { return take(each); });
      if (sign == signs.end()) return left;
      const Value right = (this->*operand)();
      // In a branch that is not taken names come back as null, so the sign must not be applied to
      // them.
      if (live_) left = apply(*sign, left, right);
    }
  }

  static Value apply(std::string_view sign, const Value& left, const Value& right) {
    if (sign == "+") return add(left, right);
    if (sign == "==" || sign == "!=") return Value::ofBool(equal(left, right) == (sign == "=="));
    return arithmetic(sign, left.number(), right.number());
  }

  Value unary() {
    // The operand is again a unary, so signs may be stacked, as in !!a. It ends before any
    // comparison: !a == b means (!a) == b.
    if (take("!") || takeWord("not")) return Value::ofBool(!isTrue(unary()));
    if (!take("-")) return path();
    const Value operand = unary();
    return live_ ? Value(-operand.number()) : Value();
  }

  Value path() {
    Value value = atom();
    // Each turn applies one suffix to the value so far: rows[0].name takes the first row and then
    // its member.
    while (true) {
      if (take(".")) {
        const std::string_view member = name();
        if (live_) value = Value(value[member]);
      } else if (take("[")) {
        const Value index = choice();
        expect("]");
        if (live_) value = element(value, index);
      } else {
        return value;
      }
    }
  }

  Value atom() {
    const char next = peek();
    // A '.' at the start of a value begins a number such as .5; after a value, path has already
    // taken it as a member.
    if (isDigit(next) || next == '.') return number();
    if (next == '\'' || next == '"') return quoted();
    if (take("[")) return listUpTo("]");
    if (!take("(")) return named();
    Value inner = choice();
    expect(")");
    return inner;
  }

  Value number() {
    double value = 0;
    // Reads as much as forms a number, whatever the locale, and leaves the rest: "12px" leaves
    // "px".
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    if (error != std::errc()) unexpected();
    rest_.remove_prefix(end - rest_.data());
    return value;
  }

  Value quoted() {
    // The next quote of the same kind ends the text. There are no escapes, but the other kind of
    // quote may stand inside.
    const size_t end = rest_.find(rest_.front(), 1);
    if (end == rest_.npos) throw Error({}, "a quote is not closed");
    std::string text(rest_.substr(1, end - 1));
    rest_.remove_prefix(end + 1);
    return text;
  }

  Value named() {
    const std::string_view word = name();
    // This test comes first, so a word before "(" is a function even if a value has the same name.
    if (take("(")) return call(word, listUpTo(")"));
    if (word == "true" || word == "false") return Value::ofBool(word == "true");
    // In a branch that is not taken a name need not exist, as it is not looked up.
    if (word == "null" || !live_) return {};
    if (const Value* value = scope_.find(word)) return *value;
    throw Error({}, fmt::format("unknown name '{}'", word));
  }

  Value call(std::string_view function, const Value::List& arguments) const {
    if (!live_) return {};
    // Functions of the scope come first, so one named like a builtin takes its place.
    if (const Function* own = scope_.findFunction(function)) return (*own)(arguments);
    return callBuiltin(function, arguments, scope_);
  }

  Value::List listUpTo(std::string_view close) {
    Value::List items;
    // An empty list is allowed, but a comma must be followed by another item. If the text runs
    // out, expect or the reading of an item throws, which ends the loop.
    while (!take(close)) {
      if (!items.empty()) expect(",");
      items.push_back(choice());
    }
    return items;
  }

  std::string_view name() {
    if (!isNameLetter(peek())) unexpected();
    const std::string_view word =
        rest_.substr(0, std::ranges::find_if_not(rest_, isNameLetter) - rest_.begin());
    rest_.remove_prefix(word.size());
    return word;
  }

  Value onlyIf(bool wanted, Value (Reader::*read)()) {
    // The old state is part of the new one, so a wanted branch inside an unwanted one stays off.
    const bool wasLive = std::exchange(live_, live_ && wanted);
    Value value = (this->*read)();
    live_ = wasLive;
    return value;
  }

  // Drops white space before looking, so callers find the next sign at the front of `rest_`. The
  // end is told as '\0'.
  char peek() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size()));
    return rest_.empty() ? '\0' : rest_.front();
  }

  bool take(std::string_view sign) {
    if (!peek() || !rest_.starts_with(sign)) return false;
    rest_.remove_prefix(sign.size());
    return true;
  }

  // Painters are XML, where "&&" is awkward to write.
  bool takeWord(std::string_view word) {
    // The letter after the word must not belong to a name, or `or` would be taken from `order`.
    // peek has to run first, since leading spaces would shift the letter that is tested.
    return peek() && (rest_.size() <= word.size() || !isNameLetter(rest_[word.size()])) && take(word);
  }

  void expect(std::string_view sign) {
    if (!take(sign)) throw Error({}, fmt::format("expected '{}'", sign));
  }

  [[noreturn]] void unexpected() const {
    throw Error({}, rest_.empty() ? "unexpected end" : fmt::format("unexpected '{}'", rest_));
  }

  // What is still to be read. It is a view into the formula, so both the formula and the scope
  // must outlive the Reader.
  std::string_view rest_;
  const Scope& scope_;
  // Off while a branch that is not taken is read: names are then not looked up and functions not
  // called, but mistakes in the writing are still faults.
  bool live_ = true;
};

}  // namespace

bool isTrue(const Value& value) {
  if (value.isBool()) return value.boolean();
  if (value.isNumber()) return value.number() != 0;
  if (value.isText()) return !value.text().empty();
  // A map is true even when it is empty, a list when it has an item. By the line above, the texts
  // '0' and 'false' are true.
  return value.isMap() || !value.items().empty();
}

Value evaluate(std::string_view formula, const Scope& scope, Where where) {
  try {
    const Value result = Reader(formula, scope).whole();
    // A value that already has a place keeps it, so later faults point to where it was written; a
    // newly made one gets the formula's.
    return result.where().file.empty() ? result.placedAt(where) : result;
  } catch (const SourceError&) {
    // This handler must stand before the one for Error, its base class, which would otherwise
    // catch it and move it to this formula's place.
    throw;
  } catch (const Error& error) {
    // The formula's place is preferred. The fault's own place, if it has a different one, is added
    // at the end as "(from ...)".
    const Where place = where.file.empty() ? error.where : where;
    const bool elsewhere = !error.where.file.empty() && error.where != place;
    // A long formula, such as a painter's table of signs, would bury the fault.
    constexpr std::size_t kLongest = 80;
    // A cut at 80 bytes may fall inside a letter. The loop steps back over UTF-8 continuation
    // bytes, so that the shown part ends with a whole one.
    std::size_t cut = std::min(formula.size(), kLongest);
    while (cut < formula.size() && (static_cast<unsigned char>(formula[cut]) & 0xc0) == 0x80) --cut;
    const std::string shown = fmt::format("{}{}", formula.substr(0, cut), cut < formula.size() ? "…" : "");
    throw Error(place, fmt::format("{} in '{}'{}", error.what(), shown,
                                   elsewhere ? fmt::format(" (from {})", error.where.describe()) : ""));
  }
}

// `start` is the position of the "$". Braces in quotes are passed over: in ${'}'} the one at 3 is
// skipped and 5 is returned.
size_t endOfFormula(std::string_view text, size_t start) {
  for (size_t at = start + 2; at < text.size(); ++at) {
    if (text[at] == '}') return at;
    if (text[at] == '\'' || text[at] == '"') at = text.find(text[at], at + 1);
    // Must leave before `++at`, which would turn npos into 0 and start again from the front.
    if (at == text.npos) break;
  }
  return text.npos;
}

std::string interpolate(std::string_view text, const Scope& scope, Where where, Where* given) {
  std::string filled;
  // `text` loses its front at each turn while `where.line` moves on by the line breaks passed,
  // first those before the formula and then those in it. A fault in a later formula is thus told
  // at its own line.
  for (size_t start = text.find("${"); start != text.npos; start = text.find("${")) {
    where.line += int(std::ranges::count(text.substr(0, start), '\n'));
    const size_t end = endOfFormula(text, start);
    if (end == text.npos) throw Error(where, "a '${' is not closed");
    const std::string_view formula = text.substr(start + 2, end - start - 2);
    const Value result = evaluate(formula, scope, where);
    if (!result || result.isList() || result.isMap()) {
      throw Error(where, fmt::format("'{}' is neither a text nor a number", formula));
    }
    // With several results from other files, the last one's place remains; with none, `given` is
    // left as it was.
    if (given && !result.where().file.empty() && result.where().file != where.file) *given = result.where();
    filled.append(text.substr(0, start)).append(result.text());
    where.line += int(std::ranges::count(formula, '\n'));
    text.remove_prefix(end + 1);
  }
  return filled.append(text);
}

}  // namespace bake
