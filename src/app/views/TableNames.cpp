#include "app/views/TableNames.h"

#include <string>

#include "app/views/common/Catalog.h"
#include "app/views/solt1/NetData.h"
#include "app/views/solt1/SlotTheme.h"

namespace app {

// Each folder is the one that the lookups of the catalogs, the win lines and the slot screens' sounds put
// before the text; an empty folder means that the text is used as it stands. The slot themes' stems are
// completed by the functions that the screens complete them with.
std::vector<engine::TableColumn> tableNames() {
  using catalog::kPictureFolder;
  using solt1::SlotTheme;
  const auto column = [](std::string_view table, std::string_view name, std::string_view folder = {}) {
    return engine::TableColumn{std::string(table), std::string(name), std::string(folder)};
  };
  return {
      column(HeadRow::kTable, "icon_str", kPictureFolder),
      column(HeadRow::kTable, "icon1_str", kPictureFolder),
      column(GameInfoRow::kTable, "icon_str", kPictureFolder),
      column(GameInfoRow::kTable, "icon_info_str", kPictureFolder),
      column(GameInfoRow::kTable, "particle_str"),
      column(ItemRow::kTable, "icon_str"),
      column(ItemRow::kTable, "icon1_str"),
      {std::string(SlotTheme::kTable), "help_img", "", &SlotTheme::helpPages},
      {std::string(SlotTheme::kTable), "big_win", "", &SlotTheme::bigWinLetters},
      column(SlotTheme::kTable, "back_img"),
      column(SlotTheme::kTable, "fntfile"),
      column(SlotTheme::kTable, "burst"),
      column(SlotTheme::kTable, "scatter_img"),
      column(SlotTheme::kTable, "scatter_img1"),
      column(SlotTheme::kTable, "element.icon_str"),
      column(SlotTheme::kTable, "music.*", solt1::kAudioPath),
      column(solt1::Payline::kTable, "icon_str", solt1::kLinePictureFolder),
      column(solt1::kTournamentSymbolTable, "icon_str"),
  };
}

}  // namespace app
