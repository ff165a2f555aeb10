// What all profile panels share. The body shows one player, who may be the viewer or somebody at a seat; the
// top strip is always the viewer's own, with the doors to the shop and the offer and the settings menu.
#pragma once

#include "app/datas/User.h"
#include "app/views/View.h"
#include "app/views/profile/Statistics.h"

namespace app {

class ProfilePanel : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.InfoBox";
  static constexpr std::string_view kClosed = "InfoBoxClose";

protected:
  /// How the panels differ.
  struct Style {
    enum class Strip { Level, VipLevel };

    bool sounds = false;  ///< Whether the controls make any.
    Strip strip = Strip::Level;
    Statistics::Games games = Statistics::Games::PlayedSlots;
    bool scrollBar = false;
  };

  /// Both records last for the whole run.
  ProfilePanel(const Origin& origin, const PlayerRecord& player, Style style);
  /// Shows `OtherUser`.
  ProfilePanel(const Origin& origin, Style style);

  /// Makes the player `OtherUser`, keeping nothing of the one who was looked at before.
  static void takeSeatedPlayer(const View& room, const protocol::UserInfo& player);

  void onCreate() override;
  virtual void updateView();

private:
  void bindControls();
  void bind(std::string_view control, std::function<void()> handler);
  void initNet();
  void showPlayer();
  void showTopStrip();
  void showOfferTime();
  void switchSound();
  void updateSound();

  const PlayerRecord& player_;
  Style style_;
  Statistics statistics_;
};

}  // namespace app
