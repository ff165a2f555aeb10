// The port to the sound output: one music track and any number of effects.
#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

/// Names one playing of an effect. Ids are never reused, so a stale one does nothing.
enum class EffectId : std::uint64_t {};

/// Speech is an effect that the music gives way to while it sounds, so that its words are understood.
enum class EffectKind { Sound, Speech };

/// Volumes run from 0 to 1. A file that cannot be read is silent.
class Mixer {
public:
  virtual ~Mixer() = default;

  virtual void playMusic(const std::filesystem::path& file, bool loop) = 0;
  virtual void stopMusic(bool release) = 0;
  virtual void setMusicPaused(bool paused) = 0;
  virtual void rewindMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual float musicVolume() const = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual void preloadMusic(const std::filesystem::path& file) = 0;

  virtual EffectId playEffect(const std::filesystem::path& file, bool loop, EffectKind kind) = 0;
  virtual void stopEffect(EffectId effect) = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectPaused(EffectId effect, bool paused) = 0;
  virtual void setAllEffectsPaused(bool paused) = 0;
  virtual float effectsVolume() const = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual void preloadEffect(const std::filesystem::path& file) = 0;
  virtual void unloadEffect(const std::filesystem::path& file) = 0;
};

}  // namespace engine
