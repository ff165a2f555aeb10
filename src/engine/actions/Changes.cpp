// The actions that change a node: at once, or by degrees.
#include <algorithm>
#include <cmath>

#include "engine/actions/cca.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/LoadingBar.h"

namespace cca {
namespace {

using engine::lerp;
using engine::Moment;

/// Shows the state at a share of the way, which is exactly 1 at the end.
using Pose = std::function<void(float share)>;

// The pose is made when the action's turn has come and is kept for that one running. Of 2 seconds,
// time 0.5 gives share 0.25; a tween of no seconds goes straight to share 1 instead of dividing by
// zero.
Action tween(double seconds, std::function<Pose(Node&)> begin) {
  return {seconds, [seconds, begin = std::move(begin)](Node& node) {
            return [seconds, pose = begin(node)](const Moment& moment) {
              pose(seconds > 0 ? static_cast<float>(moment.time / seconds) : 1);
            };
          }};
}

/// Takes a property of two components from where it is to `goal(where it is)`.
Action tweenPair(double seconds, Vec2 (Node::*get)() const, void (Node::*set)(Vec2),
                 const std::function<Vec2(Vec2)>& goal) {
  return tween(seconds, [=](Node& node) {
    const Vec2 from = (node.*get)();
    // The goal is worked out once, from the value at the start. Share 1 sets it directly, since
    // lerp may round.
    return [&node, set, from, to = goal(from)](float share) {
      (node.*set)(share == 1 ? to : lerp(from, to, share));
    };
  });
}

/// Moves along `path(start, share)`. Whatever else moves the node meanwhile is added, so moves combine.
Action travel(double seconds, std::function<Vec2(Vec2 start, float share)> path) {
  return tween(seconds, [path = std::move(path)](Node& node) {
    return
        [&node, path, start = node.position(), last = node.position(), drift = Vec2()](float share) mutable {
          // A move made by something else shows as a difference from last. If the path was at 5
          // and the node has since been pushed to 8, drift becomes 3, and a path now at 6 puts the
          // node at 9.
          drift += node.position() - last;
          // This includes the drift, or the same push would be counted again at the next step.
          last = path(start, share) + drift;
          node.setPosition(last);
        };
  });
}

Vec2 bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  // The four weights add up to 1. At t 0 and 1 they leave just a and d; halfway they are 1/8, 3/8,
  // 3/8 and 1/8.
  const float u = 1 - t;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

Vec2 jump(float height, int jumps, float share) {
  // Each jump is a parabola that is 0 at both ends and reaches the height in the middle. With 2
  // jumps, share 0.25 gives within 0.5 and the full height; share 1 gives within 0, so the node
  // has landed.
  const float within = std::fmod(share * static_cast<float>(jumps), 1.f);
  return {0, height * 4 * within * (1 - within)};
}

Vec2 spline(const std::vector<Vec2>& points, float tension, float share) {
  if (points.empty()) return {};
  const int last = static_cast<int>(points.size()) - 1;
  // Beyond either end the end point stands in for the missing neighbour, so the outer stretches
  // need no case of their own and share 1 gives the last point.
  const auto at = [&](int i) { return points[std::clamp(i, 0, last)]; };
  const float place = std::clamp(share, 0.f, 1.f) * static_cast<float>(last);
  // Every stretch takes an equal share of the time, whatever its length: with 4 points, share 0.5
  // is place 1.5, halfway between points 1 and 2.
  const int i = static_cast<int>(place);
  // Tension 0 gives a sixth, which is the Catmull-Rom curve; tension 1 gives 0, which makes the
  // stretches straight.
  const float pull = (1 - tension) / 6;
  return bezier(at(i), at(i) + (at(i + 1) - at(i - 1)) * pull, at(i + 1) - (at(i + 2) - at(i)) * pull,
                at(i + 1), place - static_cast<float>(i));
}

// An easing can carry the share outside 0 to 1, and converting a float that doesn't fit to a byte
// is undefined, hence the clamp. Fractions are cut off: halfway from 255 to 0 is 127.
std::uint8_t mixByte(int from, float to, float share) {
  return static_cast<std::uint8_t>(std::clamp(std::lerp(static_cast<float>(from), to, share), 0.f, 255.f));
}

/// `kept` is 1 when the components are offsets from the present tint, else 0.
Action tint(double seconds, float kept, float red, float green, float blue) {
  return tween(seconds, [=](Node& node) {
    return [=, &node, from = node.tint()](float share) {
      const auto mix = [&](int start, float goal) {
        // From a start of 100 with goal 0.5, kept 0 leads to 127.5 and kept 1 to 227.5.
        return mixByte(start, kept * start + goal * 255, share);
      };
      node.setTint({mix(from.r, red), mix(from.g, green), mix(from.b, blue)});
    };
  });
}

Action progress(double seconds, std::optional<float> from, float to) {
  return tween(seconds, [=](Node& node) {
    // Throws std::bad_cast, when the action begins, on a node that is no loading bar.
    auto& bar = dynamic_cast<engine::LoadingBar&>(node);
    return [&bar, to, start = from.value_or(bar.percent())](float share) {
      bar.setPercent(std::lerp(start, to, share));
    };
  });
}

}  // namespace

Action delay(double seconds) {
  return {seconds, [](Node&) { return [](const Moment&) {}; }};
}

Action callFuncN(std::function<void(Node&)> call) {
  if (!call) return {};
  // Every running shares the one function, so that a function with state can count its calls.
  return {0, [call = std::make_shared<std::function<void(Node&)>>(std::move(call))](Node& node) {
            // The flag belongs to one running, in which several seeks still make one call. A
            // repeat begins a new running and so calls again.
            return [call, &node, called = false](const Moment& moment) mutable {
              if (std::exchange(called, true)) return;
              node.stage().scheduler().callLate(moment.late, [&] { (*call)(node); });
            };
          }};
}

Action callFunc(std::function<void()> call) {
  if (!call) return {};
  return callFuncN([call = std::move(call)](Node&) { call(); });
}

Action show() {
  return callFuncN(&Node::show);
}

Action hide() {
  return callFuncN(&Node::hide);
}

Action toggle() {
  return callFuncN([](Node& node) { node.setVisible(!node.isVisible()); });
}

// Once the node is off the stage Moment::goesOn() is false, so a sequence doesn't go on to the
// parts after this one.
Action removeSelf() {
  return callFuncN(&Node::removeFromParent);
}

Action place(Vec2 position) {
  return callFuncN([position](Node& node) { node.setPosition(position); });
}

// On a node that is no sprite the call throws std::bad_cast.
Action flipX(bool flipped) {
  return callFuncN([flipped](Node& node) { dynamic_cast<engine::Sprite&>(node).setFlipX(flipped); });
}

Action flipY(bool flipped) {
  return callFuncN([flipped](Node& node) { dynamic_cast<engine::Sprite&>(node).setFlipY(flipped); });
}

Action moveTo(double seconds, Vec2 position) {
  return travel(
      seconds, [=](Vec2 start, float share) { return share == 1 ? position : lerp(start, position, share); });
}

Action moveBy(double seconds, Vec2 offset) {
  return travel(seconds, [=](Vec2 start, float share) { return start + offset * share; });
}

Action bezierTo(double seconds, Vec2 control1, Vec2 control2, Vec2 end) {
  return travel(seconds,
                [=](Vec2 start, float share) { return bezier(start, control1, control2, end, share); });
}

Action bezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end) {
  // The control points and the end are offsets: the curve is worked out from (0, 0) and then
  // shifted to the start.
  return travel(seconds,
                [=](Vec2 start, float share) { return start + bezier({}, control1, control2, end, share); });
}

