/*
 * Builds one page for each game in the user's lock list and keeps the two arrows in step with the
 * page in view. The arrows are checked on each frame, so they also follow a page change that no
 * button made.
 */
#include "app/views/profile/UnLock.h"

#include "app/datas/User.h"
#include "app/views/common/Catalog.h"
#include "engine/Nodes.h"

namespace app {

void UnLock::onCreate() {
  engine::PageView& pager = pages("pageview");
  onClick("curpageBtn", [&pager] { pager.scrollToPage(pager.currentPage() - 1); });
  onClick("nextpageBtn", [&pager] { pager.scrollToPage(pager.currentPage() + 1); });
  onClick("lockOkBtn", [this] { close({kClosed}); });
  updateInfo();
  showArrows();
  everyFrame([this](double) { showArrows(); });
}

void UnLock::updateInfo() {
  engine::PageView& pager = pages("pageview");
  pager.removeAllItems();
  for (const int game : user().lock) {
    const auto page = engine::Layout::buildPart("res.gres.UnLockPage", "page", pager);
    page.sprite("game").setPicture(catalog::gameEmblem(getApp(), game));
  }
}

void UnLock::showArrows() {
  const engine::PageView& pager = pages("pageview");
  const int page = pager.currentPage();
  node("curpageBtn").setVisible(page > 0);
  // With three games, page 0 shows the arrow as 3 > 1, and page 2 hides it as 2 < 2 fails.
  node("nextpageBtn").setVisible(page == 0 ? user().lock.size() > 1 : page < pager.pageCount() - 1);
}

}  // namespace app
