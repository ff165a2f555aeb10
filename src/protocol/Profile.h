// The orders that change a player's name and avatar. Both return the player in `info`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/Bodies.h"

namespace protocol {

struct ModifyName {
  static constexpr std::string_view kName = "modifyName";
  static constexpr std::size_t kLongestName = 8;  ///< The characters that the name editor takes.

  struct Request : SignedRequest {
    std::string name;

    void fields(auto& field) {
      SignedRequest::fields(field);
      field("name", name);
    }
  };
  using Reply = InfoReply<std::optional<UserInfo>>;
};

struct ModifyHead {
  static constexpr std::string_view kName = "modifyHead";

  struct Request : SignedRequest {
    int index = 0;  ///< The avatar's id.

    void fields(auto& field) {
      SignedRequest::fields(field);
      field("index", index);
    }
  };
  using Reply = InfoReply<std::optional<UserInfo>>;
};

}  // namespace protocol
