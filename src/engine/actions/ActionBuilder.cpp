/*
 * Builds one action out of a stack of open groups, of which the last is the one that add() fills.
 * begin() checks a command against a table of wrappers and pushes a group. done() joins the
 * group's actions, wraps the result by the group's command and then by the easing, and adds it to
 * the group below. The constructors open the first group and done() never pops it, so there is a
 * current group throughout a chain.
 */
#include "engine/actions/ActionBuilder.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include <fmt/core.h>

namespace cca {
namespace {

using Argument = ActionBuilder::Argument;
using Wrapper = std::function<Action(const Action&, const Argument&)>;

std::string capitals(std::string_view name) {
  std::string result;
  // The letters are unsigned because toupper is undefined for negative values other than EOF.
  for (const unsigned char letter : name) result += static_cast<char>(std::toupper(letter));
  return result;
}

Node& liveNode(const engine::Handle<Node>& handle) {
  if (!handle) throw std::invalid_argument("the target is not a node");
  return *handle;
}

Wrapper plain(Action (*member)(const Action&)) {
  return [member](const Action& action, const Argument&) { return member(action); };
}

template <class Number>
Wrapper withNumber(Action (*member)(const Action&, Number), double fallback) {
  return [=](const Action& action, const Argument& argument) {
    // A missing argument, or one that is no number, gives the fallback. For rep the cast to int
    // drops the fraction, so 2.9 repeats twice.
    const double* given = std::get_if<double>(&argument);
    return member(action, static_cast<Number>(given ? *given : fallback));
  };
}

// An argument of another kind throws std::bad_variant_access; a node that is gone throws
// std::invalid_argument.
Action onNode(const Action& action, const Argument& argument) {
  return targeted(action, liveNode(std::get<engine::Handle<Node>>(argument)));
}

// The table is static, so the pointer stays valid after the return.
const Wrapper* findWrapper(const std::string& name) {
  static const std::map<std::string, Wrapper> kWrappers{
      {"REP", withNumber(rep, 1)},
      {"REPEATFOREVER", plain(repeatForever)},
      {"LOOP", plain(loop)},
      {"REVERSE", plain(reverse)},
      {"SPEED", withNumber(speed, 1)},
      {"TARGETED", onNode},
      {"TO", onNode},
      {"BACKIN", plain(backIn)},
      {"BACKOUT", plain(backOut)},
      {"BACKINOUT", plain(backinOut)},
      {"BOUNCE", plain(bounce)},
      {"BOUNCEIN", plain(bounceIn)},
      {"BOUNCEOUT", plain(bounceOut)},
      {"BOUNCEINOUT", plain(bounceInOut)},
      {"ELASTIC", withNumber(elastic, kElasticPeriod)},
      {"ELASTICIN", withNumber(elasticIn, kElasticPeriod)},
      {"ELASTICOUT", withNumber(elasticOut, kElasticPeriod)},
      {"ELASTICINOUT", withNumber(elasticInOut, kElasticPeriod)},
      {"EXPONENTIALIN", plain(exponentialIn)},
      {"EXPONENTIALOUT", plain(exponentialOut)},
      {"EXPONENTIALINOUT", plain(exponentialInOut)},
      {"SINEIN", plain(sineIn)},
      {"SINEOUT", plain(sineOut)},
      {"SINEINOUT", plain(sineInOut)},
      {"IN", withNumber(in, 1)},
      {"OUT", withNumber(out, 1)},
      {"INOUT", withNumber(inOut, 1)},
      {"RATEACTION", withNumber(rateAction, 1)},
  };
  const auto found = kWrappers.find(name);
  return found == kWrappers.end() ? nullptr : &found->second;
}

}  // namespace

ActionBuilder::ActionBuilder(std::string_view command) {
  begin(command);
}

ActionBuilder::ActionBuilder(Node& target, std::string_view command) : target_(target) {
  begin(command);
}

ActionBuilder& ActionBuilder::add(const Action& action) {
  if (action) groups_.back().actions.push_back(action);
  return *this;
}

ActionBuilder& ActionBuilder::moveTo(double seconds, std::optional<float> x, std::optional<float> y) {
  // Read while the chain is built, not when the move begins. Without a target, a coordinate that
  // is left out is 0.
  const Vec2 here = target_ ? target_->position() : Vec2{};
  return add(cca::moveTo(seconds, {x.value_or(here.x), y.value_or(here.y)}));
}

ActionBuilder& ActionBuilder::begin(std::string_view command, Argument argument) {
  std::string name = capitals(command);
  if (name != "SEQ" && name != "SPAWN" && !findWrapper(name)) {
    throw std::invalid_argument(fmt::format("cmd '{}' not found", command.empty() ? "nil" : command));
  }
  groups_.push_back({std::move(name), std::move(argument), {}});
  return *this;
}

ActionBuilder& ActionBuilder::done(std::string_view easing, const Argument& argument) {
  // This refers into groups_, so the closed action must be complete before the pop.
  const Group& group = groups_.back();
  // Every command but SPAWN starts from a sequence: "rep" with 3 around A and B plays A B A B A B.
  Action closed = group.command == "SPAWN" ? spawn(group.actions) : seq(group.actions);
  if (const Wrapper* wrap = findWrapper(group.command)) closed = (*wrap)(closed, group.argument);
  if (const Wrapper* ease = findWrapper(capitals(easing))) closed = (*ease)(closed, argument);
  // The outermost group is its own enclosing group.
  if (groups_.size() > 1) groups_.pop_back();
  return add(closed);
}

ActionBuilder& ActionBuilder::clear() {
  groups_.back().actions.clear();
  return *this;
}

// Replaces only the list of actions; this group's command and argument stay.
ActionBuilder& ActionBuilder::clone(const ActionBuilder& other) {
  groups_.back().actions = other.groups_.back().actions;
  return *this;
}

// done() has just added the closed action at the end of what is now the current group, so back()
// finds it. An outermost group keeps its earlier actions in front of it.
Action ActionBuilder::action() {
  return done().groups_.back().actions.back();
}

Action ActionBuilder::run() {
  return addTo(liveNode(target_));
}

}  // namespace cca
