// The entry box of a tournament: its terms, its prizes and the button that joins it.
#pragma once

#include <vector>

#include "app/views/View.h"
#include "protocol/LobbyGame.h"

namespace app::lobby {

class MatchBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.MatchBox";

  using View::View;

  void setID(int id);

private:
  void onCreate() override;
  /// Looked up anew each time, as every poll replaces the lobby's games. Empty terms for a game without any.
  protocol::MatchTerms terms() const;
  void showSlotTerms(const protocol::MatchTerms& match);
  void showRouletteTerms(const protocol::MatchTerms& match);
  void showTimeLeft();
  void showCost(const protocol::MatchTerms& match, std::string_view amount, std::string_view icon);
  void showRewards(const std::vector<int>& items);
  void join();

  int mID = 0;
};

}  // namespace app::lobby
