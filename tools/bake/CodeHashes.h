// Hashes of the baker's own source, by what that code makes. They are part of the cache keys, so that changed
// code makes its things anew and nothing else. The build defines them.
#pragma once

#include <string_view>

namespace bake::code {

extern const std::string_view kPictures;
extern const std::string_view kSounds;
extern const std::string_view kSheets;
extern const std::string_view kAll;

}  // namespace bake::code
