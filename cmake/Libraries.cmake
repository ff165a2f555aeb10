# The third-party libraries; packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(ZLIB REQUIRED)
# Only the headers, for Beast's HTTP parser.
find_package(Boost 1.74 REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer SDL2_ttf)
# SDL_mixer passes on feature macros that it does not need and that would rule out the precompiled header.
set_property(TARGET PkgConfig::SDL PROPERTY INTERFACE_COMPILE_OPTIONS "")
pkg_check_modules(PICTURES REQUIRED IMPORTED_TARGET libpng libjpeg)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext xrender)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
# The desktop's typefaces, for the characters that the game's own lack.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The baker levels its sounds by it, and the tests measure them by it.
pkg_check_modules(LOUDNESS REQUIRED IMPORTED_TARGET libebur128)

# Tests only: a client that tries the local server, and a server that the client's transfers are tried on.
if(SPINHALL_TESTS)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

# Baking only.
pkg_check_modules(YAML REQUIRED IMPORTED_TARGET yaml-cpp)
pkg_check_modules(PAINT REQUIRED IMPORTED_TARGET librsvg-2.0 pangocairo libpng libjpeg)
pkg_check_modules(SYNTH REQUIRED IMPORTED_TARGET fluidsynth lame)
