/*
 * Passes requests for music and effects to the mixer, after looking up their files and, for
 * playing, obeying the two switches. A path that is not found is passed over silently.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/assets/Assets.h"

namespace engine {

void AudioEngine::setMusicOpen(bool open) {
  // Setting the same state again must not restart the music that is playing.
  if (std::exchange(mMusicOpen, open) == open) return;
  if (!open) return stopMusic();
  // playMusic assigns to mLastMusic, so it is given a copy of the path.
  if (!mLastMusic.empty()) playMusic(std::string(mLastMusic), /*loop=*/true);
}

void AudioEngine::setEffectOpen(bool open) {
  if (std::exchange(mEffectOpen, open) && !open) stopAllEffects();
}

void AudioEngine::playMusic(std::string_view path, bool loop) {
  // Remembered before the switch is looked at, so music asked for while it is off starts once it
  // is switched on.
  mLastMusic = path;
  if (!mMusicOpen) return;
  if (const auto file = assets_.file(path)) mixer_.playMusic(*file, loop);
}

std::optional<EffectId> AudioEngine::playEffect(std::string_view path, bool loop) {
  return play(path, loop, EffectKind::Sound);
}

std::optional<EffectId> AudioEngine::playSpeech(std::string_view path) {
  return play(path, /*loop=*/false, EffectKind::Speech);
}

std::optional<EffectId> AudioEngine::play(std::string_view path, bool loop, EffectKind kind) {
  const auto file = mEffectOpen ? assets_.file(path) : std::nullopt;
  if (!file) return std::nullopt;
  return mixer_.playEffect(*file, loop, kind);
}

// Takes the result of playEffect as it is; no id means nothing to stop.
void AudioEngine::stopEffect(std::optional<EffectId> effect) {
  if (effect) mixer_.stopEffect(*effect);
}

void AudioEngine::preloadMusic(std::string_view path) {
  if (const auto file = assets_.file(path)) mixer_.preloadMusic(*file);
}

void AudioEngine::preloadEffect(std::string_view path) {
  if (const auto file = assets_.file(path)) mixer_.preloadEffect(*file);
}

void AudioEngine::unloadEffect(std::string_view path) {
  if (const auto file = assets_.file(path)) mixer_.unloadEffect(*file);
}

void AudioEngine::destroyInstance() {
  stopAllEffects();
  stopMusic(/*release=*/true);
}

}  // namespace engine
