/*
 * Gathers keys from nested lists, named key lists and runs into one map from frame to value. The
 * private add() calls itself according to the form of the source, and passes shift and step down
 * by value, so that a run leaves its neighbours unchanged. Values are read and checked as they go
 * in.
 */
#include "bake/layout/Track.h"

#include <fmt/core.h>

#include "bake/core/Expand.h"
#include "bake/core/Formula.h"

namespace bake {
namespace {

constexpr int kDeepestRun = 32;

// One frame, or several with commas between them.
Value::List framesOf(const Value& key, const Scope& scope) {
  const Value frames = expand(key, scope);
  if (frames.isList()) return frames.items();
  if (frames.isNumber()) return {frames};
  // Text such as `0, 10, 20` becomes the list `[0, 10, 20]` and gives three frames.
  return evaluate(fmt::format("[{}]", frames.text()), scope, key.where()).items();
}

}  // namespace

Value Track::bakedKeys() const {
  Value::List keys;
  for (const auto& [frame, key] : keys_) {
    Value::List baked{double(frame), key.value};
    if (key.steps) baked.push_back(std::string("step"));
    keys.push_back(std::move(baked));
  }
  return keys;
}

void Track::add(const Value& source, const Scope& scope, Run run) {
  // Each nested list, name and run counts as a level, so a key list that names itself stops here.
  if (++run.depth > kDeepestRun) source.fail("this key list holds itself");
  if (source.isText()) {
    const Value named = expand(source, scope);
    if (named.isText() && !keyLists_.has(named.text())) {
      source.fail(fmt::format("there is no key list '{}'", named.text()));
    }
    add(named.isText() ? keyLists_[named.text()] : named, scope, run);
  } else if (source.isList()) {
    for (const Value& item : source.items()) add(item, scope, run);
  } else if (source.has("keys")) {
    for (const Scope& copy : copiesOf(source, scope)) addRun(withoutControls(source), copy, run);
  } else {
    for (const auto& [frames, value] : source.entries()) {
      for (const Scope& copy : copiesOf(value, scope)) addKey(frames, value, copy, run);
    }
  }
}

void Track::addRun(const Value& source, const Scope& scope, Run outer) {
  source.checkKeys({"keys", "shift", "step"});
  // Shifts add up, while the innermost `step` wins: a shift of 5 within a shift of 10 puts key 3
  // at 18.
  outer.shift += expand(source["shift"], scope).integerOr(0);
  outer.steps = expand(source["step"], scope).booleanOr(outer.steps);
  add(source["keys"], scope, outer);
}

void Track::addKey(const Value& frames, const Value& source, const Scope& scope, Run run) {
  Value value = expand(source.isMap() ? withoutControls(source) : source, scope);
  if (value.isMap()) {
    value.checkKeys({"value", "step"});
    run.steps = value["step"].booleanOr(run.steps);
    value = Value(value.required("value"));
  }
  for (const Value& written : framesOf(frames, scope)) {
    const int frame = written.placedAt(frames.where()).integer() + run.shift;
    // Only a negative shift may push a key below 0, and the key is then dropped: frame 4 shifted
    // by -10 would be -6.
    if (frame < 0 && run.shift >= 0) frames.fail("a frame cannot be negative");
    if (frame < 0 || !value) {
      // A null value takes away the key that an earlier source set at this frame.
      keys_.erase(frame);
    } else {
      keys_[frame] = {field_->read(value, *catalog_), run.steps};
    }
  }
}

}  // namespace bake
