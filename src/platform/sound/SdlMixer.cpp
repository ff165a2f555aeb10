#include "platform/sound/SdlMixer.h"

#include <algorithm>
#include <chrono>

#include "platform/sound/SoundDevice.h"

namespace platform {
namespace {

/// A device that is slow to open must not then play everything that has piled up.
constexpr std::chrono::seconds kLatestEffect{1};

float inRange(float volume) {
  return volume > 0 ? std::min(volume, 1.f) : 0;
}

}  // namespace

SdlMixer::SdlMixer() : mDevice(std::make_unique<SoundDevice>()) {}

SdlMixer::~SdlMixer() = default;

void SdlMixer::playMusic(const std::filesystem::path& file, bool loop) {
  mMusicWanted = true;
  ++mMusicStarting;
  mThread.post([=, this] {
    mDevice->playMusic(file, loop);
    --mMusicStarting;
  });
}

void SdlMixer::stopMusic(bool release) {
  mMusicWanted = false;
  mThread.post([=, this] { mDevice->stopMusic(release); });
}

void SdlMixer::setMusicPaused(bool paused) {
  mThread.post([=, this] { mDevice->setMusicPaused(paused); });
}

void SdlMixer::rewindMusic() {
  mThread.post([this] { mDevice->rewindMusic(); });
}

bool SdlMixer::isMusicPlaying() const {
  return mMusicWanted && (mMusicStarting > 0 || mDevice->isMusicPlaying());
}

void SdlMixer::setMusicVolume(float volume) {
  mMusicVolume = inRange(volume);
  mThread.post([this, level = mMusicVolume] { mDevice->setMusicVolume(level); });
}

void SdlMixer::preloadMusic(const std::filesystem::path& file) {
  mThread.post([=, this] { mDevice->loadMusic(file); });
}

engine::EffectId SdlMixer::playEffect(const std::filesystem::path& file, bool loop) {
  const engine::EffectId id{++mLastEffect};
  const auto latest = std::chrono::steady_clock::now() + kLatestEffect;
  mThread.post([=, this] {
    if (loop || std::chrono::steady_clock::now() < latest) mDevice->playEffect(id, file, loop);
  });
  return id;
}

void SdlMixer::stopEffect(engine::EffectId effect) {
  mThread.post([=, this] { mDevice->stopEffect(effect); });
}

void SdlMixer::stopAllEffects() {
  mThread.post([this] { mDevice->stopEffect(std::nullopt); });
}

void SdlMixer::setEffectPaused(engine::EffectId effect, bool paused) {
  mThread.post([=, this] { mDevice->setEffectPaused(effect, paused); });
}

void SdlMixer::setAllEffectsPaused(bool paused) {
  mThread.post([=, this] { mDevice->setEffectPaused(std::nullopt, paused); });
}

void SdlMixer::setEffectsVolume(float volume) {
  mEffectsVolume = inRange(volume);
  mThread.post([this, level = mEffectsVolume] { mDevice->setEffectsVolume(level); });
}

void SdlMixer::preloadEffect(const std::filesystem::path& file) {
  mThread.post([=, this] { mDevice->loadEffect(file); });
}

void SdlMixer::unloadEffect(const std::filesystem::path& file) {
  mThread.post([=, this] { mDevice->unloadEffect(file); });
}

}  // namespace platform
