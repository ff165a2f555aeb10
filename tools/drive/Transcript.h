// What a driven game was seen and heard to do: printed as one JSON object a line, and kept for tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ports/System.h"
#include "protocol/Json.h"

namespace engine {
class Node;
}

namespace drive {

/// Time that passes only when a frame is stepped.
class VirtualClock final : public engine::Clock {
public:
  static constexpr int kFramesPerSecond = 60;

  explicit VirtualClock(std::int64_t start) : start_(start) {}

  static std::int64_t framesIn(double seconds) { return std::llround(seconds * kFramesPerSecond); }

  std::int64_t millisecondsSinceEpoch() const override { return start_ + frames_ * 1000 / kFramesPerSecond; }
  std::int64_t frames() const { return frames_; }
  double seconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }
  void advance(std::int64_t frames) { frames_ += frames; }

private:
  std::int64_t start_;
  std::int64_t frames_ = 0;
};

class Transcript {
public:
  /// A sound has the argument `kLoop` when it repeats until its `Stop`, and `kSpeech` when the music gives
  /// way to it. A music's `Stop` comes when it is stopped or another music takes its place.
  enum class Kind { Screen, Request, Reply, Sound, Host, Stop };
  static constexpr std::string_view kLoop = "loop";
  static constexpr std::string_view kSpeech = "speech";

  struct Entry {
    double t;
    Kind kind;
    std::string name;  ///< The screen, the order, the sound's path below "res", or the host's method.
    protocol::JsonDocument body;  ///< Of a request or a reply, unmasked; null for a reply that was lost.
    std::vector<std::string> args;

    bool has(std::string_view arg) const { return std::ranges::find(args, arg) != args.end(); }
  };

  Transcript(const VirtualClock& clock, std::ostream* out, bool keep)
      : clock_(clock), out_(out), keep_(keep) {}

  void add(Kind kind, std::string_view name, protocol::JsonDocument body = {},
           std::vector<std::string> args = {});
  void print(const engine::Node& node, std::string_view path) const;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<std::string> names(Kind kind) const;
  std::size_t count(Kind kind, std::string_view name) const;
  /// Null when there is none.
  const Entry* last(Kind kind, std::string_view name) const;
  void clear() { entries_.clear(); }

private:
  const VirtualClock& clock_;
  std::ostream* out_;
  bool keep_;
  std::vector<Entry> entries_;
};

}  // namespace drive
