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
  return {{"100000000009001", "Amelia"}, {"100000000009002", "Bruno"}, {"100000000009003", "Chloe"},
          {"100000000009004", "Diego"},  {"100000000009005", "Elena"}, {"100000000009006", "Farid"},
          {"100000000009007", "Grace"}};
}

}  // namespace protocol
