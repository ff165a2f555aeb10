/*
 * Walks a recipe and the XML bodies of the painters it names, and writes SVG as it goes. A layer
 * becomes a placed group; its painter's body is run element by element, where some elements steer
 * the run, some lead back to a new layer, and the rest are written out as SVG. Keys are taken out
 * of a record as they are understood, so whatever remains at the end is reported as a mistake.
 * Each use of a painter has its own variables, while the writer and the counters are shared by the
 * whole document.
 */
#include "bake/paint/Composer.h"

#include <optional>

#include <fmt/core.h>

#include "bake/core/Formula.h"
#include "bake/paint/SvgWriter.h"
#include "bake/paint/TextBlock.h"
#include "bake/paint/Typeface.h"
#include "bake/paint/Words.h"

namespace bake::paint {
namespace {

using Content = std::function<void(double width, double height)>;

// The limit counts painters nested within each other, not uses in a row: the 41st level throws.
constexpr int kDeepestCall = 40;

// An error that already says at which line of which painter it arose.
struct PlacedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One use of a painter: its variables, and the layers it was given.
struct Use {
  // Holds a reference to the painter, which must outlive the use.
  const Painter& painter;
  std::string idPrefix;
  Content content;
  // The use's own area, with its corner at 0, 0, because the surrounding group has already moved
  // it into place.
  Box whole;
  Scope scope;

  // Replaces this use's scope only, so what reads an attribute afterwards sees the new variable
  // and other uses do not.
  void set(std::string name, Value value) { scope = scope.with(std::move(name), std::move(value)); }

  // An attribute that is one ${formula} and no more keeps the kind of its result.
  Value read(pugi::xml_attribute attribute) const {
    // "${w}" alone stays a number, whereas "${w} 5" is spelled out as text and then parsed as a
    // whole. An empty result of a lone formula becomes an empty text.
    std::string_view rest = attribute.value();
    std::string text;
    for (size_t start = rest.find("${"); start != rest.npos; start = rest.find("${")) {
      const size_t end = endOfFormula(rest, start);
      if (end == rest.npos) throw PaintError("a '${' is not closed");
      const Value value = evaluate(rest.substr(start + 2, end - start - 2), scope, {});
      if (text.empty() && start == 0 && end + 1 == rest.size()) return value ? value : Value("");
      text.append(rest.substr(0, start)).append(spelled(value));
      rest.remove_prefix(end + 1);
    }
    return Value::parse(text.append(rest), {});
  }

