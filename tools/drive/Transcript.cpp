/*
 * Turns events and nodes into lines of JSON and answers questions about the events kept. Printing
 * and keeping are independent: an event may go to the stream, to the list, to both or to neither,
 * while a printed node goes to the stream alone. The queries see only what was kept since the last
 * clear.
 */
#include "drive/Transcript.h"

#include <algorithm>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/Nodes.h"

namespace drive {
namespace {

using Line = nlohmann::ordered_json;

// Indexed by Kind, so the order must follow the enum. Stop shares "sound" with Sound and is told
// apart by its "stop" member.
constexpr const char* kKindNames[]{"screen", "request", "reply", "sound", "host", "sound"};

// Three decimals: one frame, 1/60 of a second, prints as 0.017.
double rounded(double value) {
  return std::round(value * 1000) / 1000;
}

Line pair(engine::Vec2 value) {
  return {rounded(value.x), rounded(value.y)};
}

void maskSecrets(Line& value) {
  if (!value.is_structured()) return;
  for (auto& member : value.items()) {
    const bool secret =
        member.key() == "token" || member.key() == "password" || member.key() == "purchaseToken";
    if (secret) member.value() = "***";
    // Descends into objects and arrays at any depth; a value just masked is a plain string, where
    // the descent ends at once.
    maskSecrets(member.value());
  }
}

void write(std::ostream& out, const Line& line) {
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw. Without
  // indentation, each object stays on one line.
  out << line.dump(-1, ' ', false, Line::error_handler_t::replace) << '\n';
}

Line textOf(const engine::Node& node) {
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) return label->text();
  if (const auto* field = dynamic_cast<const engine::TextField*>(&node)) return field->text();
  return nullptr;
}

Line pictureOf(const engine::Node& node) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
  // A sprite without a picture name falls through, ending in null unless the node is also an
  // emitter.
  if (sprite && !sprite->pictureName().empty()) return sprite->pictureName();
  if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(&node)) return emitter->file();
  return nullptr;
}

}  // namespace

void Transcript::add(Kind kind, std::string_view name, protocol::JsonDocument body,
                     std::vector<std::string> args) {
  if (out_) {
    Line line{{"t", rounded(clock_.seconds())}, {kKindNames[static_cast<int>(kind)], name}};
    // The assignment copies the body into the line and masks that copy; the body kept below stays
    // whole.
    if (kind == Kind::Request || kind == Kind::Reply) maskSecrets(line["body"] = body.value());
    if (kind == Kind::Host) line["args"] = args;
    if (kind == Kind::Sound) {
      for (const std::string& arg : args) line[arg] = true;
    }
    if (kind == Kind::Stop) line["stop"] = true;
    write(*out_, line);
  }
  // Comes after the printing because it moves the body and the arguments away. The time is kept
  // unrounded.
  if (keep_)
    entries_.push_back({clock_.seconds(), kind, std::string(name), std::move(body), std::move(args)});
}

void Transcript::print(const engine::Node& node, std::string_view path) const {
  if (!out_) return;
  write(*out_, {{"t", rounded(clock_.seconds())},
                {"node", node.name()},
                {"path", path},
                {"visible", node.isShown()},
                {"at", pair(node.position())},
                {"scale", pair(node.scale())},
                {"rotation", pair(node.rotation())},
                {"opacity", node.opacity()},
                {"text", textOf(node)},
                {"picture", pictureOf(node)}});
}

std::vector<std::string> Transcript::names(Kind kind) const {
  std::vector<std::string> found;
  for (const Entry& entry : entries_) {
    if (entry.kind == kind) found.push_back(entry.name);
  }
  return found;
}

std::size_t Transcript::count(Kind kind, std::string_view name) const {
  return std::ranges::count_if(entries_,
                               [&](const Entry& entry) { return entry.kind == kind && entry.name == name; });
}

const Transcript::Entry* Transcript::last(Kind kind, std::string_view name) const {
  // Searches from the back to find the newest. The pointer leads into the list, so a later add or
  // clear may invalidate it.
  const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& entry) {
    return entry.kind == kind && entry.name == name;
  });
  return found == entries_.rend() ? nullptr : &*found;
}

}  // namespace drive
