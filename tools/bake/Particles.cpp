/*
 * Reads a recipe's parameters through a table that gives each key its reader, and writes the
 * result as a property list. The keys of `kRealFields` serve twice: as part of that table, and as
 * the list of keys whose numbers are always written as reals.
 */
#include "bake/Particles.h"

#include <algorithm>

#include "bake/Fields.h"
#include "bake/Plist.h"

namespace bake {
namespace {

// [mean, variance], or just the mean.
Value varying(const Value& source, const Catalog& catalog) {
  const Value value = source.computed();
  // A bare 5 becomes [5, 0], so that the emitter finds a pair in either case.
  return value.isList() ? field::numbers<2>(value, catalog) : Value::List{value.number(), 0.0};
}

Value count(const Value& source, const Catalog&) {
  if (source.integer() < 0) source.fail("a count cannot be negative");
  return double(source.integer());
}

Value blend(const Value& source, const Catalog&) {
  return source.oneOf({"add", "normal"});
}

// A field belongs here if its whole numbers must still be written as reals: a duration of 2 stays
// a real. `count` and `burst` stand below and come out as integers.
const Fields kRealFields = {
    {"duration", field::number}, {"rate", field::number},     {"drag", field::number},
    {"fadeIn", field::number},   {"area", field::numbers<2>}, {"gravity", field::numbers<2>},
    {"life", varying},           {"radius", varying},         {"angle", varying},
    {"speed", varying},          {"startSize", varying},      {"endSize", varying},
    {"spin", varying},           {"spinRate", varying},
};

const Fields kFields = kRealFields + Fields{
                                         {"picture", field::picture},
                                         {"blend", blend},
                                         {"count", count},
                                         {"burst", count},
                                         {"startColor", field::rgba},
                                         {"endColor", field::rgba},
                                         {"colorVariance", field::numbers<4>},
                                         {"alignToMotion", field::truth},
                                         {"trail", field::truth},
                                     };

}  // namespace

std::string compileParticles(const Recipe& recipe, const Catalog& catalog) {
  // Asked for before the fields are read, so an effect without one of these three ends here.
  for (const char* key : {"picture", "count", "life"}) recipe.params.required(key);
  return toPlist(readFields(recipe.params, kFields, catalog), keysOf(kRealFields));
}

}  // namespace bake
