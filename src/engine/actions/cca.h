// The shorthand that builds timed actions. Times are in seconds, angles in degrees clockwise, and opacities
// and colour components are fractions of 255.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace cca {

using engine::Action;
using engine::Node;
using engine::Vec2;

// Actions made of others. Each throws std::invalid_argument when it is given no action.
Action seq(std::vector<Action> actions);
Action spawn(std::vector<Action> actions);
Action rep(const Action& action, int times);
Action repeatForever(const Action& action);
Action reverse(const Action& action);
Action speed(const Action& action, double factor);
/// Runs the action on `target`, for as long as that exists, instead of on the node that runs it.
Action targeted(const Action& action, Node& target);

Action delay(double seconds);
/// Both give no action when there is no function.
Action callFunc(std::function<void()> call);
Action callFuncN(std::function<void(Node&)> call);
Action show();
Action hide();
Action toggle();
Action removeSelf();
Action place(Vec2 position);
Action flipX(bool flipped);
Action flipY(bool flipped);

Action moveTo(double seconds, Vec2 position);
Action moveBy(double seconds, Vec2 offset);
Action bezierTo(double seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action bezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action jumpTo(double seconds, Vec2 position, float height, int jumps);
Action jumpBy(double seconds, Vec2 offset, float height, int jumps);
Action splineTo(double seconds, std::vector<Vec2> points, float tension);
Action splineBy(double seconds, std::vector<Vec2> points, float tension);
Action romTo(double seconds, std::vector<Vec2> points);
Action romBy(double seconds, std::vector<Vec2> points);
/// Moves the running node so that `followed` stays in the middle of the screen, showing nothing outside
/// `bounds`.
Action follow(Node& followed, std::optional<engine::Rect> bounds = {});

Action scaleTo(double seconds, float x, float y);
Action scaleBy(double seconds, float x, float y);
/// Takes the shorter way round.
Action rotateTo(double seconds, float x, float y);
Action rotateBy(double seconds, float x, float y);
Action skewTo(double seconds, Vec2 angles);
Action skewBy(double seconds, Vec2 angles);
inline Action scaleTo(double seconds, float factor) {
  return scaleTo(seconds, factor, factor);
}
inline Action scaleBy(double seconds, float factor) {
  return scaleBy(seconds, factor, factor);
}
inline Action rotateTo(double seconds, float angle) {
  return rotateTo(seconds, angle, angle);
}
inline Action rotateBy(double seconds, float angle) {
  return rotateBy(seconds, angle, angle);
}

Action fadeTo(double seconds, float opacity);
inline Action fadeIn(double seconds) {
  return fadeTo(seconds, 1);
}
inline Action fadeOut(double seconds) {
  return fadeTo(seconds, 0);
}
Action tintTo(double seconds, float red, float green, float blue);
Action tintBy(double seconds, float red, float green, float blue);
Action blink(double seconds, int times);
/// Shows the pictures on a sprite one after the other, once.
Action animate(std::vector<std::string> pictures, double secondsEach);
/// These two drive a loading bar.
Action progressTo(double seconds, float percent);
Action progressFromTo(double seconds, float from, float to);

inline Action cb(std::function<void()> call) {
  return callFunc(std::move(call));
}
inline Action ani(std::vector<std::string> pictures, double each) {
  return animate(std::move(pictures), each);
}
inline Action loop(const Action& action) {
  return repeatForever(action);
}
inline Action to(const Action& action, Node& target) {
  return targeted(action, target);
}

// Easings.
inline constexpr double kElasticPeriod = 0.3;
Action backIn(const Action& action);
Action backOut(const Action& action);
Action backinOut(const Action& action);
Action bounceIn(const Action& action);
Action bounceOut(const Action& action);
Action bounceInOut(const Action& action);
Action elasticIn(const Action& action, double period = kElasticPeriod);
Action elasticOut(const Action& action, double period = kElasticPeriod);
Action elasticInOut(const Action& action, double period = kElasticPeriod);
Action exponentialIn(const Action& action);
Action exponentialOut(const Action& action);
Action exponentialInOut(const Action& action);
Action sineIn(const Action& action);
Action sineOut(const Action& action);
Action sineInOut(const Action& action);
Action in(const Action& action, double rate = 1);
Action out(const Action& action, double rate = 1);
Action inOut(const Action& action, double rate = 1);
/// The base forms of three families, which leave the timing as it is.
Action bounce(const Action& action);
Action elastic(const Action& action, double period = kElasticPeriod);
Action rateAction(const Action& action, double rate = 1);

}  // namespace cca
