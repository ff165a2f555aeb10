/*
 * Reads where each frame lies in the pages of a sprite sheet, and turns a frame with its page's
 * texture into a Picture measured in points with y pointing up.
 */
#include "engine/assets/SpriteSheet.h"

#include "engine/assets/PropertyList.h"

namespace engine {

std::optional<SpriteSheet> SpriteSheet::parse(std::string_view xml) {
  const auto list = PropertyList::parse(xml);
  if (!list) return std::nullopt;

  SpriteSheet sheet;
  const std::vector<std::string> pages = list->texts("pages");
  for (const auto& [name, entry] : list->dictionaries("frames")) {
    Frame frame{
        .inPage = {entry.number("x"), entry.number("y"), entry.number("width"), entry.number("height")},
        .margin = {entry.number("left"), entry.number("top")},
        .fullSize = {entry.number("fullWidth"), entry.number("fullHeight")}};
    // A frame without pixels needs no page and keeps an empty name. For the others, one page
    // number out of range rejects the whole sheet.
    if (!frame.inPage.empty()) {
      const float page = entry.number("page");
      if (page < 0 || page >= static_cast<float>(pages.size())) return std::nullopt;
      frame.page = pages[static_cast<std::size_t>(page)];
    }
    sheet.frames.emplace(name, std::move(frame));
  }
  return sheet;
}

Picture SpriteSheet::Frame::picture(std::string name, std::shared_ptr<Texture> pageTexture) const {
  constexpr float kPoints = 1 / kPixelsPerPoint;
  Picture picture{
      std::move(name), std::move(pageTexture), {fullSize.width * kPoints, fullSize.height * kPoints}};
  // Without a texture the picture still tells its size.
  if (!picture.texture) return picture;

  const Size pixels = picture.texture->pixelSize();
  // The margin is measured from the top, but y points up here: a full height of 100 with a margin
  // of 10 and 60 rows of pixels leaves 30 clear below.
  picture.inked = {margin.x * kPoints, (fullSize.height - margin.y - inPage.height) * kPoints,
                   inPage.width * kPoints, inPage.height * kPoints};
  // Starts at the frame's lower edge and runs up with a negative height: y 20 and height 60 in a
  // page of 200 give 0.4 and -0.3.
  picture.uv = {inPage.x / pixels.width, (inPage.y + inPage.height) / pixels.height,
                inPage.width / pixels.width, -inPage.height / pixels.height};
  return picture;
}

}  // namespace engine
