// Turns the numbers and codes by which servers name items, avatars, games and countries into pictures.
#pragma once

#include <string>
#include <string_view>

#include "protocol/Table.h"

namespace app {

class MyApp;

struct ItemRow {
  static constexpr std::string_view kTable = "gres/dat/itemConfig.json";

  int id = 0;
  int type = 0;
  std::string name_str;
  std::string des_str;
  std::string icon_str;
  std::string icon1_str;

  void fields(auto& field) {
    field("id", id);
    field("type", type);
    field("name_str", name_str);
    field("des_str", des_str);
    field("icon_str", icon_str);
    field("icon1_str", icon1_str);
  }
};

struct HeadRow {
  static constexpr std::string_view kTable = "gres/dat/headConfig.json";

  int id = 0;
  std::string icon_str;
  std::string icon1_str;

  void fields(auto& field) {
    field("id", id);
    field("icon_str", icon_str);
    field("icon1_str", icon1_str);
  }
};

struct GameInfoRow {
  static constexpr std::string_view kTable = "gres/dat/gameInfoConfig.json";

  int id = 0;
  std::string icon_str;
  std::string icon_info_str;
  std::string name_str;
  std::string ani_str;
  /// The particles of the tile's animated icon while the pages rest; empty for none.
  std::string particle_str;

  void fields(auto& field) {
    field("id", id);
    field("icon_str", icon_str);
    field("icon_info_str", icon_info_str);
    field("name_str", name_str);
    field("ani_str", ani_str);
    field("particle_str", particle_str);
  }
};

/// Whatever it is given, each lookup yields a name that a sprite can take.
namespace catalog {

/// The folder of the pictures that the avatars' and the games' rows name.
inline constexpr std::string_view kPictureFolder = "gres/pic/";

/// The avatar in strips, profiles and friend rows, and on seats and rankings. An id beyond either end of the
/// table gives the avatar at that end.
std::string avatar(MyApp& app, int id);
std::string seatAvatar(MyApp& app, int id);
/// The empty name, which shows nothing, for an unknown item.
std::string itemIcon(MyApp& app, int id);
/// A game's lobby tile, and its emblem in statistics and unlock notices; the empty name for an unknown game.
std::string gameTile(MyApp& app, int id);
std::string gameEmblem(MyApp& app, int id);
/// The particle file of a game's animated tile; empty for none.
std::string tileParticles(MyApp& app, int id);
/// The flag of kUnknownCountry for a code that has none of its own.
std::string flag(MyApp& app, std::string_view code);

}  // namespace catalog
}  // namespace app
