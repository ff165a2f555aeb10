// Lists the items that have just been credited.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Player.h"

namespace app {

class RewardsBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.RewardsBox";

  using View::View;

  /// Replaces all rows. An unknown item shows its amount without an icon.
  void setRewards(const std::vector<protocol::ItemAmount>& rewards);

private:
  void onCreate() override;
};

}  // namespace app
