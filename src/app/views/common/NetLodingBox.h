// Takes every touch while shown requests are under way, and shows itself if they take long.
#pragma once

#include "app/views/View.h"

namespace app {

class NetLodingBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.NetLodingBox";
  static constexpr int kTag = 1000;
  static constexpr int kZ = 1000;

  using View::View;

private:
  void onCreate() override;
  void appear();
};

}  // namespace app
