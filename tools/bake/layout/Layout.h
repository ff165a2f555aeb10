// Compiles a layout from its source form (docs/content.md) to the flat form that the engine loads.
#pragma once

#include <optional>
#include <string>

#include "bake/Catalog.h"
#include "bake/core/Sources.h"

namespace bake {

// Nothing for a template, which is only there to be extended.
std::optional<Value> compileLayout(const std::string& path, const Sources& sources, const Catalog& catalog,
                                   Errors& errors);

}  // namespace bake
