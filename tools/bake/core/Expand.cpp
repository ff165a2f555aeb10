/*
 * Walks a source value from the top down and returns a new one with its formulas worked out. Texts
 * go to the formula evaluator, while lists and maps expand their children in turn. A child with
 * controls is first turned into one scope for each copy, then expanded without its controls in
 * each of them. Names are added by making a new scope, so they reach what lies below but not the
 * siblings.
 */
#include "bake/core/Expand.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "bake/core/Formula.h"
#include "bake/core/Sources.h"

namespace bake {
namespace {

constexpr double kMostCopies = 100'000;

bool hasControls(const Value& source) {
  return source.isMap() && (source.has("repeat") || source.has("vars") || source.has("when"));
}

Value expandText(const Value& source, const Scope& scope) {
  const std::string_view text = source.text();
  // A text that is already bound keeps its scope, even if the same names mean something else in
  // this one.
  if (source.isBound()) return source;
  // A text without `${` may still be a formula, such as "k + 1". Binding it keeps the names it
  // needs for when it is worked out.
  if (text.find("${") == text.npos) return source.boundTo(scope);
  // The first formula must end at the last letter. In "${a}${b}" it ends at 3 while the last
  // letter is at 7, so that text is filled in piece by piece instead.
  if (text.starts_with("${") && endOfFormula(text, 0) == text.size() - 1) {
    return evaluate(text.substr(2, text.size() - 3), scope, source.where());
  }
  // A name made from what another file gave is told at that file's line, where its author wrote it.
  Where given = source.where();
  const std::string filled = interpolate(text, scope, source.where(), &given);
  return Value(filled, given).boundTo(scope);
}

Value expandList(const Value& source, const Scope& scope) {
  Value::List items;
  for (const Value& item : source.items()) {
    if (!hasControls(item)) {
      items.push_back(expand(item, scope));
      continue;
    }
    // An item with controls may give no items, one or many; a `when` that fails for each copy
    // leaves nothing in the list.
    for (const Scope& copy : copiesOf(item, scope)) items.push_back(expand(withoutControls(item), copy));
  }
  return Value(std::move(items), source.where());
}

Value expandMap(const Value& source, const Scope& scope) {
  Value::Map entries;
  for (const auto& [key, value] : source.entries()) {
    if (!hasControls(value)) {
      entries.push_back({expand(key, scope), expand(value, scope)});
      continue;
    }
    for (const Scope& copy : copiesOf(value, scope)) {
      // The key is expanded in the scope of the copy as well, so "item${k}" can give each copy its
      // own key.
      entries.push_back({expand(key, copy), expand(withoutControls(value), copy)});
    }
  }
  return Value(std::move(entries), source.where());
}

Value::List count(double from, double to, double step, Where where) {
  // The quotient is the number of steps. A step that leads away from `to` makes it negative, as
  // from 5 to 1 by 1, which passes this test and gives an empty list.
  if (step == 0 || (to - from) / step > kMostCopies) throw Error(where, "this range never ends");
  Value::List numbers;
  // Each number is worked out from `k`, so rounding errors do not add up. The 1e-9 lets the end in
  // when the division falls just short: 0.3 / 0.1 gives 2.9999999999999996, which still counts as
  // 3 steps and yields four numbers.
  for (int k = 0; k <= std::floor((to - from) / step + 1e-9); ++k)
    numbers.emplace_back(from + k * step, where);
  return numbers;
}

// An Error from number() means no here, so that lists of plain words can be tested without a
// fault.
bool isNumeric(const Value& value) {
  try {
    return (value.isNumber() || value.isText()) && std::isfinite(value.number());
  } catch (const Error&) {
    return false;
  }
}

// What one name of a `repeat` runs over.
Value::List valuesOf(const Value& source, const Scope& scope) {
  const Value over = expand(source, scope);
  // The source is tested, not the expanded value: a text is a formula for the list itself. If it
  // gives [1, 5], the loop runs over those two items and not over a range.
  if (source.isText()) return over.computed().items();
  if (over.isList()) {
    const Value::List& items = over.items();
    // [1, 4] written as a list runs over 1, 2, 3, 4. One numeric end is enough to make it a range,
    // and the other must then give a number too.
    const bool isRange = items.size() == 2 && (isNumeric(items[0]) || isNumeric(items[1]));
    return isRange ? count(items[0].number(), items[1].number(), 1, over.where()) : items;
  }
  if (over.has("in")) {
    over.checkKeys({"in"});
    return over["in"].computed().items();
  }
  if (over.has("table") && scope.sources()) {
    over.checkKeys({"table"});
    return scope.sources()->table(over["table"].text(), over.where()).items();
  }
  over.checkKeys({"from", "to", "step"});
  return count(over.required("from").number(), over.required("to").number(), over["step"].numberOr(1),
               over.where());
}

std::vector<Scope> repeated(const std::vector<Scope>& outers, const Value::Entry& loop) {
  std::vector<Scope> inners;
  for (const Scope& outer : outers) {
    double index = 0;
    // The values are found anew in each outer scope, so a later loop may use the name of an
    // earlier one. Loops of 2 and 3 values give 6 scopes, with the first loop changing slowest and
    // the second one's index starting again at 0.
    for (const Value& value : valuesOf(loop.value, outer)) {
      inners.push_back(outer.with(loop.key.text(), value).with(loop.key.text() + "_index", index++));
    }
  }
  return inners;
}

bool holds(const Value& condition, const Scope& scope) {
  const Value value = expand(condition, scope);
  // A condition without `${` comes back from expand still unworked, so it is computed here; one
  // with `${` is taken as expand left it.
  const bool isFormula = condition.isText() && condition.text().find("${") == std::string::npos;
  // Going through a formula applies the same rules of truth as `!` does there, and the outer `!`
  // turns the answer back.
  return !evaluate("!it", Scope().with("it", isFormula ? value.computed() : value), condition.where())
              .boolean();
}

}  // namespace

// Controls on `source` itself are treated as ordinary members here. A caller that wants them
// carried out calls copiesOf and withoutControls first, as expandList and expandMap do for their
// children.
Value expand(const Value& source, const Scope& scope) {
  switch (source.kind()) {
    case Value::Kind::Text: return expandText(source, scope);
    case Value::Kind::List: return expandList(source, scope);
    case Value::Kind::Map: return expandMap(source, scope);
    default: return source;
  }
}

std::vector<Scope> copiesOf(const Value& source, const Scope& scope) {
  std::vector<Scope> copies{scope};
  if (!source.isMap()) return copies;
  // The order of the three steps matters: `vars` may use the names of the loops, and `when` may
  // use both. The result is empty if no copy passes `when`.
  for (const Value::Entry& loop : source["repeat"].entries()) copies = repeated(copies, loop);
  for (Scope& copy : copies) copy = withVars(source["vars"], copy);
  if (source.has("when"))
    std::erase_if(copies, [&](const Scope& copy) { return !holds(source["when"], copy); });
  return copies;
}

Value withoutControls(const Value& source) {
  return source.without({"repeat", "vars", "when"});
}

Value asVariable(const Value& value) {
  if (!value.isBound()) return value;
  const std::string& text = value.text();
  const bool usesName = std::ranges::any_of(text, [](unsigned char letter) { return std::isalpha(letter); });
  // A text needs both a letter and one of these signs to be tried as a formula.
  if (!usesName || text.find_first_of("+-*/%<>=!&|?([.") == text.npos) return value;
  try {
    const Value result = value.computed();
    // "red-brown" gets this far too, but stays a text unless it works out to a number or a truth
    // value.
    return result.isNumber() || result.isBool() ? result : value;
  } catch (const Error&) {
    return value;
  }
}

Scope withVars(const Value& vars, Scope scope) {
  for (const auto& [name, value] : vars.entries())
    scope = scope.with(name.text(), asVariable(expand(value, scope)));
  return scope;
}

}  // namespace bake
