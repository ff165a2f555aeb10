// Marks a new level with its first reward and the first game that it unlocks, and offers to share the news.
#pragma once

#include "app/views/View.h"

namespace app {

class LevelUpBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.LevelUpBox";
  static constexpr std::string_view kClosed = "LevelUpBoxClose";
  /// A screen that gives this tag shows one box at a time; a further level-up stays pending meanwhile.
  static constexpr int kTag = 1006;

  static bool isDue(const View& owner, int tag = engine::kNoTag);
  /// Shows the level-up if one is due, which it then no longer is.
  static void openIfDue(View& owner, int z, int tag = engine::kNoTag);

  using View::View;

private:
  void onCreate() override;
  void updateView();
  void toggleShare();
  void shareAndClose();

  bool mTouch = true;  ///< Whether the share box is ticked.
};

}  // namespace app
