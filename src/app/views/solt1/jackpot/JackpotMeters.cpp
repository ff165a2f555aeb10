#include "app/views/solt1/jackpot/JackpotMeters.h"

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "app/views/solt1/SlotTheme.h"

namespace app::solt1 {
namespace {

struct JackpotGame1 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1";
  using TierMeter::TierMeter;

  // The middle tiers go by their place in the list, whatever their ids.
  void showTiers(const Pools& pools) override {
    countUp("colossal", ex::mapInfo(pools, kTopTier));
    if (pools.size() >= 2) countUp("monster", &pools[1]);
    if (pools.size() >= 3) countUp("mega", &pools[2]);
    if (pools.size() >= 4) showMini(ex::mapInfo(pools, kMiniTier));
  }
};

struct JackpotGame1008 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1008";
  using TierMeter::TierMeter;

  void showTiers(const Pools& pools) override {
    countUp("mega", ex::mapInfo(pools, kTopTier));
    if (pools.size() >= 2) showMini(ex::mapInfo(pools, kMiniTier));
  }
};

// These four have a single pool, and differ only in their looks.
struct JackpotGame3 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame3";
  using TierMeter::TierMeter;
};

struct JackpotGame1009 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1009";
  using TierMeter::TierMeter;
};

struct JackpotGame1011 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1011";
  using TierMeter::TierMeter;
};

struct JackpotGame1012 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1012";
  using TierMeter::TierMeter;
};

template <class Meter>
void add(MyApp& app, engine::Node& jackpotPic) {
  jackpotPic.addChild(View::create<Meter>({.app = app}), 0, Meter::kTag);
}

}  // namespace

void addJackpotMeter(MyApp& app, engine::Node& jackpotPic, int gameId) {
  switch (gameId) {
    case game::kLuckySevens:
    case game::kJackpotFruits: return add<JackpotGame1>(app, jackpotPic);
    case game::kJungleEyes: return add<JackpotGame3>(app, jackpotPic);
    case game::kDinoLand: return add<JackpotGame1008>(app, jackpotPic);
    case game::kSeaBed: return add<JackpotGame1009>(app, jackpotPic);
    case game::kPyramidQuest: return add<JackpotGame1010>(app, jackpotPic);
    case game::kCandyTown: return add<JackpotGame1011>(app, jackpotPic);
    case game::kHolyDragon: return add<JackpotGame1012>(app, jackpotPic);
    default: return;
  }
}

}  // namespace app::solt1
