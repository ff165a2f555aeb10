// The easings. Each family is given by its "in" curve; the "out" and "in and out" curves follow from it.
#include <cmath>
#include <numbers>

#include "engine/actions/cca.h"

namespace cca {
namespace {

using Curve = std::function<double(double)>;
using std::numbers::pi;

Action eased(const Action& action, const Curve& curve) {
  action.require();
  const double length = action.duration();
  // Neither length can be divided into shares.
  if (length == 0 || length == engine::kForever) return action;
  return {length, [=](Node& node) {
            return [=, seek = action.begin(node)](const engine::Moment& moment) {
              // The end is passed on as it is, with its lateness, since a curve may miss 1 by a
              // rounding error. Before that, a squared curve puts an action of 2 seconds at 0.5
              // when the time is 1.
              seek(moment.time >= length
                       ? moment
                       : engine::Moment{curve(moment.time / length) * length, 0, moment.task});
            };
          }};
}

Curve outOf(const Curve& curve) {
  // The curve turned half round: squared, t 0.25 gives 1 - 0.5625 = 0.4375.
  return [curve](double t) { return 1 - curve(1 - t); };
}

Curve inOutOf(const Curve& curve) {
  // The curve at half size, then its "out" form: squared, t 0.25 gives 0.125 and 0.75 gives 0.875.
  return [curve](double t) { return t < 0.5 ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2; };
}

double linear(double t) {
  return t;
}

double back(double t) {
  constexpr double kOvershoot = 1.70158;
  // Negative until t is about 0.63, so the node first backs away, by up to a tenth of the way.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

/// Three small hops and a leap: parabolas of one steepness, each twice as wide as the one before.
double hops(double t) {
  // In these units the widths are 1, 2, 4 and 8, so the leap begins at 7 and t 1 falls on its top.
  // The peaks are 1/64, 1/16, 1/4 and 1. For t 0.5, which is 5.5 units, the loop stops at the
  // third hop and the result is about 0.23.
  constexpr double kUnit = 1 / 11.0;
  double start = 0;
  double width = kUnit;
  for (; t > start + width && width < 8 * kUnit; width *= 2) start += width;
  return (t - start) * (start + width - t) / (16 * kUnit * kUnit);
}

double exponential(double t) {
  // The formula alone gives 1/1024 at 0, so the node would start with a small leap.
  return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}

double sine(double t) {
  return 1 - std::cos(t * pi / 2);
}

Curve spring(double period) {
  // The phase is counted back from t 1, where the cosine is 1 and the goal is met. With period
  // 0.3, t 0.85 is half a swing earlier and gives about -0.35.
  return [period](double t) { return exponential(t) * std::cos((t - 1) * 2 * pi / period); };
}

Curve power(double rate) {
  // An easing around this one can make t negative, for which pow with a fractional rate gives NaN.
  return [rate](double t) { return std::pow(std::max(t, 0.0), rate); };
}

}  // namespace

Action backIn(const Action& action) {
  return eased(action, back);
}
Action backOut(const Action& action) {
  return eased(action, outOf(back));
}
Action backinOut(const Action& action) {
  return eased(action, inOutOf(back));
}
Action bounceIn(const Action& action) {
  return eased(action, hops);
}
// First reaches the goal at t 4/11, then falls back three times, by 1/4, 1/16 and 1/64.
Action bounceOut(const Action& action) {
  return eased(action, outOf(hops));
}
Action bounceInOut(const Action& action) {
  return eased(action, inOutOf(hops));
}
Action elasticIn(const Action& action, double period) {
  return eased(action, spring(period));
}
Action elasticOut(const Action& action, double period) {
  return eased(action, outOf(spring(period)));
}
Action elasticInOut(const Action& action, double period) {
  return eased(action, inOutOf(spring(period)));
}
Action exponentialIn(const Action& action) {
  return eased(action, exponential);
}
Action exponentialOut(const Action& action) {
  return eased(action, outOf(exponential));
}
Action exponentialInOut(const Action& action) {
  return eased(action, inOutOf(exponential));
}
Action sineIn(const Action& action) {
  return eased(action, sine);
}
Action sineOut(const Action& action) {
  return eased(action, outOf(sine));
}
Action sineInOut(const Action& action) {
  return eased(action, inOutOf(sine));
}
Action in(const Action& action, double rate) {
  return eased(action, power(rate));
}
Action out(const Action& action, double rate) {
  return eased(action, outOf(power(rate)));
}
Action inOut(const Action& action, double rate) {
  return eased(action, inOutOf(power(rate)));
}
Action bounce(const Action& action) {
  return eased(action, linear);
}
// The builder's table passes a number here as it does to elasticIn, but it has no effect.
Action elastic(const Action& action, double /*period*/) {
  return eased(action, linear);
}
Action rateAction(const Action& action, double /*rate*/) {
  return eased(action, linear);
}

}  // namespace cca
