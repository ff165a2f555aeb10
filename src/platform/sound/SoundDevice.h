// The sound output through SDL_mixer, with the sounds that it has loaded. Its calls may be slow.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>

#include <SDL_mixer.h>

#include "engine/ports/Mixer.h"
#include "platform/sound/SpeechOverMusic.h"
#include "platform/system/Owned.h"

namespace platform {

/// It is opened by the first sound that is loaded, and silent if that fails. One thread uses it, but any
/// may ask `isMusicPlaying`.
class SoundDevice {
public:
  SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
  ~SoundDevice();

  Mix_Music* loadMusic(const std::filesystem::path& file);
  void playMusic(const std::filesystem::path& file, bool loop);
  void stopMusic(bool release);
  void setMusicPaused(bool paused);
  void rewindMusic();
  bool isMusicPlaying() const;
  void setMusicVolume(float volume);

  Mix_Chunk* loadEffect(const std::filesystem::path& file);
  void unloadEffect(const std::filesystem::path& file);
  void playEffect(engine::EffectId id, const std::filesystem::path& file, bool loop, engine::EffectKind kind);
  /// Without an id, these two act on every effect.
  void stopEffect(std::optional<engine::EffectId> id);
  void setEffectPaused(std::optional<engine::EffectId> id, bool paused);
  void setEffectsVolume(float volume);

private:
  static constexpr int kChannels = SpeechOverMusic::kChannels;

  struct Channel {
    engine::EffectId effect{};
    bool looped = false;
  };

  bool open();
  int freeChannel() const;
  std::optional<int> channelOf(std::optional<engine::EffectId> id) const;

  bool tried_ = false;
  std::atomic<bool> open_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::filesystem::path currentMusic_;
  std::map<std::filesystem::path, Owned<Mix_Music, Mix_FreeMusic>> music_;
  std::map<std::filesystem::path, Owned<Mix_Chunk, Mix_FreeChunk>> effects_;
  std::array<Channel, kChannels> channels_;
  SpeechOverMusic mix_;
};

}  // namespace platform
