// What the parts of a roulette room know of its screen: its nodes, the room's state, and the few ways in
// which the tournament differs from free play.
#pragma once

#include "app/views/View.h"
#include "app/views/roulette/NetData.h"

namespace app::roulette {

struct RoomVariant {
  bool hasSound;
  double pollPeriod;
  bool chipBarWhileWaiting;
  double wheelTurnTime;
  double resultTime;  ///< From the ball's landing until the wheel is lifted.
  /// Whether the disc behind the number takes the pocket's colour, and stays away for the zeros.
  bool discHasColor;
};

class RoomView : public View {
public:
  RoomView(const Origin& origin, const RoomVariant& variant);

  const RoomVariant& variant() const { return variant_; }
  NetData& room() const { return room_; }
  /// Does nothing in a silent room.
  void playRoomSound(std::string_view file) const;
  /// The croupier's call, which the music makes way for; nothing in a silent room.
  void callOut(std::string_view file) const;
  /// One of several nodes whose names end in their number.
  static std::string numbered(std::string_view name, int number);

private:
  RoomVariant variant_;
  NetData& room_;
};

}  // namespace app::roulette
