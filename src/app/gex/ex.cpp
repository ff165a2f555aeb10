/*
 * Turns amounts and seconds into display text and builds the actions that count a label up or
 * down. Both count-ups rest on countUp, which asks amountAtStep for the value at a step and writes
 * it with getMoneyStr1. They differ in how long a step lasts and in the pulse that one of them
 * runs alongside.
 */
#include "app/gex/ex.h"

#include <cmath>

#include "engine/actions/cca.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"

namespace app::ex {
namespace {

struct Unit {
  Amount size;
  char suffix;
  std::size_t zeros;
  int mostDecimals;
};
// Largest first, as the loops take the first unit that fits; `zeros` must match the zeros of
// `size`.
constexpr Unit kUnits[]{{1'000'000'000, 'B', 9, 2}, {1'000'000, 'M', 6, 2}, {1'000, 'K', 3, 1}};

constexpr double kPulseSeconds = 0.02;
constexpr float kRestingScale = 0.8f;

std::int64_t wholeSeconds(double seconds) {
  // Capped before the cast, which is undefined for a double beyond the integer's range. NaN fails
  // the comparison and gives 0.
  return seconds > 0
             ? static_cast<std::int64_t>(std::ceil(std::min<double>(seconds, protocol::kLargestNumber)))
             : 0;
}

/// Rounded down, also on the way down.
Amount amountAtStep(Amount from, Amount to, int step, int steps) {
  // Quotient and remainder are scaled apart, so the whole difference is never multiplied by
  // `step`, which could overflow. From 0 to -10 in 3 steps, step 1 has whole -3 and rest -1, and
  // the last term lowers -3 to -4. The last step gives exactly `to`.
  const Amount whole = (to - from) / steps * step;
  const Amount rest = (to - from) % steps * step;
  return from + whole + rest / steps - (rest % steps < 0 ? 1 : 0);
}

/// Each step lasts `stepSeconds` and writes its text `wait` seconds in. Of several steps in one frame only
/// the last could be seen, so only that is written.
engine::Action countUp(engine::Label& label, Amount from, Amount to, int steps, double stepSeconds,
                       double wait) {
  return {stepSeconds * steps, [=, handle = engine::Handle(label)](engine::Node&) {
            return [=, written = 0](const engine::Moment& moment) mutable {
              // With 4 steps of 0.25 seconds and a wait of 0.25, `due` is about 1 at 0.25 and 4 at
              // 1.0. Steps of no length go straight to the final amount.
              const double due =
                  stepSeconds > 0 ? (moment.time - wait + engine::kTimeTolerance) / stepSeconds + 1 : steps;
              const int step = static_cast<int>(std::clamp<double>(due, 0, steps));
              if (handle && std::exchange(written, step) != step)
                handle->setText(getMoneyStr1(amountAtStep(from, to, step, steps)));
            };
          }};
}

}  // namespace

std::string getMoneyStr(Amount amount) {
  for (const Unit& unit : kUnits) {
    if (amount < unit.size) continue;
    const double quotient = static_cast<double>(amount) / static_cast<double>(unit.size);
    const auto digitIsZero = [quotient](int place) {
      return std::fmod(std::floor(quotient * (place == 2 ? 100 : 10)), 10) == 0;
    };
    // 1,500,000 starts with two decimals, drops the zero in the second place and reads "1.5M".
    int decimals = unit.mostDecimals;
    while (decimals > 0 && digitIsZero(decimals)) --decimals;
    return fmt::format("{:.{}f}{}", quotient, decimals, unit.suffix);
  }
  return std::to_string(amount);
}

std::string getMoneyStr1(Amount amount, std::string_view separator) {
  std::string text = std::to_string(amount);
  // Works from the right, so separators already inserted never shift `place`: 1234567 becomes
  // 1234,567 and then 1,234,567.
  for (std::size_t place = text.size(); amount >= 1000; amount /= 1000) text.insert(place -= 3, separator);
  return text;
}

std::string getMoneyStr2(Amount amount) {
  std::string text = std::to_string(amount);
  for (const Unit& unit : kUnits) {
    if (text.size() > unit.zeros) return text.substr(0, text.size() - unit.zeros) + unit.suffix;
  }
  return text;
}

std::string getTimeStr(double seconds) {
  const std::int64_t whole = wholeSeconds(seconds);
  return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

std::string getTimeStr1(double seconds) {
  const std::int64_t whole = wholeSeconds(seconds);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

engine::Action getLabelNumAc(engine::Label& label, Amount from, Amount to, int steps, double seconds) {
  steps = std::max(steps, 1);
  return countUp(label, from, to, steps, seconds / steps, seconds / steps);
}

engine::Action getLabelNumAcScale(engine::Label& label, Amount from, Amount to, int steps, double seconds) {
  if (from == to) return getLabelNumAc(label, from, to, steps, seconds);
  steps = std::max(steps, 1);
  const engine::Action step =
      cca::spawn({cca::seq({cca::scaleTo(kPulseSeconds, 1), cca::scaleTo(kPulseSeconds, kRestingScale)}),
                  cca::delay(seconds / steps)});
  // The count takes its step length from step.duration(), not from seconds / steps, to keep pace
  // with the pulse when its two halves, 0.04 seconds together, outlast a step's share of the time.
  return cca::spawn({cca::targeted(cca::rep(step, steps), label),
                     countUp(label, from, to, steps, step.duration(), seconds / steps)});
}

engine::Vec2 convertTo(const engine::Node& node, const engine::Node& target,
                       std::optional<engine::Vec2> point) {
  // A node's position is in its parent's coordinates; without a parent it is taken as a world
  // point.
  const engine::Vec2 local = point.value_or(node.position());
  return target.fromWorld(node.parent() ? node.parent()->toWorld(local) : local);
}

void print(std::string_view first, std::string_view second) {
  if (LogEnable) engine::log("{}\t{}", first, second);
}

}  // namespace app::ex
