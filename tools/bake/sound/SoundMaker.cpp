#include "bake/sound/SoundMaker.h"

#include <cmath>

#include <fmt/core.h>

#include "bake/sound/Arranger.h"
#include "bake/sound/Bounds.h"
#include "bake/sound/Effect.h"
#include "bake/sound/Mp3.h"
#include "bake/sound/Orchestra.h"
#include "bake/sound/Speech.h"

namespace bake {
namespace {

using namespace sound;

// LUFS. Music lies a little under the effects, which leaves room for a few of them at once.
constexpr double kMusicLevel = -22;
constexpr double kEffectLevel = -20;
// All music is heard at one level, so that no room seems quieter than the next.
constexpr double kMusicSpread = 1;
// Leaves room for the overshoot of MP3 and for music and effects sounding together: a click over the
// music, or a press and its release in one tap, stays under full scale.
constexpr float kCeiling = 0.4F;
constexpr double kLongestSeconds = 30;

// One number, or two for a change from the first to the second.
Sweep readSweep(const Value& source, double lowest, double highest) {
  if (source.isList() && source.items().size() != 2) source.fail("expected one number or two");
  const Value& from = source.isList() ? source.items().front() : source;
  const Value& to = source.isList() ? source.items().back() : source;
  return {numberWithin(from, lowest, highest), numberWithin(to, lowest, highest)};
}

Effect readEffect(const Value& layer) {
  layer.checkKeys({"hit", "pitch", "length", "swell", "during", "rate", "fade", "scatter", "at", "level"});
  const Value& name = layer.required("hit");
  const std::optional<Timbre> timbre = timbreNamed(name.text());
  if (!timbre) name.fail(fmt::format("unknown kind of hit '{}'", name.text()));
  return {.timbre = *timbre,
          .pitch = readSweep(layer.required("pitch"), 20, 12000),
          .length = numberWithin(layer.required("length"), 0.001, kLongestSeconds),
          .swell = numberWithin(layer["swell"], 0, 0.99),
          .during = numberWithin(layer["during"], 0, kLongestSeconds),
          .rate = layer["during"] ? readSweep(layer.required("rate"), 0.1, 500) : Sweep{},
          .fade = numberWithin(layer["fade"], -60, 60),
          .scatter = numberWithin(layer["scatter"], 0, 1)};
}

Audio playLayer(const Value& layer) {
  if (!layer.has("say")) return synthesise(readEffect(layer));
  layer.checkKeys({"say", "at", "level"});
  return speak(layer.required("say").text());
}

}  // namespace

Files SoundMaker::make(const Recipe& recipe) const {
  const Value& params = recipe.params;
  params.checkKeys({"score", "layers", "loop", "reverb", "level", "lasts"});
  // A loop of music repeats its score; a loop of noises gives its length.
  const Value& loop = params["loop"];
  const bool loops = loop.isNumber() || loop.booleanOr(false);
  const Score score =
      (loops && !loop.isNumber()) || params["score"] ? arrange(params.required("score")) : Score{};

  Audio mix = score.parts.empty() ? Audio{} : perform(score);
  setSoundingLevel(mix, 0);
  for (const Value& layer : params["layers"].items()) {
    Audio audio = playLayer(layer);
    setSoundingLevel(audio, numberWithin(layer["level"], -60, 12));
    mixInto(mix, audio, framesIn(numberWithin(layer["at"], 0, kLongestSeconds)));
  }
  if (mix.empty()) throw Error(recipe.where, "the sound is silent: give it a score or layers");

  addReverb(mix, static_cast<float>(numberWithin(params["reverb"], 0, 1)));
  if (loops)
    foldIntoLoop(mix, framesIn(loop.isNumber() ? numberWithin(loop, 0.1, kLongestSeconds) : score.seconds));
  removeOffset(mix, loops);
  if (loops && params["lasts"]) params["lasts"].fail("a loop never ends");
  if (params["lasts"]) endBy(mix, framesIn(numberWithin(params["lasts"], 0.1, kLongestSeconds)));
  const double level = numberWithin(params["level"], -40, -10, loops ? kMusicLevel : kEffectLevel);
  setLoudness(mix, level);
  // The meter's blocks take in the inaudible tail too, which changes how many of them count: once it has
  // gone, the sound is levelled again as it will be heard.
  if (!loops) {
    trimTail(mix);
    setLoudness(mix, level);
  }
  limit(mix, kCeiling, loops);
  const bool isMusic = loops && !loop.isNumber();
  if (const double heard = loudness(mix); isMusic && std::abs(heard - kMusicLevel) > kMusicSpread) {
    throw Error(
        params["level"] ? params["level"].where() : recipe.where,
        fmt::format(
            "the music comes out at {:.1f} LUFS, {:.1f} LU {} than all music, which lies within {} LU "
            "of {} LUFS so that no room seems louder than the next: {}",
            heard, std::abs(heard - kMusicLevel), heard > kMusicLevel ? "louder" : "softer", kMusicSpread,
            kMusicLevel, params["level"] ? "leave out its 'level'" : "soften its loudest moments"));
  }

  const std::vector<std::uint8_t> file = encodeMp3(mix);
  return {{recipe.name, std::string(file.begin(), file.end())}};
}

}  // namespace bake
