// A chain that collects actions into nested groups and closes them into one action:
//
//   ActionBuilder(node).add(cca::show()).begin("rep", 3).then(cca::fadeOut, 1).done("sineOut").run();
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/actions/cca.h"
#include "engine/scene/Node.h"

namespace cca {

class ActionBuilder {
public:
  /// What a group's command takes after the action: a count, a factor, an easing's parameter or a node.
  using Argument = std::variant<std::monostate, double, engine::Handle<Node>>;

  /// A command names a member of cca that takes actions, in any case of letters; any other throws.
  explicit ActionBuilder(std::string_view command = "seq");
  explicit ActionBuilder(Node& target, std::string_view command = "seq");

  /// Appends an action to the current group, unless it is no action.
  ActionBuilder& add(const Action& action);
  /// Appends what a member of cca builds.
  template <class Member, class... Args>
  ActionBuilder& then(Member member, Args&&... args) {
    return add(member(std::forward<Args>(args)...));
  }
  /// A coordinate that is left out is the target's present one.
  ActionBuilder& moveTo(double seconds, std::optional<float> x, std::optional<float> y = {});

  ActionBuilder& begin(std::string_view command = "seq", Argument argument = {});
  /// Closes the current group into the enclosing one; an easing that has no such name is ignored.
  ActionBuilder& done(std::string_view easing = {}, const Argument& argument = {});
  ActionBuilder& build(std::string_view easing = {}, const Argument& argument = {}) {
    return done(easing, argument);
  }
  ActionBuilder& clear();
  ActionBuilder& clone(const ActionBuilder& other);

  /// Closes the current group and gives its action.
  Action action();
  /// Lets a builder stand wherever an action is wanted.
  operator Action() { return action(); }
  Action addTo(Node& target) { return action().addTo(target); }
  /// Runs on the builder's own target; throws if that is gone.
  Action run();

private:
  struct Group {
    std::string command;
    Argument argument;
    std::vector<Action> actions;
  };

  engine::Handle<Node> target_;
  std::vector<Group> groups_;
};

inline ActionBuilder builder(std::string_view command = "seq") {
  return ActionBuilder(command);
}
inline ActionBuilder buildAction(Node& node, std::string_view command = "seq") {
  return ActionBuilder(node, command);
}

}  // namespace cca
