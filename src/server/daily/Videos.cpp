/*
 * Pays a fixed sum for each video watched, until the stored tally of the day reaches its limit.
 */
#include "server/daily/Videos.h"

namespace server {

using namespace protocol;

Videos::Videos(Hall& hall)
    : hall_(hall), terms_(hall.loadRecord<Terms>("videos")), tallies_(hall.database, "videos") {
  hall.router.on<Watching>(std::bind_front(&Videos::reward, this));
  hall.events.entering.listen(
      [this](const Player&, Entry::Reply& reply) { reply.deploy.watchingprice = terms_.chips; });
}

UserReply Videos::reward(Player& player) {
  Tally tally = tallies_.load(player.id);
  // Only a tally from an earlier day starts again, so setting the clock back wins no further
  // videos.
  if (const Day today = dayOf(hall_.now()); tally.day < today) tally = {.day = today};
  if (tally.watched >= terms_.perDay) throw Refusal("No more video rewards today. Come back tomorrow!");
  ++tally.watched;
  tallies_.save(player.id, tally);

  player.creditChips(terms_.chips);
  // Raised before the report, which thus sees the player as the listeners left them.
  hall_.events.videoWatched.raise(player);
  return {{}, hall_.progression.report(player)};
}

}  // namespace server
