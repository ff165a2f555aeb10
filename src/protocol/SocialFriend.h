// A friend on the social network, and the seven made-up ones that stand in where there is no network.
#pragma once

#include <string>
#include <vector>

namespace protocol {

struct SocialFriend {
  std::string id;
  std::string name;

  void fields(auto& field) {
    field("id", id);
    field("name", name);
  }
};

inline std::vector<SocialFriend> testFriends() {
  return {{"9001", "Amelia"}, {"9002", "Bruno"}, {"9003", "Chloe"}, {"9004", "Diego"},
          {"9005", "Elena"},  {"9006", "Farid"}, {"9007", "Grace"}};
}

}  // namespace protocol
