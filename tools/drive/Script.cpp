/*
 * Runs a script line by line: each line is cut into words, its first word picks a function from a
 * table, and that function takes its arguments from the same cursor and acts on the driver.
 * Whatever the cursor still holds afterwards is an error, so a command must consume all that
 * belongs to it. After each command the stage is also asked for missing resources and broken
 * layouts. Failures are thrown as exceptions from any depth and gain their line number in the
 * outermost loop.
 */
#include "drive/Script.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "drive/Driver.h"
#include "drive/Monkey.h"
#include "drive/NodePath.h"
#include "engine/layout/LayoutData.h"
#include "engine/scene/Stage.h"

namespace drive {
namespace {

constexpr std::string_view kBlanks = " \t\r";
// Low enough that any accepted number fits an int, which the casts of frames and counts below rely
// on.
constexpr double kLargestNumber = 1e8;

std::optional<double> toNumber(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12" is a number, "12px" is not. An empty word fails too, and
  // so do "inf" and "nan", which parse but do not pass the limit below.
  const bool whole = error == std::errc{} && end == word.data() + word.size();
  return whole && std::abs(value) <= kLargestNumber ? std::optional(value) : std::nullopt;
}

/// What is left of a line.
class Words {
public:
  // On a blank line the search gives npos, which plus 1 is 0, and nothing is left. Counting "\r"
  // as a blank lets scripts with Windows line ends work.
  explicit Words(std::string_view line) : rest_(line.substr(0, line.find_last_not_of(kBlanks) + 1)) {
    skipBlanks();
  }

  bool empty() const { return rest_.empty(); }
  std::string_view peek() const { return rest_.substr(0, rest_.find_first_of(kBlanks)); }

  std::string_view word() {
    if (empty()) throw std::runtime_error("an argument is missing");
    const std::string_view taken = peek();
    rest_.remove_prefix(taken.size());
    skipBlanks();
    return taken;
  }

  double number() {
    const std::string_view taken = word();
    if (const auto value = toNumber(taken)) return *value;
    throw std::runtime_error(fmt::format("not a number: {}", taken));
  }

  // Braces evaluate from left to right, so x is read before y; a call with parentheses would not
  // promise that.
  engine::Vec2 point() { return {static_cast<float>(number()), static_cast<float>(number())}; }
  // Takes the remainder with its inner blanks and leaves the cursor empty, so the check for
  // surplus arguments passes.
  std::string_view rest() { return std::exchange(rest_, {}); }

private:
  // With nothing but blanks or nothing at all left, the search gives npos; the minimum keeps the
  // cut within the view.
  void skipBlanks() { rest_.remove_prefix(std::min(rest_.size(), rest_.find_first_not_of(kBlanks))); }

