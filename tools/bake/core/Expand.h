// Turns the source form of a value into plain data: `${formula}`, `repeat`, `vars` and `when`.
#pragma once

#include <vector>

#include "bake/core/Scope.h"

namespace bake {

// Fills in the formulas of all texts and keys, and writes out every list item and map member that is a map
// with `repeat`, `vars` or `when`. A text that is one `${formula}` and no more becomes the result, of any
// kind.
Value expand(const Value& source, const Scope& scope);

// One scope for each copy that `source` asks for by its `repeat`, `vars` and `when`; just `scope` if it has
// none.
std::vector<Scope> copiesOf(const Value& source, const Scope& scope);

// `source` without those three keys.
Value withoutControls(const Value& source);

// An expanded value that is to be given a name: a text that is plainly a formula, such as "k > 2", is worked
// out, while "gold" and "0/100" stay texts.
Value asVariable(const Value& value);

// `scope` with the members of the map `vars`, each of which may use the ones before it.
Scope withVars(const Value& vars, Scope scope);

}  // namespace bake
