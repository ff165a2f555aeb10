// The three help pages of the room's theme.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

class HelpBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.HelpBox";
  static constexpr int kZ = 10;

  using View::View;

  /// Lights the dot of a page, counted from 0.
  void showIndex(int page);

private:
  void onCreate() override;
  void loadPages();
};

}  // namespace app::solt1