  // Leaves out "if", which children() has already tested and which would otherwise count as an
  // unknown key or end up in the SVG.
  Record attributes(pugi::xml_node node) const {
    Record values;
    for (const pugi::xml_attribute attribute : node.attributes()) {
      if (std::string_view(attribute.name()) != "if") values[attribute.name()] = read(attribute);
    }
    return values;
  }
};

Record recordOf(const Value& map) {
  Record record;
  for (const Value::Entry& entry : map.entries()) record[entry.key.text()] = entry.value;
  return record;
}

// Removes the member it returns. The checks for unknown keys rely on this, so a key that is merely
// looked at would still be reported.
std::optional<Value> take(Record& record, std::string_view name) {
  const auto member = record.find(name);
  if (member == record.end()) return std::nullopt;
  return record.extract(member).mapped();
}

// A list with its sums, such as `10*k`, worked out. Other texts, such as colours, stay as they are.
Value workedOut(const Value& value) {
  if (value.isList()) {
    Value::List items;
    for (const Value& item : value.items()) items.push_back(workedOut(item));
    return items;
  }
  // Whether a text is a sum is found by trying: an Error from number() means that it is not, and
  // the text is kept.
  try {
    return value.isBound() ? Value(value.number()) : value;
  } catch (const Error&) {
    return value;
  }
}

// A parameter whose default is a number takes only numbers. "none" switches any other off.
Value bound(const Value& given, const Value& fallback, std::string_view name) {
  // The order of the tests matters. A numeric default comes first, so "none" does not switch such
  // a parameter off but goes to number(). A parameter called "text" keeps "none" as a word to be
  // shown.
  if (fallback.isNumber()) return given.isNumber() ? given : Value(given.number());
  if (fallback.isBool() && given.isText() && !given.text().empty()) return Value::ofBool(given.boolean());
  if (given.isList()) return workedOut(given);
  const bool isOff = !given || (given.isText() && given.text() == "none" && name != "text");
  return isOff ? Value("") : given;
}

Value need(Record& record, std::string_view name) {
  if (auto value = take(record, name)) return *value;
  throw PaintError(fmt::format("\"{}\" is missing", name));
}

// To be called last, when every known key has been taken.
void expectNoMore(const Record& record) {
  if (!record.empty()) throw PaintError(fmt::format("unknown key \"{}\"", record.begin()->first));
}

double takeNumber(Record& record, std::string_view name, double otherwise) {
  return take(record, name).value_or(otherwise).number();
}

// Starts from the box passed in. A "box" key replaces it and "inset" then shrinks the outcome, so
// both may be given together.
Box takeBox(Record& record, Box box) {
  if (const auto given = take(record, "box")) {
    const Value::List items = words(*given);
    if (items.size() != 4) throw PaintError("a box is x, y, width and height");
    box = {items[0].number(), items[1].number(), items[2].number(), items[3].number()};
  }
  // One number serves both directions, two are x and y. An inset of "10 4" turns 0, 0, 100, 50
  // into 10, 4, 80, 42.
  if (const auto inset = take(record, "inset"); inset && isTrue(*inset)) {
    const double x = words(*inset).front().number(), y = words(*inset).back().number();
    box = {box.x + x, box.y + y, box.width - 2 * x, box.height - 2 * y};
  }
  if (box.width <= 0 || box.height <= 0) throw PaintError("a box needs a width and a height above 0");
  return box;
}

// Gives the share of the free space that lies before the content: 0, 0.5 or 1.
double takeAlignment(Record& record, std::string_view name) {
  const std::string word = take(record, name).value_or(Value("center")).text();
  if (word == "center") return 0.5;
  if (word == "left" || word == "top") return 0;
  if (word == "right" || word == "bottom") return 1;
  throw PaintError(fmt::format("\"{}\" is not an alignment", word));
}

// The attributes of the group that puts a layer in its box.
Record takePlacement(Record& layer, const Box& box) {
  const std::string flip = take(layer, "flip").value_or(Value("")).text();
  if (!flip.empty() && flip != "x" && flip != "y" && flip != "xy") throw PaintError("flip is x, y or xy");
  // SVG applies the list from right to left: the box's middle goes to the origin, is flipped and
  // turned there, and then moves to its final place. For a box of 10, 20, 100, 50 this is
  // translate(60 45) after translate(-50 -25), so the corner 0, 0 lands on 10, 20. Without the
  // detour, turning would swing the layer around its corner.
  const double x = box.width / 2, y = box.height / 2;
  Record group{
      {"transform", fmt::format("translate({} {}) rotate({}) scale({} {}) translate({} {})", box.x + x,
                                box.y + y, takeNumber(layer, "rotate", 0), flip.starts_with('x') ? -1 : 1,
                                flip.ends_with('y') ? -1 : 1, -x, -y)}};
  const double opacity = takeNumber(layer, "opacity", 1);
  if (opacity < 0 || opacity > 1) throw PaintError("a layer's opacity is 0 to 1");
  group["opacity"] = opacity;
  if (const auto blend = take(layer, "blend")) group["style"] = "mix-blend-mode:" + blend->text();
  return group;
}

// Serves one document. layer() and paint() call each other through children() and call(), and all
// of them append to the same writer, so the order of the calls is the order of painting.
class Composer {
public:
  explicit Composer(const Workshop& workshop) : workshop_(workshop), svg_(workshop.palette) {}

  std::string compose(const Record& recipe, double width, double height) {
    layer(recipe, {0, 0, width, height});
    return svg_.document(width, height);
  }

private:
  // Takes the keys by value since they are used up. Keys for placement are removed before the
  // painter sees the rest, so they cannot serve as its parameters here. Nested "layers" replace
  // any content passed in.
  void layer(Record keys, const Box& parent, Content content = {}) {
    const Box box = takeBox(keys, parent);
    // A note is dropped unread; left in, it would count as an unknown key.
    take(keys, "note");
    if (const auto layers = take(keys, "layers")) {
      // The items are copied into the function, because `keys` is moved away before it runs.
      content = [this, items = layers->items()](double width, double height) {
        for (const Value& item : items) layer(recordOf(item), {0, 0, width, height});
      };
    }
    svg_.open("g", takePlacement(keys, box));
    if (const auto name = take(keys, "paint")) {
      paint(name->text(), std::move(keys), box, content);
    } else {
      if (!content) throw PaintError("a picture needs \"paint\" or \"layers\"");
      expectNoMore(keys);
      content(box.width, box.height);
    }
    svg_.close("g");
  }

