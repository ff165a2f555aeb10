// The card of another player in a slot room, which celebrates that player's wins.
#pragma once

#include "app/views/View.h"
#include "protocol/Slots.h"

namespace app::solt1 {

struct SlotTheme;

/// The card holds no seat and reports nothing: its owner fills it and binds the tap on "seatIcon".
class OtherInfoBox final : public View {
public:
  static constexpr std::string_view RESOURCE_FILENAME = "gres.solt1.OtherInfoBox";

  using View::View;

  void showPlayer(const protocol::UserInfo& player);
  /// Sparks along the four edges.
  void showAni();
  /// The sound, the glow and the sparks, with the pictures of the bonus if it is a known one.
  void showAnimations(protocol::slots::BonusType bonus, const SlotTheme& gameInfo);

private:
  void onCreate() override;
  void showGlow(const SlotTheme& gameInfo);
  void showBonus(protocol::slots::BonusType bonus, const SlotTheme& gameInfo);
  void showJackpot(int tier);
  void showBigWin(const SlotTheme& gameInfo);
  void showScatter(const SlotTheme& gameInfo);
  void showScatterJackpot();

  engine::Node& addEffect(std::string_view name, engine::Vec2 place);
  void addFountain(std::string_view set, engine::Vec2 place, float scale);
  int gameId() const;
};

}  // namespace app::solt1
