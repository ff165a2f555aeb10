// The one way to music and sound effects: it adds their two switches, and remembers the music last asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ports/Mixer.h"

namespace engine {

class Assets;

class AudioEngine {
public:
  AudioEngine(Mixer& mixer, Assets& assets) : mixer_(mixer), assets_(assets) {}

  bool isMusicOpen() const { return mMusicOpen; }
  bool isEffectOpen() const { return mEffectOpen; }
  /// Switched on again, the last music starts from its beginning, looped.
  void setMusicOpen(bool open);
  /// Switched off, every effect stops for good.
  void setEffectOpen(bool open);

  void playMusic(std::string_view path, bool loop = false);
  void stopMusic(bool release = false) { mixer_.stopMusic(release); }
  /// Gives no id while effects are off.
  std::optional<EffectId> playEffect(std::string_view path, bool loop = false);
  /// An effect under which the music gives way; it obeys the effects' switch.
  std::optional<EffectId> playSpeech(std::string_view path);
  void stopEffect(std::optional<EffectId> effect);
  void stopAllEffects() { mixer_.stopAllEffects(); }

  // These go straight to the mixer, whatever the switches say.
  void pauseMusic() { mixer_.setMusicPaused(true); }
  void resumeMusic() { mixer_.setMusicPaused(false); }
  void rewindMusic() { mixer_.rewindMusic(); }
  bool willPlayMusic() const { return true; }
  bool isMusicPlaying() const { return mixer_.isMusicPlaying(); }
  float getMusicVolume() const { return mixer_.musicVolume(); }
  void setMusicVolume(float volume) { mixer_.setMusicVolume(volume); }
  float getEffectsVolume() const { return mixer_.effectsVolume(); }
  void setEffectsVolume(float volume) { mixer_.setEffectsVolume(volume); }
  void pauseEffect(EffectId effect) { mixer_.setEffectPaused(effect, true); }
  void resumeEffect(EffectId effect) { mixer_.setEffectPaused(effect, false); }
  void pauseAllEffects() { mixer_.setAllEffectsPaused(true); }
  void resumeAllEffects() { mixer_.setAllEffectsPaused(false); }
  void preloadMusic(std::string_view path);
  void preloadEffect(std::string_view path);
  void unloadEffect(std::string_view path);
  Mixer& getInstance() { return mixer_; }
  /// Silences the mixer and frees its music; the mixer itself belongs to the platform.
  void destroyInstance();

private:
  std::optional<EffectId> play(std::string_view path, bool loop, EffectKind kind);

  Mixer& mixer_;
  Assets& assets_;
  bool mMusicOpen = true;
  bool mEffectOpen = true;
  std::string mLastMusic;
};

}  // namespace engine
