/*
 * Ties a room's parts to the shared room data and mutes sounds and calls when the variant has
 * none.
 */
#include "app/views/roulette/room/RoomView.h"

#include "app/MyApp.h"

namespace app::roulette {

RoomView::RoomView(const Origin& origin, const RoomVariant& variant)
    : View(origin), variant_(variant), room_(getApp().shared<NetData>()) {
  mAudioPath = "res/gres/roulette/audio/";
}

void RoomView::playRoomSound(std::string_view file) const {
  if (variant_.hasSound) playSound(file);
}

void RoomView::callOut(std::string_view file) const {
  if (variant_.hasSound) playSpeech(file);
}

// The number isn't padded: "seatBtn" and 3 give "seatBtn3".
std::string RoomView::numbered(std::string_view name, int number) {
  return std::string(name) + std::to_string(number);
}

}  // namespace app::roulette
