// The names that a formula may use. Immutable: adding names gives a new scope.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bake/core/Value.h"

namespace bake {

class Sources;

using Function = std::function<Value(const Value::List& arguments)>;
using Functions = std::map<std::string, Function, std::less<>>;

class Scope {
public:
  Scope() = default;
  // A scope in which `table(path)` reads from `sources`.
  explicit Scope(const Sources& sources) : sources_(&sources) {}

  Scope with(std::string name, Value value) const;
  // With every member of a map as a name.
  Scope with(const Value& map) const;
  // With functions of the caller's own, which must outlive the scope.
  Scope withFunctions(const Functions* functions) const;

  const Function* findFunction(std::string_view name) const;
  const Value* find(std::string_view name) const;
  const Sources* sources() const { return sources_; }

private:
  struct Frame {
    Value names;
    std::shared_ptr<const Frame> outer;
  };

  std::shared_ptr<const Frame> innermost_;
  const Sources* sources_ = nullptr;
  const Functions* functions_ = nullptr;
};

}  // namespace bake
