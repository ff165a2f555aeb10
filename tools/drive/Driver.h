// Runs the real client without a window, in fixed steps of virtual time, against the local server on the same
// clock. The same seed and the same steps give the same game. What cannot be done throws std::runtime_error.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "drive/Line.h"
#include "drive/Transcript.h"
#include "engine/core/Geometry.h"
#include "engine/layout/Layout.h"
#include "engine/ports/Input.h"

namespace app {
class MyApp;
}
namespace engine {
class Stage;
}
namespace platform {
class OffscreenRenderer;
class StandInHost;
}  // namespace platform
namespace server {
class LocalServer;
}

namespace drive {

class RecordingMixer;

struct Options {
  std::uint64_t seed = 1;
  bool phone = true;
  /// Outside servers, in place of the local one. Time stands still while they are asked.
  std::string loginUrl;
  std::string updateUrl;
  /// The local server's addresses, handed out as well, are https ones, as a server's away from this machine
  /// would be.
  bool encrypted = false;
  /// Without one, nothing is kept.
  std::filesystem::path dataDir;
  std::filesystem::path resFolder = "res";
  /// Of screenshots, in pixels for each point.
  int zoom = 1;
  /// As in a window, pictures are decoded as soon as they are loaded, though no frame may ever be drawn.
  bool decodeAhead = false;
  std::ostream* out = nullptr;
  bool keepTranscript = true;
};

class Driver {
public:
  /// `until` gives up after this many virtual seconds.
  static constexpr double kPatience = 60;

  /// Starts the game at its first screen.
  explicit Driver(Options options = {});
  ~Driver();

  app::MyApp& app() { return *app_; }
  std::uint64_t seed() const;
  engine::Stage& stage();
  server::LocalServer& server();
  platform::StandInHost& phone();
  platform::OffscreenRenderer& renderer();
  Line& line();
  RecordingMixer& mixer();
  Transcript& transcript();

  /// Ends the game and starts it again on the same device, with the same server.
  void restart();

  // Time.
  double now() const;
  void frame();
  /// Called at the end of every frame, where a window would draw it.
  void afterEachFrame(std::function<void()> watch) { afterFrame_ = std::move(watch); }
  void wait(double seconds);
  /// Moves the clock on without any frames, as when the game is closed or minimised.
  void skip(double seconds);
  void until(const std::function<bool()>& holds, std::string_view what, double patience = kPatience);
  void untilScreen(std::string_view name);
  void untilShown(std::string_view path);
  void untilGone(std::string_view path);

  // Nodes, by the paths of NodePath.h.
  std::string screen();
  /// Null when there is none.
  engine::Node* find(std::string_view path);
  engine::Node& node(std::string_view path);
  bool isShown(std::string_view path);
  std::string text(std::string_view path);
  std::string picture(std::string_view path);
  /// The middle of the node, or of the first of that path that a finger can reach.
  engine::Vec2 reach(std::string_view path);

  // Input. Each is followed by one frame.
  void tap(std::string_view path) { tap(reach(path)); }
  void tap(engine::Vec2 place);
  void press(engine::Vec2 place);
  void move(engine::Vec2 place);
  void release();
  /// Presses, moves in a few steps and releases.
  void drag(engine::Vec2 from, engine::Vec2 to);
  /// The mouse wheel, with the pointer there: y notches away from the player, x to the right.
  void wheel(engine::Vec2 place, engine::Vec2 notches);
  void key(engine::Key key);
  void type(std::string_view text);
  void callHostEntry(std::string_view name, const std::string& argument = {});

  /// Shows one layout alone, in its start state.
  engine::Layout& showLayout(std::string_view name);
  void shot(const std::filesystem::path& file);

private:
  struct Device;

  void noteScreen();

  std::unique_ptr<Device> device_;
  std::unique_ptr<app::MyApp> app_;
  engine::Handle<engine::Node> scene_;
  engine::Vec2 finger_;
  std::optional<engine::Layout> layout_;
  std::function<void()> afterFrame_;
};

}  // namespace drive
