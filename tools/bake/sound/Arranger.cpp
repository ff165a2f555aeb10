/*
 * Turns a written score into timed notes for each part. The constructor reads the tempo and the
 * players; arrange() then plays either the whole score as one section or the turns of its form,
 * one after another. In a section a player's line is repeated to fill the bars, and its words
 * become keys, with the section's Harmony supplying the chords. Notes gather in the players while
 * bar_ marks how far the score has come, and are moved out at the end, so an Arranger arranges
 * only once.
 */
#include "bake/sound/Arranger.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <sstream>

#include <fmt/core.h>

#include "bake/sound/Bounds.h"
#include "bake/sound/Dice.h"
#include "bake/sound/Notation.h"

namespace bake::sound {
namespace {

constexpr int kOctave = 12;
constexpr int kHighestKey = 127;
constexpr int kPlainVelocity = 88;
constexpr int kAccentVelocity = 108;
constexpr int kSoftVelocity = 64;
constexpr double kHeldShare = 0.94;  // Of a note's time; the rest is the breath before the next.
constexpr double kInstant = 1e-6;    // Of a bar; covers the rounding of triplets.

// Runs `read` and puts what it cannot read down to the line of `source`.
auto readAt(const Value& source, auto&& read) {
  try {
    return read();
  } catch (const std::invalid_argument& fault) {
    source.fail(fault.what());
  }
}

Line lineOf(const Value& source) {
  return source ? readAt(source, [&] { return readLine(source.text()); }) : Line{};
}

// Keeps empty pieces between separators, though not one after the last: "1++3" gives "1", "" and
// "3", while "1+" gives just "1".
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; std::getline(stream, word, separator);) words.push_back(word);
  return words;
}

// Takes the mark for loud or soft off the end of `word`.
int takeVelocity(std::string& word) {
  const int velocity = word.ends_with('!')   ? kAccentVelocity
                       : word.ends_with('~') ? kSoftVelocity
                                             : kPlainVelocity;
  // keysOf() must not see the mark: "C4!" leaves "C4" and gives 108.
  if (velocity != kPlainVelocity) word.pop_back();
  return velocity;
}

// The chords of a section.
class Harmony {
public:
  explicit Harmony(const Value& source) {
    const Line line = lineOf(source);
    bars_ = line.bars;
    for (const Step& step : line.steps) {
      changes_.emplace_back(step.start, readAt(source, [&] { return Chord(step.word); }));
    }
  }

  int bars() const { return bars_; }

  const Chord& at(double bar) const {
    const Chord* sounding = nullptr;
    for (const auto& [start, chord] : changes_) {
      // The last change that has begun wins, which needs the changes in order of time. kInstant
      // lets a note at 0.6666666 take the chord that starts at 0.6666667.
      if (start <= bar + kInstant) sounding = &chord;
    }
    if (!sounding) throw std::invalid_argument("this line follows the chords, but there are none");
    return *sounding;
  }

private:
  std::vector<std::pair<double, Chord>> changes_;
  int bars_ = 0;
};

struct Player {
  std::string name;
  Value pattern;  // What it plays when it has not got the tune.
  int around = 0;
  int shift = 0;  // Semitones.
  Part part;
};

Player readPlayer(const Value::Entry& entry, int transpose) {
  // A part may be written as a bare pattern or as a map of settings. Left empty, it has no
  // pattern, and its key names the instrument.
  const bool patternOnly = entry.value && !entry.value.isMap();
  const Value settings = patternOnly ? Value() : entry.value;
  if (settings) settings.checkKeys({"instrument", "play", "around", "octave", "level", "pan"});

  const Value& name = settings["instrument"] ? settings["instrument"] : entry.key;
  std::optional<Instrument> instrument = instrumentNamed(name.text());
  if (!instrument) name.fail(fmt::format("unknown instrument '{}'", name.text()));
  instrument->level = numberWithin(settings["level"], -60, 12, instrument->level);
  instrument->pan = numberWithin(settings["pan"], -1, 1, instrument->pan);

  return {.name = entry.key.text(),
          .pattern = patternOnly ? entry.value : settings["play"],
          .around = readAt(settings["around"], [&] { return readKey(settings["around"].textOr("E4")); }),
          .shift = transpose + kOctave * static_cast<int>(numberWithin(settings["octave"], -4, 4, 0)),
          .part = {.instrument = *instrument}};
}

std::vector<int> keysOf(const std::string& word, const Player& player, const Harmony& harmony, double bar) {
  // A drum has one fixed key and returns before the shift, so neither its octave nor transposing
  // moves it.
  if (const std::optional<int> drum = player.part.instrument.drum) {
    if (word != "x") throw std::invalid_argument(fmt::format("a drum plays 'x', not '{}'", word));
    return {*drum};
  }
  std::vector<int> keys;
  if (word == "x") {
    keys = harmony.at(bar).voicing(player.around);
  } else {
    for (const std::string& note : split(word, '+')) {
      // One or two digits name a degree of the chord, anything else a key. The limit also keeps
      // std::stoi within its range.
      const bool isDegree =
          !note.empty() && note.size() <= 2 && note.find_first_not_of("0123456789") == note.npos;
      keys.push_back(isDegree ? harmony.at(bar).degree(std::stoi(note), player.around) : readKey(note));
    }
  }
  // The shift comes after the chord is voiced, so chords, degrees and written keys move alike. The
  // range is checked on the shifted key: 120 with a shift of 12 is refused.
  for (int& key : keys) {
    key += player.shift;
    if (key < 0 || key > kHighestKey) throw std::invalid_argument(fmt::format("'{}' is out of range", word));
  }
  return keys;
}