Action jumpTo(double seconds, Vec2 position, float height, int jumps) {
  return travel(seconds, [=](Vec2 start, float share) {
    return lerp(start, position, share) + jump(height, jumps, share);
  });
}

Action jumpBy(double seconds, Vec2 offset, float height, int jumps) {
  return travel(seconds,
                [=](Vec2 start, float share) { return start + offset * share + jump(height, jumps, share); });
}

Action splineTo(double seconds, std::vector<Vec2> points, float tension) {
  // The starting position plays no part, so the node leaps to the first point at share 0.
  return travel(seconds, [points = std::move(points), tension](Vec2, float share) {
    return spline(points, tension, share);
  });
}

Action splineBy(double seconds, std::vector<Vec2> points, float tension) {
  return travel(seconds, [points = std::move(points), tension](Vec2 start, float share) {
    return start + spline(points, tension, share);
  });
}

Action romTo(double seconds, std::vector<Vec2> points) {
  return splineTo(seconds, std::move(points), 0);
}

Action romBy(double seconds, std::vector<Vec2> points) {
  return splineBy(seconds, std::move(points), 0);
}

Action follow(Node& followed, std::optional<engine::Rect> bounds) {
  // The call takes no time, so the repeat makes it once a frame.
  return repeatForever(callFuncN([handle = engine::Handle<Node>(followed), bounds](Node& node) {
    if (!handle) return;
    Vec2 corner = handle->position() - engine::kDesignSize.center();
    if (bounds) {
      // On a screen 100 wide, a followed node at x 80 puts the left edge at 30, and bounds that
      // end at 120 hold it back to 20. The std::max comes last, so bounds narrower than the screen
      // are aligned at their own x.
      corner.x = std::max(bounds->x, std::min(corner.x, bounds->right() - engine::kDesignSize.width));
      corner.y = std::max(bounds->y, std::min(corner.y, bounds->top() - engine::kDesignSize.height));
    }
    node.setPosition(-corner);
  }));
}

