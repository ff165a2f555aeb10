// The ports that, in a driven game, write into the transcript what they were asked to do.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drive/Transcript.h"
#include "engine/ports/Host.h"
#include "engine/ports/Mixer.h"

namespace drive {

// Nothing is played here: what counts as sounding follows from the start and stop calls alone, and
// the passing of time ends nothing.
class RecordingMixer final : public engine::Mixer {
public:
  explicit RecordingMixer(Transcript& transcript) : transcript_(transcript) {}

  /// A new music ends the one before, as it does in the game.
  void playMusic(const std::filesystem::path& file, bool loop) override {
    // Must come before the new music is noted, so that the old one's Stop precedes the new Sound
    // and names the old file.
    stopMusic(false);
    record(file, Transcript::Kind::Sound, loop ? Transcript::kLoop : "");
    music_ = file;
  }
  void stopMusic(bool /*release*/) override {
    // Emptying the field in the same step makes a second stop write nothing.
    if (music_) record(*std::exchange(music_, std::nullopt), Transcript::Kind::Stop);
  }
  bool isMusicPlaying() const override { return music_.has_value(); }
  engine::EffectId playEffect(const std::filesystem::path& file, bool loop,
                              engine::EffectKind kind) override {
    const bool speech = kind == engine::EffectKind::Speech;
    // One mark at most, and the loop wins: looping speech is recorded as a loop, without the
    // speech mark.
    record(file, Transcript::Kind::Sound, loop ? Transcript::kLoop : speech ? Transcript::kSpeech : "");
    // Counted up before use, so the first id is 1 and stopping an effect does not free its number
    // for another.
    const engine::EffectId id{++effects_};
    sounding_.emplace(id, Effect{file, loop});
    return id;
  }
  /// Only a loop is known to sound still when it is stopped.
  void stopEffect(engine::EffectId effect) override {
    // An id that is unknown or already stopped is ignored. A short effect is forgotten without a
    // Stop entry, since it may have ended by itself.
    if (const auto found = sounding_.find(effect); found != sounding_.end()) {
      if (found->second.loop) record(found->second.file, Transcript::Kind::Stop);
      sounding_.erase(found);
    }
  }
  void stopAllEffects() override {
    for (const auto& [effect, sound] : sounding_) {
      if (sound.loop) record(sound.file, Transcript::Kind::Stop);
    }
    sounding_.clear();
  }
  /// The effects that have been started and not stopped, by file name; a real mixer would also have let
  /// the short ones end by now.
  std::vector<std::string> unstopped() const {
    std::vector<std::string> files;
    for (const auto& [effect, sound] : sounding_) files.push_back(sound.file.filename().string());
    return files;
  }

  // From here on the calls leave no trace in the transcript, and both volumes read as 1 whatever
  // was set.
  void setMusicPaused(bool) override {}
  void rewindMusic() override {}
  float musicVolume() const override { return 1; }
  void setMusicVolume(float) override {}
  void preloadMusic(const std::filesystem::path&) override {}
  void setEffectPaused(engine::EffectId, bool) override {}
  void setAllEffectsPaused(bool) override {}
  float effectsVolume() const override { return 1; }
  void setEffectsVolume(float) override {}
  void preloadEffect(const std::filesystem::path&) override {}
  void unloadEffect(const std::filesystem::path&) override {}

private:
  void record(const std::filesystem::path& file, Transcript::Kind kind, std::string_view arg = "") {
    const std::string& path = file.native();
    std::vector<std::string> args;
    if (!arg.empty()) args.emplace_back(arg);
    // Keeps the path from the last "/gres/" on, without its leading slash: "/a/gres/b.mp3" becomes
    // "gres/b.mp3". Where that folder does not occur, rfind gives npos, which plus 1 wraps to 0,
    // and the whole path is written.
    transcript_.add(kind, path.substr(path.rfind("/gres/") + 1), {}, std::move(args));
  }

  Transcript& transcript_;
  std::optional<std::filesystem::path> music_;
  std::uint64_t effects_ = 0;
  struct Effect {
    std::filesystem::path file;
    bool loop = false;
  };
  std::map<engine::EffectId, Effect> sounding_;
};

class RecordingBrowser final : public engine::Browser {
public:
  explicit RecordingBrowser(Transcript& transcript) : transcript_(transcript) {}

  void open(const std::string& url) override {
    transcript_.add(Transcript::Kind::Host, "openURL", {}, {url});
  }

private:
  Transcript& transcript_;
};

// Wraps another host, which must outlive it, and passes that host's answers back unchanged.
class RecordingHost final : public engine::Host {
public:
  RecordingHost(Transcript& transcript, engine::Host& host) : transcript_(transcript), host_(host) {}

  std::optional<std::string> call(std::string_view method, const std::vector<std::string>& args) override {
    // Written before the call is passed on, so the entry stands ahead of anything the call itself
    // causes to be written, and is there even if the call throws.
    transcript_.add(Transcript::Kind::Host, method, {}, args);
    return host_.call(method, args);
  }
  void update(double seconds, const EntryCaller& callEntry) override { host_.update(seconds, callEntry); }

private:
  Transcript& transcript_;
  engine::Host& host_;
};

}  // namespace drive
