// The names under which the screens are run. Screens reach each other by name only.
#pragma once

#include <string_view>

namespace mvc {
class AppBase;
}

namespace app {

namespace screen {
inline constexpr std::string_view kLogin = "LoginScene";
inline constexpr std::string_view kLogo = "LogoScene";
/// Sends "entry" and goes on to the lobby.
inline constexpr std::string_view kEntry = "LoadingScene";
inline constexpr std::string_view kLobby = "MainScene";
inline constexpr std::string_view kKickedOut = "CueScene";
inline constexpr std::string_view kSlotLoading = "solt1.LoadingScene";
inline constexpr std::string_view kSlots = "solt1.MainScene";
inline constexpr std::string_view kSlotMatch = "solt1.MatchScene";
inline constexpr std::string_view kRouletteLoading = "roulette.LoadingScene";
inline constexpr std::string_view kRoulette = "roulette.MainScene";
inline constexpr std::string_view kRouletteMatch = "roulette.MatchScene";
}  // namespace screen

void registerScreens(mvc::AppBase& app);

}  // namespace app
