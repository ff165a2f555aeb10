/*
 * Puts the frames of a sheet onto pages and lists their places in a property list. `boxesOf` finds
 * the places, `pageFile` draws each page through the cache, and `describe` tells where a frame
 * lies. Members and boxes run in parallel throughout: `boxes[k]` belongs to `members[k]`.
 */
#include "bake/Sheet.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>

#include "bake/CodeHashes.h"
#include "bake/Packer.h"
#include "bake/Plist.h"

namespace bake {
namespace {

// Edge pixels are repeated this far round each frame, so that filtering never reaches a neighbour.
constexpr int kBorder = 2;

std::vector<Box> boxesOf(const std::vector<SheetMember>& members) {
  std::vector<Box> boxes;
  std::map<std::string_view, int> groups;
  for (const SheetMember& member : members) {
    const Image& image = member.frame.image;
    // A picture 30 wide takes 34. An empty one gets no border, so its box stays empty and the
    // packer passes over it.
    const int border = image.width > 0 ? 2 * kBorder : 0;
    // Frames whose recipes stand in one file form a group, numbered by first appearance.
    const int group = groups.emplace(member.recipe->where.file, int(groups.size())).first->second;
    boxes.push_back({image.width + border, image.height + border, group});
  }
  pack(boxes);
  return boxes;
}

void drawExtruded(const Image& image, const Box& box, Image& page) {
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      const uint8_t* pixel =
          image.at(std::clamp(x - kBorder, 0, image.width - 1), std::clamp(y - kBorder, 0, image.height - 1));
      std::copy_n(pixel, Image::kChannels, page.at(box.x + x, box.y + y));
    }
  }
}

std::string pageFile(int number, const std::vector<SheetMember>& members, const std::vector<Box>& boxes,
                     const Cache& cache) {
  Hash hash;
  hash.add("page").add(code::kSheets);
  // At least one pixel, so that a page with only empty frames is still an image. Otherwise a page
  // is cut to what its boxes reach.
  int width = 1;
  int height = 1;
  for (size_t k = 0; k < boxes.size(); ++k) {
    if (boxes[k].page != number) continue;
    // The key must cover whatever the drawing depends on, or an outdated page would be fetched.
    // The page's size follows from what is added here.
    hash.add(fmt::format("{} {} {}", members[k].key, boxes[k].x, boxes[k].y));
    width = std::max(width, boxes[k].x + boxes[k].width);
    height = std::max(height, boxes[k].y + boxes[k].height);
  }
  const auto draw = [&] {
    Image page(width, height);
    for (size_t k = 0; k < boxes.size(); ++k) {
      if (boxes[k].page == number) drawExtruded(members[k].frame.image, boxes[k], page);
    }
    return Files{{"page", encodePng(page)}};
  };
  return cache.fetch(hash.key(), draw).at("page");
}

Value describe(const Frame& frame, const Box& box) {
  const std::pair<std::string, int> members[] = {
      {"page", box.page},           {"x", box.x + kBorder},         {"y", box.y + kBorder},
      {"width", frame.image.width}, {"height", frame.image.height}, {"left", frame.left},
      {"top", frame.top},           {"fullWidth", frame.fullWidth}, {"fullHeight", frame.fullHeight}};
  Value::Map map;
  for (const auto& [key, number] : members) map.push_back({key, double(number)});
  return map;
}

}  // namespace

Files buildSheet(const std::string& path, const std::vector<SheetMember>& members, const Cache& cache) {
  const std::vector<Box> boxes = boxesOf(members);
  // Needs at least one box, so a sheet must have a member.
  const int lastPage = std::ranges::max(boxes, {}, &Box::page).page;
  Files files;
  Value::List pages;
  for (int number = 0; number <= lastPage; ++number) {
    // The page number goes before the extension: `a.plist` has the pages `a.0.png`, `a.1.png` and
    // so on.
    const auto page = std::filesystem::path(path).replace_extension(fmt::format("{}.png", number));
    files[page] = pageFile(number, members, boxes, cache);
    // Only the file name is listed, so the pages must stay beside the list.
    pages.push_back(page.filename().string());
  }
  Value::Map frames;
  for (size_t k = 0; k < boxes.size(); ++k) {
    frames.push_back({members[k].recipe->name, describe(members[k].frame, boxes[k])});
  }
  files[path] = toPlist(Value::Map{{std::string("pages"), pages}, {std::string("frames"), frames}});
  return files;
}

}  // namespace bake
