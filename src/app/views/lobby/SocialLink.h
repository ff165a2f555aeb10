// Links a social account to the game account, or moves over to the account that it is linked to already.
#pragma once

#include <optional>
#include <string>

#include "app/datas/Config.h"
#include "app/views/View.h"
#include "protocol/SignIn.h"

namespace app::lobby {

class SocialLink {
public:
  explicit SocialLink(View& screen);

  bool isLinked() const;
  /// Offers to connect while no account is linked, and to log out while one is.
  void show();
  /// Counts the social account as linked unless the server then refuses it.
  void takeUID(const std::string& uid);
  void switchAccount();

private:
  void bindHostEntryPoints();
  void showAward();
  void onBing(const std::optional<protocol::Bing::Reply>& reply);

  View& screen_;
  /// While a link waits for the server's answer: what mUID was before.
  std::optional<std::string> earlierUID_;
  /// The game account that the last good "bing" reply named.
  LoginRecord named_;
};

/// Asks the login server to link the social account in mUID.
void sendBing(NetData& net);

}  // namespace app::lobby
