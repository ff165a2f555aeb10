// Thrown by a handler to turn an order down. All that the order changed in the database is undone.
#pragma once

#include <stdexcept>
#include <string>

#include "protocol/Order.h"

namespace server {

class Refusal : public std::runtime_error {
public:
  /// The player gets to read the message.
  explicit Refusal(const std::string& message, protocol::Flag flag = protocol::Flag::Failed)
      : std::runtime_error(message), flag_(flag) {}

  protocol::Flag flag() const { return flag_; }

private:
  protocol::Flag flag_;
};

}  // namespace server
