// Finds, among the typefaces that the desktop has, one that draws a character.
#pragma once

#include <filesystem>
#include <map>
#include <optional>

namespace platform {

struct FaceFile {
  std::filesystem::path path;
  int index = 0;  ///< Of the face within a collection.
  /// Its glyphs are pictures in colour, as emoji are, at a fixed size.
  bool colour = false;

  friend auto operator<=>(const FaceFile&, const FaceFile&) = default;
};

class DesktopFaces {
public:
  DesktopFaces() = default;
  DesktopFaces(const DesktopFaces&) = delete;
  DesktopFaces& operator=(const DesktopFaces&) = delete;
  ~DesktopFaces();

  /// The face that the desktop would draw the character with, in colour if it can; none if none has it.
  std::optional<FaceFile> faceFor(char32_t character, bool inColour);

private:
  bool ready();

  std::map<std::pair<char32_t, bool>, std::optional<FaceFile>> found_;
  bool initialised_ = false;
  bool usable_ = false;
};

}  // namespace platform
