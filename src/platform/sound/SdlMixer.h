// The mixer port. It passes every call on to a thread of its own, so that neither opening the device nor
// decoding a sound holds up a frame.
#pragma once

#include <atomic>
#include <memory>

#include "engine/ports/Mixer.h"
#include "platform/system/WorkQueue.h"

namespace platform {

class SoundDevice;

class SdlMixer final : public engine::Mixer {
public:
  SdlMixer();
  ~SdlMixer() override;

  void playMusic(const std::filesystem::path& file, bool loop) override;
  void stopMusic(bool release) override;
  void setMusicPaused(bool paused) override;
  void rewindMusic() override;
  bool isMusicPlaying() const override;
  float musicVolume() const override { return musicVolume_; }
  void setMusicVolume(float volume) override;
  void preloadMusic(const std::filesystem::path& file) override;

  engine::EffectId playEffect(const std::filesystem::path& file, bool loop, engine::EffectKind kind) override;
  void stopEffect(engine::EffectId effect) override;
  void stopAllEffects() override;
  void setEffectPaused(engine::EffectId effect, bool paused) override;
  void setAllEffectsPaused(bool paused) override;
  float effectsVolume() const override { return effectsVolume_; }
  void setEffectsVolume(float volume) override;
  void preloadEffect(const std::filesystem::path& file) override;
  void unloadEffect(const std::filesystem::path& file) override;

private:
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  bool musicWanted_ = false;
  std::atomic<int> musicStarting_ = 0;
  std::uint64_t lastEffect_ = 0;
  std::unique_ptr<SoundDevice> device_;
  WorkQueue thread_{1};  ///< Last, so that it ends before what it uses.
};

}  // namespace platform