  void paint(const std::string& name, Record arguments, const Box& box, const Content& content) {
    const auto found = workshop_.painters.find(name);
    if (found == workshop_.painters.end()) throw PaintError(fmt::format("there is no painter \"{}\"", name));
    if (++depth_ > kDeepestCall)
      throw PaintError(fmt::format("the painter \"{}\" calls itself without end", name));
    const Painter& painter = found->second;
    // The scope starts from the workshop's, not from the caller's, so a painter sees its caller's
    // values only as parameters. The numbered prefix, such as "p3-", keeps the ids of two uses of
    // one painter apart.
    Use use{painter, fmt::format("p{}-", ++uses_), content, {0, 0, box.width, box.height}, workshop_.scope};
    use.set("w", box.width);
    use.set("h", box.height);
    std::string known;
    // Parameters are settled in the order written, after w and h, so a default may refer to those
    // and to earlier parameters. The default is read even when a value is given, because its kind
    // decides how that value is taken.
    for (const pugi::xml_attribute parameter : painter.parameters().attributes()) {
      const auto given = take(arguments, parameter.name());
      const Value fallback = use.read(parameter);
      use.set(parameter.name(), given ? bound(*given, fallback, parameter.name()) : fallback);
      known.append(" ").append(parameter.name());
    }
    if (!arguments.empty()) {
      throw PaintError(fmt::format("the painter \"{}\" has no parameter \"{}\" (it has:{})", name,
                                   arguments.begin()->first, known));
    }
    children(painter.body(), use);
    // Content that the painter does not place itself goes on top of its finished body.
    if (content && !painter.placesContent()) content(box.width, box.height);
    --depth_;
  }

  void children(pugi::xml_node parent, Use& use) {
    // Each call has its own flag, so chains inside nested elements do not disturb the outer one.
    bool settled = false;  // Whether a branch of the current if-else chain has been taken.
    for (const pugi::xml_node node : parent.children()) {
      if (node.type() != pugi::node_element) continue;
      if (std::string_view(node.name()) == "else" && settled) continue;
      try {
        const pugi::xml_attribute condition = node.attribute("if");
        // An element other than "else" starts a new chain here. With conditions false, true and
        // then a bare else, the flag goes false, true, and the last is skipped. An element without
        // a condition counts as taken.
        settled = !condition || isTrue(evaluate(condition.value(), use.scope, {}));
        if (settled) element(node, use);
      } catch (const SourceError&) {
        throw;
      } catch (const Error& error) {
        // The innermost call adds the place. PlacedError is not an Error, so the outer calls let
        // it through without adding theirs.
        throw PlacedError(fmt::format("{} (in {})", error.what(), use.painter.place(node).describe()));
      }
    }
  }

  void element(pugi::xml_node node, Use& use) {
    const std::string_view tag = node.name();
    // Already read by paint().
    if (tag == "params") return;
    if (tag == "let") return assign(node, use);
    if (tag == "for") return loop(node, use);
    // Neither makes a scope of its own: a variable set inside keeps its value for the rest of the
    // use.
    if (tag == "else" || tag == "group") return children(node, use);
    if (tag == "paint") return call(node, use);
    if (tag == "content") return placeContent(node, use);
    if (tag == "outlines") return outlines(node, use);
    plain(node, use);
  }

  static void assign(pugi::xml_node node, Use& use) {
    for (const pugi::xml_attribute variable : node.attributes()) {
      if (std::string_view(variable.name()) == "if") continue;
      // Set one by one, so a later attribute may use an earlier one of the same element.
      use.set(variable.name(), use.read(variable));
    }
  }

