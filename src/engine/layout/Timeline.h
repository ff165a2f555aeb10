// Plays a layout's tracks on the nodes that were built with it, wherever they have been moved since.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

struct LayoutData;
struct Picture;
struct Track;

enum class Play { Once, Looped };

class Timeline : public std::enable_shared_from_this<Timeline> {
public:
  static constexpr int kFramesPerSecond = 60;

  /// `nodes` are those of `data`, in its order.
  Timeline(std::shared_ptr<const LayoutData> data, const std::vector<Node*>& nodes);

  /// Shows the clip's first frame at once and goes on while `runner` is on stage. The runner keeps the
  /// timeline alive, and stopping its actions stops it. Playing replaces whatever was playing.
  void play(std::string_view clip, Play how, Node& runner);
  void play(int first, int last, Play how, Node& runner);
  void stop() { playing_.stop(); }
  bool isPlaying() const { return playing_.isRunning(); }

  /// Puts every node, hidden or not, into its state at a frame.
  void showFrame(int frame) { apply(frame, /*hiddenToo=*/true); }
  int currentFrame() const { return frame_; }
  /// In frames; a clip may end later.
  int length() const;
  double seconds() const { return static_cast<double>(length()) / kFramesPerSecond; }

private:
  /// A node with its run of the layout's tracks.
  struct Binding {
    Handle<Node> node;
    std::size_t firstTrack;
    std::size_t endTrack;
  };

  void apply(int frame, bool hiddenToo);
  void apply(const Track& track, Node& node) const;

  std::shared_ptr<const LayoutData> data_;
  std::vector<Binding> bindings_;
  /// Holds the pictures of picture keys, so that showing one never waits for a file.
  std::vector<std::shared_ptr<const Picture>> pictures_;
  int frame_ = 0;
  TaskHandle playing_;
};

}  // namespace engine
