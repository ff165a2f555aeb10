// Shows how the free chips add up and collects them, which is the only way out. The lobby hears the reply.
#pragma once

#include "app/views/View.h"

namespace protocol {
struct PurchaseReply;
}

namespace app {

class CollectBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.CollectBox";

  using View::View;

private:
  void onCreate() override;
  void updateView();
  void initNet();
  void collect();
  void takePurchase(const protocol::PurchaseReply& reply);
};

}  // namespace app
