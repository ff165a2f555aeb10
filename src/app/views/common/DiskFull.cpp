/*
 * Picks the words and the picture that explain why an order was not kept.
 */
#include "app/views/common/DiskFull.h"

#include "engine/Nodes.h"

namespace app {
namespace {

constexpr std::string_view kNoAnswerPicture = "item_N_1031.png";
constexpr std::string_view kDiskFullPicture = "disk_full.png";

}  // namespace

std::string diskFullText(const protocol::ServerReply& reply) {
  // A missing message and an empty one both fall back to kDiskFull.
  return reply.msg && !reply.msg->empty() ? *reply.msg : std::string(kDiskFull);
}

void tellWhyInRetryPanel(engine::Node& panel, bool isDiskFull) {
  // A panel without a sprite of this name is left as it is.
  if (auto* picture = dynamic_cast<engine::Sprite*>(panel.childByName("Image_1")))
    picture->setPicture(isDiskFull ? kDiskFullPicture : kNoAnswerPicture);
}

}  // namespace app
