/*
 * Turns written music into numbers. readLine cuts a line into bars, places and words and gives
 * each sounding word its time, without looking at what the word means; readKey and Chord then read
 * such words as notes or chords. Both take the pitch off the front with takePitch and look up what
 * is left.
 */
#include "bake/sound/Notation.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace bake::sound {
namespace {

constexpr int kOctave = 12;

using Place = std::vector<std::string>;

// Gives one entry for each place of the bar, with several words where brackets share it: "C4 (D4
// E4)" becomes {C4} and {D4, E4}. Brackets cannot reach over a bar line, as each bar is read
// alone.
std::vector<Place> placesOf(const std::string& bar) {
  std::vector<Place> places;
  std::istringstream words(bar);
  bool inBrackets = false;
  for (std::string word; words >> word;) {
    if (!inBrackets) places.emplace_back();
    if (!inBrackets && word.starts_with('(')) {
      inBrackets = true;
      word.erase(0, 1);
    }
    if (inBrackets && word.ends_with(')')) {
      inBrackets = false;
      word.pop_back();
    }
    places.back().push_back(word);
  }
  if (inBrackets) throw std::invalid_argument(fmt::format("a bracket is left open in '{}'", bar));
  if (places.empty()) throw std::invalid_argument("a bar is empty; write '.' for a bar's rest");
  return places;
}

// Takes the letter and its sharp or flat off the front of `text`. Gives semitones above C.
int takePitch(std::string_view& text) {
  // A letter's index is its semitone: C is 0, E 4, F 5 and B 11. With an accidental the result may
  // leave the octave, as Cb is -1.
  constexpr std::string_view kScale = "C D EF G A B";
  const std::size_t letter = text.empty() ? std::string_view::npos : kScale.find(text.front());
  if (letter == std::string_view::npos) {
    throw std::invalid_argument(fmt::format("'{}' is neither a note nor a chord", text));
  }
  text.remove_prefix(1);
  const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
  if (accidental != 0) text.remove_prefix(1);
  return static_cast<int>(letter) + accidental;
}

// Gives the key of this pitch from 6 below `around` to 5 above it. For G (7) around 60, lowest is
// 54, -47 % 12 is -11, and the second step makes that 1, so the key is 55. Without that step a
// negative remainder would land an octave too low.
int nearestKey(int pitch, int around) {
  const int lowest = around - kOctave / 2;
  return lowest + ((pitch - lowest) % kOctave + kOctave) % kOctave;
}

}  // namespace

Line readLine(std::string_view text) {
  Line line;
  // Kept from bar to bar, so "-" at the start of a bar holds the last note over the line; after a
  // rest it prolongs the rest.
  bool sounding = false;
  std::istringstream bars{std::string(text)};
  for (std::string bar; std::getline(bars, bar, '|'); ++line.bars) {
    const std::vector<Place> places = placesOf(bar);
    double time = line.bars;
    for (const Place& place : places) {
      // In "C4 (D4 E4)" C4 gets 1 / (2 * 1) of the bar and the others 1 / (2 * 2) each.
      const double length = 1 / static_cast<double>(places.size() * place.size());
      for (const std::string& word : place) {
        if (word != "-") {
          sounding = word != ".";
          if (sounding) line.steps.push_back({word, time, 0});
        }
        if (sounding) line.steps.back().length += length;
        time += length;
      }
    }
  }
  if (line.bars == 0) throw std::invalid_argument("the line is empty");
  return line;
}

int readKey(std::string_view note) {
  std::string_view octave = note;
  const int pitch = takePitch(octave);
  if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') {
    throw std::invalid_argument(fmt::format("the note '{}' needs an octave from 0 to 8", note));
  }
  // C4 is 12 * (4 + 1) + 0 = 60.
  return kOctave * (octave[0] - '0' + 1) + pitch;
}

Chord::Chord(std::string_view symbol) {
  // Three-note kinds still fill the places of root, third and fifth, which degree finds by index;
  // so "5" has its fifth twice.
  static const std::map<std::string_view, std::vector<int>> kKinds{
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},      {"5", {0, 7, 7}},        {"sus", {0, 5, 7}},
      {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},  {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6, 9}}, {"m7b5", {0, 3, 6, 10}}, {"7sus", {0, 5, 7, 10}}};
  std::string_view kind = symbol;
  root_ = takePitch(kind);
  const auto found = kKinds.find(kind);
  if (found == kKinds.end()) throw std::invalid_argument(fmt::format("unknown chord '{}'", symbol));
  intervals_ = found->second;
}

int Chord::degree(int number, int around) const {
  constexpr int kDegrees = 7;
  const int plain = (number - 1) % kDegrees;
  if (number < 1 || number > 2 * kDegrees + 1 || plain % 2 != 0) {
    throw std::invalid_argument(fmt::format("{} is not a degree of a chord", number));
  }
  // A triad has no seventh; the octave stands in.
  const auto index = static_cast<std::size_t>(plain / 2);
  const int interval = index < intervals_.size() ? intervals_[index] : kOctave;
  // Degree 10 of "C" around 60 is 60 + 4 + 12 = 76.
  return nearestKey(root_, around) + interval + kOctave * ((number - 1) / kDegrees);
}

std::vector<int> Chord::voicing(int around) const {
  // A major seventh would rub against the root just above it; the bass has the root anyway.
  const bool rootless = intervals_.back() == kOctave - 1;
  std::vector<int> keys;
  for (const int interval : intervals_) {
    const int key = nearestKey(root_ + interval, around);
    // Drops the doubled fifth of "5". The keys keep the chord's order, not that of pitch: "C"
    // around 60 gives 60, 64, 55.
    if ((interval != 0 || !rootless) && (keys.empty() || keys.back() != key)) keys.push_back(key);
  }
  return keys;
}

}  // namespace bake::sound
