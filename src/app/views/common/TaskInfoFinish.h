// The short celebration of a finished task. It takes no touches and ends by itself.
#pragma once

#include "app/views/View.h"

namespace app {

class TaskInfoFinish final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.TaskInfoFinish";
  /// From its opening to its end, and so the time of its sound.
  static constexpr double kLifeSeconds = 2.55;

  /// Shows the celebration if one is pending, which it then no longer is.
  static void openIfDue(View& owner);

  using View::View;

  Presence presence() const override { return Presence::Beside; }

private:
  void onCreate() override;
};

}  // namespace app
