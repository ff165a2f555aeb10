/*
 * Keeps names in a chain of shared, unchanging frames, searched from the innermost out, so an
 * inner name hides an outer one. Copying a scope copies pointers only, and older scopes never see
 * names added later.
 */
#include "bake/core/Scope.h"

namespace bake {

Scope Scope::with(std::string name, Value value) const {
  return with(Value(Value::Map{{Value(std::move(name)), std::move(value)}}));
}

Scope Scope::with(const Value& map) const {
  Scope inner = *this;
  // A null or empty map adds no frame, which keeps the chain short.
  if (!map.entries().empty()) inner.innermost_ = std::make_shared<const Frame>(Frame{map, innermost_});
  return inner;
}

Scope Scope::withFunctions(const Functions* functions) const {
  Scope inner = *this;
  inner.functions_ = functions;
  return inner;
}

const Function* Scope::findFunction(std::string_view name) const {
  if (!functions_) return nullptr;
  const auto found = functions_->find(name);
  return found == functions_->end() ? nullptr : &found->second;
}

// nullptr means that the name is unknown; a name that stands for nothing gives a pointer to a null
// value.
const Value* Scope::find(std::string_view name) const {
  for (const Frame* frame = innermost_.get(); frame; frame = frame->outer.get()) {
    for (const Value::Entry& entry : frame->names.entries()) {
      if (entry.key.text() == name) return &entry.value;
    }
  }
  return nullptr;
}

}  // namespace bake
