// Announces a won jackpot, and stays until the player collects it.
#pragma once

#include "app/views/View.h"

namespace app::solt1 {

class JackpotBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.JackpotBox";
  static constexpr std::string_view kClosed = "jackpot_close";

  using View::View;

  void setJackpotNum(Amount chips);
  /// An unknown tier gets no banner.
  void setJackpotType(int id);

private:
  void onCreate() override;
};

}  // namespace app::solt1