class Arranger {
public:
  explicit Arranger(const Value& written)
      : written_(written),
        beats_(numberWithin(written["beats"], 1, 12, 4)),
        tempo_(numberWithin(written.required("tempo"), 20, 400)),
        swing_(numberWithin(written["swing"], 0.5, 0.75, 0.5)) {
    const int transpose = static_cast<int>(numberWithin(written["transpose"], -24, 24, 0));
    for (const Value::Entry& entry : written.required("parts").entries()) {
      players_.push_back(readPlayer(entry, transpose));
    }
  }

  Score arrange() {
    if (written_.has("sections")) {
      written_.checkKeys({"tempo", "beats", "swing", "transpose", "parts", "sections", "form"});
      for (const Value& turn : written_.required("form").items()) playTurn(turn);
    } else {
      written_.checkKeys({"tempo", "beats", "swing", "transpose", "parts", "chords", "tune"});
      playJingle();
    }
    // bar_ is still 0 when the form is empty or none of its sections has any length.
    if (bar_ == 0) written_.fail("the score has neither chords nor a tune");

    Score score{.seconds = secondsAt(bar_)};
    for (Player& player : players_) {
      if (!player.part.notes.empty()) score.parts.push_back(std::move(player.part));
    }
    return score;
  }

private:
  using Names = std::set<std::string>;

  // A score of one section, whose tune goes to everybody without a pattern.
  void playJingle() {
    Names soloists;
    for (const Player& player : players_) {
      if (!player.pattern) soloists.insert(player.name);
    }
    // The score itself serves as the section: it holds the chords and the tune, and checkKeys()
    // has ruled out a "play" of its own.
    playSection(written_, soloists, {});
  }

  // An entry of the form, such as "A flute -snare".
  void playTurn(const Value& turn) {
    const std::vector<std::string> words = split(turn.text(), ' ');
    const Value& section = written_["sections"][words.empty() ? "" : words.front()];
    if (!section) turn.fail(fmt::format("'{}' does not begin with the name of a section", turn.text()));
    section.checkKeys({"chords", "tune", "play"});

    Names soloists;
    Names resting;
    for (const std::string& word : std::span(words).subspan(1)) {
      const bool rests = word.starts_with('-');
      (rests ? resting : soloists).insert(checkedPart(word.substr(rests ? 1 : 0), turn));
    }
    playSection(section, soloists, resting);
  }

  std::string checkedPart(const std::string& name, const Value& source) const {
    if (!written_["parts"].has(name)) source.fail(fmt::format("the score has no part '{}'", name));
    return name;
  }

  void playSection(const Value& section, const Names& soloists, const Names& resting) {
    const Harmony harmony(section["chords"]);
    const int tuneBars = lineOf(section["tune"]).bars;
    // Either may be missing; the lengths must agree only when both are there.
    if (tuneBars > 0 && harmony.bars() > 0 && tuneBars != harmony.bars()) {
      section["tune"].fail(
          fmt::format("the tune has {} bars, but the chords have {}", tuneBars, harmony.bars()));
    }
    const int bars = std::max(tuneBars, harmony.bars());
    for (const Value::Entry& entry : section["play"].entries()) checkedPart(entry.key.text(), entry.key);

    for (Player& player : players_) {
      const Value& ownLine = section["play"][player.name];
      // The tune comes before the section's own line, and that before the player's pattern. A
      // player with none of them stays silent, as does one that rests, but a soloist needs a tune
      // even when resting.
      const Value& line = soloists.contains(player.name) ? section.required("tune")
                          : ownLine                      ? ownLine
                                                         : player.pattern;
      if (line && !resting.contains(player.name))
        readAt(line, [&] { play(player, lineOf(line), harmony, bars); });
    }
    // Moves on only after all the players, because they share the section's first bar.
    bar_ += bars;
  }

  // Repeats the line until the section is full.
  void play(Player& player, const Line& line, const Harmony& harmony, int bars) {
    // A line of 2 bars in a section of 5 starts at 0, 2 and 4, and the last round breaks off at
    // bar 5.
    for (int first = 0; first < bars; first += line.bars) {
      // `step` is a copy, since takeVelocity() shortens its word and the next round needs the mark
      // again.
      for (Step step : line.steps) {
        const double start = first + step.start;
        if (start + kInstant >= bars) break;
        const double begins = secondsAt(bar_ + start);
        const double ends = secondsAt(bar_ + std::min<double>(start + step.length, bars));
        // No player strikes two notes quite alike.
        const int velocity = takeVelocity(step.word) + static_cast<int>(6 * dice_.roll());
        // One roll serves all keys of a step, so a chord is struck evenly. Chords are looked up by
        // the bar within the section, not within the score.
        for (const int key : keysOf(step.word, player, harmony, start)) {
          player.part.notes.push_back({begins, std::lerp(begins, ends, kHeldShare), key, velocity});
        }
      }
    }
  }

  // Swing stretches the first half of each beat and squeezes the second.
  double secondsAt(double bar) const {
    double beat = 0;
    // With 4 beats, a swing of 0.66 and a tempo of 120, bar 1.125 is beat 4.5. The second half of
    // a beat starts at 0.66 of it, so this falls at 4.66 * 60 / 120 = 2.33 s. A swing of 0.5
    // leaves the time as it is.
    const double share = std::modf(bar * beats_, &beat);
    const double swung = share < 0.5 ? 2 * share * swing_ : std::lerp(swing_, 1.0, 2 * share - 1);
    return (beat + swung) * 60 / tempo_;
  }

  const Value& written_;
  double beats_;
  double tempo_;
  double swing_;
  std::vector<Player> players_;
  int bar_ = 0;
  Dice dice_;
};

}  // namespace

Score arrange(const Value& written) {
  return Arranger(written).arrange();
}

}  // namespace bake::sound
