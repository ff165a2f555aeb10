/*
 * Packs boxes group by group, with the boxes of a group sorted from high to low. A group goes
 * whole onto the first page that has room for all of it, or else starts a new page. Each page
 * tracks its free space as overlapping rectangles, which `occupy` cuts anew after each box.
 */
#include "bake/Packer.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace bake {
namespace {

using Group = std::vector<Box*>;

// Keeps the largest free rectangles of a page, which overlap, and puts each box as high up as it can go.
class Page {
public:
  explicit Page(int number) : number_(number) {}

  bool place(Box& box) {
    const Space* best = nullptr;
    for (const Space& space : spaces_) {
      if (space.right - space.left < box.width || space.bottom - space.top < box.height) continue;
      if (!best || std::tie(space.top, space.left) < std::tie(best->top, best->left)) best = &space;
    }
    if (!best) return false;
    // The place is copied into the box before `occupy`, which changes `spaces_` and so leaves
    // `best` dangling.
    std::tie(box.page, box.x, box.y) = std::tie(number_, best->left, best->top);
    occupy({box.x, box.y, box.x + box.width, box.y + box.height});
    return true;
  }

  bool placeAll(const Group& group) {
    // Tried on a copy, so a group that does not fit leaves the page as it was. Its boxes keep
    // places from the failed trial, which the next success overwrites.
    Page trial = *this;
    if (!std::ranges::all_of(group, [&](Box* box) { return trial.place(*box); })) return false;
    *this = std::move(trial);
    return true;
  }

  void fillWith(Box& box) {
    std::tie(box.page, box.x, box.y) = std::tuple(number_, 0, 0);
    // Without free space, the page takes no further box.
    spaces_.clear();
  }

private:
  struct Space {
    int left, top, right, bottom;

    bool holds(const Space& s) const {
      return left <= s.left && top <= s.top && right >= s.right && bottom >= s.bottom;
    }
    bool meets(const Space& s) const {
      return left < s.right && s.left < right && top < s.bottom && s.top < bottom;
    }
  };

  void occupy(const Space& used) {
    std::vector<Space> rests;
    for (const Space& s : spaces_) {
      if (!s.meets(used)) continue;
      // Up to four rests remain, each as large as possible. A box of 100 by 50 in the corner of an
      // empty page leaves 282 by 382 to its right and 382 by 332 below, which overlap.
      if (s.left < used.left) rests.push_back({s.left, s.top, used.left, s.bottom});
      if (s.right > used.right) rests.push_back({used.right, s.top, s.right, s.bottom});
      if (s.top < used.top) rests.push_back({s.left, s.top, s.right, used.top});
      if (s.bottom > used.bottom) rests.push_back({s.left, used.bottom, s.right, s.bottom});
    }
    std::erase_if(spaces_, [&](const Space& space) { return space.meets(used); });
    for (const Space& rest : rests) {
      // A rectangle within another adds no room, so only the outer one is kept.
      if (std::ranges::any_of(spaces_, [&](const Space& space) { return space.holds(rest); })) continue;
      std::erase_if(spaces_, [&](const Space& space) { return rest.holds(space); });
      spaces_.push_back(rest);
    }
  }

  int number_;
  std::vector<Space> spaces_{{0, 0, kPageSide, kPageSide}};
};

void placeGroup(const Group& group, std::vector<Page>& pages) {
  if (std::ranges::any_of(pages, [&](Page& page) { return page.placeAll(group); })) return;
  // The group starts a page, and runs on over further ones if it must.
  const auto first = std::ssize(pages);
  for (Box* box : group) {
    if (std::any_of(pages.begin() + first, pages.end(), [&](Page& page) { return page.place(*box); }))
      continue;
    Page& page = pages.emplace_back(int(pages.size()));
    // An empty page refuses only a box that is wider or higher than the page itself.
    if (!page.place(*box)) page.fillWith(*box);
  }
}

}  // namespace

void pack(std::vector<Box>& boxes) {
  std::map<int, Group> groups;
  for (Box& box : boxes) {
    // Empty boxes need no room and keep the place they came with. The groups point into `boxes`,
    // which must not grow meanwhile.
    if (box.width > 0 && box.height > 0) groups[box.group].push_back(&box);
  }
  std::vector<Page> pages;
  for (auto& [number, group] : groups) {
    std::ranges::stable_sort(group, std::greater(),
                             [](const Box* box) { return std::pair(box->height, box->width); });
    placeGroup(group, pages);
  }
}

}  // namespace bake
