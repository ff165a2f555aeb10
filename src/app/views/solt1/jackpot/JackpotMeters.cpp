/*
 * Turns the name of a meter into a view under `jackpotPic`. A name listed in kMeters makes a view
 * of its own class; another name is taken as a layout in kMeterFolder, which a plain TierMeter
 * then loads. The tier meters defined here differ in their layouts, and two of them also in which
 * pools showTiers() puts on which labels.
 */
#include "app/views/solt1/jackpot/JackpotMeters.h"

#include <array>

#include "app/MyApp.h"
#include "app/gex/ex.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Stage.h"

namespace app::solt1 {
namespace {

struct JackpotGame1 final : TierMeter {
  static constexpr std::string_view RESOURCE_FILENAME = "res.gres.solt1.jackpot.JackpotGame1";
  using TierMeter::TierMeter;

  // The middle tiers go by their place in the list, whatever their ids.
  void showTiers(const Pools& pools) override {
    // The top and mini tiers are found by id, wherever they stand in the list. With two pools,
    // only colossal and monster are updated.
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
    // Two pools are enough for the mini tier here, while JackpotGame1 shows it from four on.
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

using MeterMaker = void (*)(MyApp& app, engine::Node& jackpotPic);

// Each instance has the signature of MeterMaker, which lets one table hold makers of different
// classes. The child gets the tag of its class: 1010 for JackpotGame1010 and the inherited 10010
// for the others.
template <class Meter>
void add(MyApp& app, engine::Node& jackpotPic) {
  jackpotPic.addChild(View::create<Meter>({.app = app}), 0, Meter::kTag);
}

struct MeterKind {
  std::string_view name;
  MeterMaker make;
};

// A meter of its own look and of one pool needs only its layout; these behave, or are named, as their classes
// say.
constexpr std::array<MeterKind, 7> kMeters{{
    {"JackpotGame1", &add<JackpotGame1>},
    {"JackpotGame3", &add<JackpotGame3>},
    {"JackpotGame1008", &add<JackpotGame1008>},
    {"JackpotGame1009", &add<JackpotGame1009>},
    {"JackpotGame1010", &add<JackpotGame1010>},
    {"JackpotGame1011", &add<JackpotGame1011>},
    {"JackpotGame1012", &add<JackpotGame1012>},
}};

constexpr std::string_view kMeterFolder = "res.gres.solt1.jackpot.";

}  // namespace

void addJackpotMeter(MyApp& app, engine::Node& jackpotPic, std::string_view meter) {
  if (meter.empty()) return;
  // A listed name ends here; the rest of the function serves only names without an entry.
  if (const auto* kind = ex::mapInfo(kMeters, meter, &MeterKind::name)) return kind->make(app, jackpotPic);
  const std::string layout = std::string(kMeterFolder).append(meter);
  // Checked before the view is made, so a name without a layout adds no child.
  if (!app.stage().assets().layout(layout)) return;  // Reported as missing.
  auto tiers = View::create<TierMeter>({.app = app});
  // TierMeter declares no RESOURCE_FILENAME, so its layout is loaded by hand.
  tiers->createResoueceNode(layout);
  jackpotPic.addChild(std::move(tiers), 0, TierMeter::kTag);
}

}  // namespace app::solt1
