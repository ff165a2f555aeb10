// Knows everything that the recipes make, so that what layouts, particles and tables name can be checked.
#pragma once

#include <set>
#include <string>

#include "bake/core/Recipes.h"

namespace bake {

inline constexpr const char* kTrueTypeFont = "gres/font/ROBOTO-REGULAR.TTF";
inline constexpr const char* kBoldTrueTypeFont = "gres/font/ROBOTO-BOLD.TTF";

class Catalog {
public:
  Catalog(const Recipes& recipes, Errors& errors);
  /// The same, noting its errors elsewhere.
  Catalog(const Catalog& other, Errors& errors)
      : frames_(other.frames_), files_(other.files_), errors_(errors) {}

  // Each gives the reference in its baked form, and notes an error if nothing makes it.
  std::string picture(const Value& reference) const;
  std::string file(const Value& reference, std::string_view ending) const;

  // Notes every text in `table` that looks like a resource but is neither a frame nor the end of a made path.
  void checkMentions(const Value& table) const;
  /// Whether a recipe makes this frame, or a file whose path ends so.
  bool makes(const std::string& mention) const;

private:
  void noteMissing(const Value& reference) const;

  std::set<std::string> frames_;
  std::set<std::string> files_;
  Errors& errors_;
};

}  // namespace bake
