#include <gtest/gtest.h>

#include "protocol/Shop.h"

namespace protocol {
namespace {

TEST(OrderId, GoesBackInTheFormItCameIn) {
  for (const std::string id : {"42", "\"42\"", "\"007\"", "\"GPA.12-34\""}) {
    const auto order = fromJsonText<ShopOrder>("{\"id\":" + id + "}");
    ASSERT_TRUE(order);
    EXPECT_EQ(toJsonText(order->id), id);
  }
}

TEST(OrderId, KeepsEveryDigitOfALongNumber) {
  EXPECT_EQ(fromJsonText<OrderId>("202612261630001234")->text, "202612261630001234");
}

}  // namespace
}  // namespace protocol