  void loop(pugi::xml_node node, Use& use) {
    Record keys = use.attributes(node);
    const std::string name = need(keys, "each").text();
    const auto index = take(keys, "index");
    Value::List items;
    // With "in", the keys "from" and "to" stay in the record and are reported as unknown.
    if (const auto list = take(keys, "in")) {
      items = words(*list);
    } else {
      // Both ends are included: 0 to 3 gives four turns, 0.5 to 3 gives 0.5, 1.5 and 2.5, and an
      // end below the start gives none. Adding a whole step to the start keeps rounding errors
      // from piling up.
      const double first = takeNumber(keys, "from", 0), last = need(keys, "to").number();
      for (int step = 0; first + step <= last; ++step) items.emplace_back(first + step);
    }
    expectNoMore(keys);
    for (std::size_t step = 0; step < items.size(); ++step) {
      use.set(name, items[step]);
      // Counts from 0 whatever the items are. This and the item's variable keep their last values
      // after the loop.
      if (index) use.set(index->text(), double(step));
      children(node, use);
    }
  }

  void call(pugi::xml_node node, Use& use) {
    Record keys = use.attributes(node);
    if (const auto name = take(keys, "with")) keys["paint"] = *name;
    // Entries of "params" win over attributes of the same name, and even over the painter named by
    // "with".
    if (const auto more = take(keys, "params")) {
      for (const Value::Entry& entry : more->entries()) keys[entry.key.text()] = entry.value;
    }
    Content content;
    // The children run with the caller's variables, not those of the painter called, and they keep
    // the caller's coordinates whatever size they are given. Holding `use` by reference is sound
    // because the content is run before layer() returns.
    if (node.first_child()) content = [this, node, &use](double, double) { children(node, use); };
    layer(std::move(keys), use.whole, content);
  }

  void placeContent(pugi::xml_node node, Use& use) {
    // Without content the element is skipped and its attributes are not even read.
    if (use.content) layer(use.attributes(node), use.whole, use.content);
  }

  // Defines the text's shapes under its id, and a variable of that name with its measures.
  void outlines(pugi::xml_node node, Use& use) {
    Record keys = use.attributes(node);
    const std::string id = need(keys, "id").text();
    const TextBlock text =
        setText({.text = need(keys, "text").text(),
                 .typeface = workshop_.palette.entry("faces", need(keys, "face").text()).text(),
                 .box = takeBox(keys, use.whole),
                 .largestSize = takeNumber(keys, "fontSize", 0),
                 .shrink = isTrue(take(keys, "shrink").value_or(1.0)),
                 .wrap = isTrue(take(keys, "wrap").value_or(0.0)),
                 .alignX = takeAlignment(keys, "align"),
                 .alignY = takeAlignment(keys, "valign"),
                 .arch = takeNumber(keys, "arch", 0),
                 .slant = takeNumber(keys, "slant", 0),
                 .narrowest = takeNumber(keys, "narrowest", 1),
                 .spacing = takeNumber(keys, "spacing", 0),
                 .leading = takeNumber(keys, "leading", 1.2),
                 .margin = takeNumber(keys, "margin", 0)});
    expectNoMore(keys);
    // The shapes get the prefixed id, while the variable below has the plain one, since it lives
    // in this use alone.
    svg_.outlines(text, use.idPrefix + id);
    use.set(id, Value::Map{{Value("size"), text.size},
                           {Value("em"), Typeface::kOutlineUnits},
                           {Value("cap"), text.capHeight * Typeface::kOutlineUnits},
                           {Value("x"), text.bounds.x},
                           {Value("y"), text.bounds.y},
                           {Value("width"), text.bounds.width},
                           {Value("height"), text.bounds.height}});
  }

  void plain(pugi::xml_node node, Use& use) {
    Record attributes = use.attributes(node);
    // Taken out before the element is opened, because it is written as gradient stops inside it
    // and not as an attribute.
    const auto ramp = take(attributes, "ramp");
    if (attributes.contains("box") || attributes.contains("inset")) {
      const Box box = takeBox(attributes, use.whole);
      // insert() leaves existing keys alone, so an explicit x or width wins over the box.
      attributes.insert({{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}});
    }
    svg_.open(node.name(), attributes, use.idPrefix);
    if (ramp) svg_.stops(ramp->text());
    children(node, use);
    svg_.close(node.name());
  }

  const Workshop& workshop_;
  SvgWriter svg_;
  int uses_ = 0;
  int depth_ = 0;
};

}  // namespace

// A new Composer each time restarts the id numbers, so a picture's text does not depend on what
// was composed before it.
std::string composeSvg(const Workshop& workshop, const Value& layer, double width, double height) {
  return Composer(workshop).compose(recordOf(layer), width, height);
}

}  // namespace bake::paint
