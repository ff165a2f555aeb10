/*
 * Turns each call into a job that works on the device from the queue's thread. What the game may
 * ask about at once, such as volumes, effect ids and whether music is wanted, is settled on the
 * calling side before the job is posted, so answers do not wait for the device.
 */
#include "platform/sound/SdlMixer.h"

#include <algorithm>
#include <chrono>

#include "platform/sound/SoundDevice.h"

namespace platform {
namespace {

/// A device that is slow to open must not then play everything that has piled up.
constexpr std::chrono::seconds kLatestEffect{1};

// 1.5 becomes 1 and -0.2 becomes 0; NaN fails the comparison and so becomes 0 too.
float inRange(float volume) {
  return volume > 0 ? std::min(volume, 1.f) : 0;
}

}  // namespace

SdlMixer::SdlMixer() : device_(std::make_unique<SoundDevice>()) {}

// Defined here, where `SoundDevice` is complete, as its `unique_ptr` needs in order to delete it.
SdlMixer::~SdlMixer() = default;

void SdlMixer::playMusic(const std::filesystem::path& file, bool loop) {
  musicWanted_ = true;
  // Counted up before the job is posted and down only after the device has been told, so
  // `isMusicPlaying` is true in between.
  ++musicStarting_;
  // The path is captured by copy, because the caller's may be gone when the job runs.
  thread_.post([=, this] {
    device_->playMusic(file, loop);
    --musicStarting_;
  });
}

void SdlMixer::stopMusic(bool release) {
  musicWanted_ = false;
  thread_.post([=, this] { device_->stopMusic(release); });
}

void SdlMixer::setMusicPaused(bool paused) {
  thread_.post([=, this] { device_->setMusicPaused(paused); });
}

void SdlMixer::rewindMusic() {
  thread_.post([this] { device_->rewindMusic(); });
}

bool SdlMixer::isMusicPlaying() const {
  // After `stopMusic` this is false at once, even if the device has yet to carry it out.
  return musicWanted_ && (musicStarting_ > 0 || device_->isMusicPlaying());
}

void SdlMixer::setMusicVolume(float volume) {
  musicVolume_ = inRange(volume);
  // The job gets its own copy of the level, so it never reads a member that the caller may be
  // changing.
  thread_.post([this, level = musicVolume_] { device_->setMusicVolume(level); });
}

void SdlMixer::preloadMusic(const std::filesystem::path& file) {
  thread_.post([=, this] { device_->loadMusic(file); });
}

engine::EffectId SdlMixer::playEffect(const std::filesystem::path& file, bool loop, engine::EffectKind kind) {
  const engine::EffectId id{++lastEffect_};
  const auto latest = std::chrono::steady_clock::now() + kLatestEffect;
  thread_.post([=, this] {
    // A one-shot whose job comes up 1.2 seconds late is dropped, though its id has been given out;
    // a loop starts however late, since it is meant to last.
    if (loop || std::chrono::steady_clock::now() < latest) device_->playEffect(id, file, loop, kind);
  });
  return id;
}

void SdlMixer::stopEffect(engine::EffectId effect) {
  thread_.post([=, this] { device_->stopEffect(effect); });
}

void SdlMixer::stopAllEffects() {
  // No id stands for every effect here, as it does when pausing them all.
  thread_.post([this] { device_->stopEffect(std::nullopt); });
}

void SdlMixer::setEffectPaused(engine::EffectId effect, bool paused) {
  thread_.post([=, this] { device_->setEffectPaused(effect, paused); });
}

void SdlMixer::setAllEffectsPaused(bool paused) {
  thread_.post([=, this] { device_->setEffectPaused(std::nullopt, paused); });
}

void SdlMixer::setEffectsVolume(float volume) {
  effectsVolume_ = inRange(volume);
  thread_.post([this, level = effectsVolume_] { device_->setEffectsVolume(level); });
}

void SdlMixer::preloadEffect(const std::filesystem::path& file) {
  thread_.post([=, this] { device_->loadEffect(file); });
}

void SdlMixer::unloadEffect(const std::filesystem::path& file) {
  thread_.post([=, this] { device_->unloadEffect(file); });
}

}  // namespace platform
