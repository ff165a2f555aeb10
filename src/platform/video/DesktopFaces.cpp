/*
 * Asks fontconfig for a face that draws a character and remembers each answer, failures included,
 * by character and wish for colour. The library is started by the first request that the map
 * cannot answer, and the last object that started it shuts it down.
 */
#include "platform/video/DesktopFaces.h"

#include <atomic>

#include <fontconfig/fontconfig.h>

#include "platform/system/Owned.h"

namespace platform {
namespace {

using Pattern = Owned<FcPattern, FcPatternDestroy>;
using CharSet = Owned<FcCharSet, FcCharSetDestroy>;

/// fontconfig's state is the process's: the last of its users frees it, with the caches that it keeps.
std::atomic<int> users = 0;

}  // namespace

DesktopFaces::~DesktopFaces() {
  if (usable_ && --users == 0) FcFini();
}

bool DesktopFaces::ready() {
  // The start is tried once; an object whose start failed is not counted in `users`, so its
  // destructor leaves the library alone.
  if (!std::exchange(initialised_, true)) {
    usable_ = FcInit() == FcTrue;
    if (usable_) ++users;
  }
  return usable_;
}

std::optional<FaceFile> DesktopFaces::faceFor(char32_t character, bool inColour) {
  const auto [entry, isNew] = found_.try_emplace({character, inColour});
  // A new entry is empty, so the early returns below leave "none" as the remembered answer.
  if (!isNew || !ready()) return entry->second;

  const Pattern pattern(FcPatternCreate());
  const CharSet wanted(FcCharSetCreate());
  FcCharSetAddChar(wanted.get(), character);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  if (inColour) FcPatternAddBool(pattern.get(), FC_COLOR, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return std::nullopt;

  // The best match may still lack the character, when no face has it.
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch ||
      !FcCharSetHasChar(has, character) ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  // The string belongs to `match`, so the path takes its own copy before the match is destroyed.
  FaceFile face{reinterpret_cast<const char*>(file)};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
  FcBool colour = FcFalse;
  // Colour is only a preference in the pattern, so the face found is asked again.
  face.colour = FcPatternGetBool(match.get(), FC_COLOR, 0, &colour) == FcResultMatch && colour == FcTrue;
  return entry->second = std::move(face);
}

}  // namespace platform