  std::string_view rest_;
};

engine::Vec2 place(Driver& driver, Words& words) {
  // Only peeks, so the word is still there for either branch. "120 80" is a point, "#12" a path; a
  // node whose name reads as a number cannot be reached by that name alone.
  return toNumber(words.peek()) ? words.point() : driver.reach(words.word());
}

engine::Key keyNamed(std::string_view word) {
  std::string name;
  // Unsigned, because toupper is undefined for negative values other than EOF.
  for (const unsigned char letter : word) name += static_cast<char>(std::toupper(letter));
  // Relies on the letter keys having their ASCII capitals as values.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<engine::Key>(name[0]);
  if (name == "ESC" || name == "ESCAPE") return engine::Key::Escape;
  if (name == "ENTER" || name == "RETURN") return engine::Key::Enter;
  if (name == "BACKSPACE") return engine::Key::Backspace;
  throw std::runtime_error(fmt::format("no such key: {}", word));
}

void until(Driver& driver, Words& words) {
  const std::string_view first = words.word();
  // "screen" and "gone" are keywords only when another word follows; alone, as in "until gone",
  // they are the path of a node to wait for.
  if (first == "screen" && !words.empty()) return driver.untilScreen(words.word());
  if (first == "gone" && !words.empty()) return driver.untilGone(words.word());
  driver.untilShown(first);
}

void layout(Driver& driver, Words& words) {
  const std::string_view name = words.word();
  engine::Layout& shown = driver.showLayout(name);
  if (words.empty()) return;

  const auto& clips = driver.stage().assets().layout(name)->clips;
  const std::string_view clipName = words.word();
  const auto clip = clips.find(clipName);
  if (clip == clips.end()) throw std::runtime_error(fmt::format("{} has no clip {}", name, clipName));
  const auto [first, last] = clip->second;
  const auto frame = static_cast<int>(words.number());
  // A frame below the clip's first counts from its start, others are taken as they are, and both
  // stop at the last. In a clip from 40 to 60, 5 shows 45, 50 shows 50 and 90 shows 60.
  shown.animation().showFrame(std::min(frame < first ? first + frame : frame, last));
}

void expect(Driver& driver, Words& words) {
  const std::string_view path = words.word();
  // Blanks inside the text count, those around it do not; with no text given, the node must read
  // as empty.
  const std::string_view wanted = words.rest();
  const std::string found = driver.text(path);
  if (found != wanted)
    throw std::runtime_error(fmt::format(R"({} reads "{}", not "{}")", path, found, wanted));
}

// Prints a parent before its children; the node passed in first is not printed itself.
void printTree(Driver& driver, const engine::Node& parent) {
  for (const auto& child : parent.children()) {
    driver.transcript().print(*child, pathOf(*child));
    printTree(driver, *child);
  }
}

void show(Driver& driver, Words& words) {
  const engine::Node& node = driver.node(words.word());
  driver.transcript().print(node, pathOf(node));
}

using Command = std::function<void(Driver&, Words&)>;

/// For the commands whose first argument is an order or an entry point.
Command named(void (*command)(Driver&, std::string_view name, Words&)) {
  return [command](Driver& driver, Words& words) { command(driver, words.word(), words); };
}

const std::map<std::string_view, Command>& commands() {
  using Name = std::string_view;
  static const std::map<std::string_view, Command> kCommands{
      {"wait", [](Driver& d, Words& w) { d.wait(w.number()); }},
      {"until", until},
      {"tap", [](Driver& d, Words& w) { d.tap(place(d, w)); }},
      {"press", [](Driver& d, Words& w) { d.press(place(d, w)); }},
      {"move", [](Driver& d, Words& w) { d.move(w.point()); }},
      {"release", [](Driver& d, Words&) { d.release(); }},
      {"key", [](Driver& d, Words& w) { d.key(keyNamed(w.word())); }},
      {"type", [](Driver& d, Words& w) { d.type(w.rest()); }},
      {"patch", named([](Driver& d, Name order, Words& w) { d.line().patch(order, w.rest()); })},
      {"always", named([](Driver& d, Name order, Words& w) { d.line().always(order, w.rest()); })},
      {"fail", named([](Driver& d, Name order, Words& w) {
         // Without a count, one failure is asked for.
         d.line().fail(order, w.empty() ? 1 : static_cast<int>(w.number()));
       })},
      {"delay", named([](Driver& d, Name order, Words& w) { d.line().delay(order, w.number()); })},
      {"host", named([](Driver& d, Name entry, Words& w) { d.callHostEntry(entry, std::string(w.rest())); })},
      {"monkey", [](Driver& d, Words& w) { Monkey(d, d.seed()).play(w.number()); }},
      {"layout", layout},
      {"expect", expect},
      {"show", show},
      {"tree", [](Driver& d, Words&) { printTree(d, *d.stage().runningScene()); }},
      {"shot", [](Driver& d, Words& w) { d.shot(w.rest()); }},
  };
  return kCommands;
}

void runLine(Driver& driver, Words words) {
  if (words.empty() || words.peek().starts_with('#')) return;
  const std::string_view name = words.word();
  const auto command = commands().find(name);
  if (command == commands().end()) throw std::runtime_error(fmt::format("no such command: {}", name));
  command->second(driver, words);
  // Known only after the command has run, so its effects have already happened when this throws.
  if (!words.empty()) throw std::runtime_error(fmt::format("too many arguments: {}", words.rest()));

  const auto& missing = driver.stage().assets().missing();
  if (!missing.empty())
    throw std::runtime_error(fmt::format("missing resources: {}", fmt::join(missing, ", ")));
  const auto& broken = driver.stage().brokenLayouts().faults();
  if (!broken.empty()) throw std::runtime_error(*broken.begin());
}

}  // namespace

void runScript(Driver& driver, std::string_view script) {
  // Blank and comment lines are counted too, so the number matches the one an editor shows.
  for (int number = 1; !script.empty(); ++number) {
    const std::string_view line = script.substr(0, script.find('\n'));
    script.remove_prefix(std::min(script.size(), line.size() + 1));
    try {
      runLine(driver, Words(line));
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
    }
  }
}

}  // namespace drive
