// The VIP levels pager: how far the next level is, and what each level gives.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/Shop.h"

namespace app {

class VIPInfo final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.VIPInfo";

  using View::View;

private:
  void onCreate() override;
  void onEnter() override;
  void showProgress();
  void updateVipInfo();
  void addPage(const protocol::VipLevelInfo& level);
  void turnPage(int step);

  std::vector<protocol::VipLevelInfo> mVipInfo;
};

}  // namespace app
