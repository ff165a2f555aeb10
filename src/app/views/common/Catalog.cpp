/*
 * Finds a row of a configuration table by id and makes a picture or particle name from one of its
 * columns. Avatars go through nearestHead, which puts a row from an end of the table in place of
 * an unknown id, while items and games give the empty name. Flags use no table: their file name is
 * built from the country code and checked against the assets.
 */
#include "app/views/common/Catalog.h"

#include "app/MyApp.h"
#include "engine/assets/Assets.h"

namespace app::catalog {
namespace {

template <class Row>
std::string pictureFile(const Row* row, std::string Row::*column) {
  return row != nullptr ? std::string(kPictureFolder).append(row->*column) : std::string();
}

const HeadRow* nearestHead(MyApp& app, int id) {
  const auto& heads = app.config().table<HeadRow>();
  // An empty table returns its null row here, because back() and front() need at least one row.
  if (const HeadRow* row = heads.find(id); row != nullptr || heads.empty()) return row;
  // If the ids run from 1 to 20, then 25 gives row 20 and 0 gives row 1. An id missing from the
  // middle also gives the first row.
  return id > heads.rows().back().id ? &heads.rows().back() : &heads.rows().front();
}

std::string flagFile(std::string_view code) {
  return std::string("gres/flags/").append(code).append(".png");
}

}  // namespace

std::string avatar(MyApp& app, int id) {
  return pictureFile(nearestHead(app, id), &HeadRow::icon_str);
}

std::string seatAvatar(MyApp& app, int id) {
  return pictureFile(nearestHead(app, id), &HeadRow::icon1_str);
}

std::string itemIcon(MyApp& app, int id) {
  const auto* row = app.config().getDataFromID<ItemRow>(id);
  return row != nullptr ? row->icon_str : std::string();
}

std::string gameTile(MyApp& app, int id) {
  return pictureFile(app.config().getDataFromID<GameInfoRow>(id), &GameInfoRow::icon_str);
}

std::string gameEmblem(MyApp& app, int id) {
  return pictureFile(app.config().getDataFromID<GameInfoRow>(id), &GameInfoRow::icon_info_str);
}

std::string tileParticles(MyApp& app, int id) {
  const auto* row = app.config().getDataFromID<GameInfoRow>(id);
  return row != nullptr ? row->particle_str : std::string();
}

std::string flag(MyApp& app, std::string_view code) {
  const std::string file = flagFile(countryCode(code));
  return app.stage().assets().hasPicture(file) ? file : flagFile(kUnknownCountry);
}

}  // namespace app::catalog