Action scaleTo(double seconds, float x, float y) {
  return tweenPair(seconds, &Node::scale, &Node::setScale, [=](Vec2) { return Vec2{x, y}; });
}

Action scaleBy(double seconds, float x, float y) {
  return tweenPair(seconds, &Node::scale, &Node::setScale, [=](Vec2 from) { return from * Vec2{x, y}; });
}

Action rotateTo(double seconds, float x, float y) {
  return tweenPair(seconds, &Node::rotation, &Node::setRotation, [=](Vec2 from) {
    // The turn is at most 180 degrees either way: from 350 to 10 the difference of -340 becomes 20
    // and the goal 370, so angles can leave the range 0 to 360.
    return from + Vec2{std::remainder(x - from.x, 360.f), std::remainder(y - from.y, 360.f)};
  });
}

Action rotateBy(double seconds, float x, float y) {
  return tweenPair(seconds, &Node::rotation, &Node::setRotation, [=](Vec2 from) {
    return from + Vec2{x, y};
  });
}

Action skewTo(double seconds, Vec2 angles) {
  return tweenPair(seconds, &Node::skew, &Node::setSkew, [=](Vec2) { return angles; });
}

Action skewBy(double seconds, Vec2 angles) {
  return tweenPair(seconds, &Node::skew, &Node::setSkew, [=](Vec2 from) { return from + angles; });
}

Action fadeTo(double seconds, float opacity) {
  return tween(seconds, [opacity](Node& node) {
    return [&node, opacity, from = node.opacity()](float share) {
      node.setOpacity(mixByte(from, opacity * 255, share));
    };
  });
}

Action tintTo(double seconds, float red, float green, float blue) {
  return tint(seconds, 0, red, green, blue);
}

Action tintBy(double seconds, float red, float green, float blue) {
  return tint(seconds, 1, red, green, blue);
}

Action blink(double seconds, int times) {
  return tween(seconds, [times](Node& node) {
    return [&node, times, wasVisible = node.isVisible()](float share) {
      // Each blink hides the node in its first half and shows it in its second: with 2 times,
      // share 0.1 hides and 0.4 shows. The end restores the visibility from before.
      node.setVisible(share >= 1 ? wasVisible : std::fmod(share * static_cast<float>(times), 1.f) > 0.5f);
    };
  });
}

Action animate(std::vector<std::string> pictures, double secondsEach) {
  std::vector<Action> steps;
  for (std::string& picture : pictures) {
    steps.push_back(callFuncN(
        [name = std::move(picture)](Node& node) { dynamic_cast<engine::Sprite&>(node).setPicture(name); }));
    // The last picture gets its delay too, so three pictures of 0.1 seconds take 0.3.
    steps.push_back(delay(secondsEach));
  }
  return seq(std::move(steps));
}

Action progressTo(double seconds, float percent) {
  return progress(seconds, std::nullopt, percent);
}

Action progressFromTo(double seconds, float from, float to) {
  return progress(seconds, from, to);
}

}  // namespace cca
