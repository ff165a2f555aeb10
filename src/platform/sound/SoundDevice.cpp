#include "platform/sound/SoundDevice.h"

#include <cmath>
#include <cstring>
#include <utility>

#include <SDL.h>

#include "base/SessionBus.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
constexpr int kAllChannels = -1;
constexpr int kForEver = -1;

int toLevel(float volume) {
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

/// SDL keeps an error text for each thread, and frees it by itself only for threads of its own making.
struct ThreadCleanup {
  ~ThreadCleanup() { SDL_TLSCleanup(); }
};

/// A file that cannot be read is remembered too, so that it is tried and reported once.
template <class Cache, class Load>
auto* cached(Cache& cache, const std::filesystem::path& file, Load load) {
  const auto [entry, isNew] = cache.try_emplace(file);
  if (isNew) entry->second.reset(load(file.c_str()));
  if (isNew && !entry->second) engine::log("Cannot play {}: {}", file.string(), Mix_GetError());
  return entry->second.get();
}

// The library's effects give the device each channel's samples and then the mixed buffer. A channel's own
// samples are taken out of the library's mix, to be laid over the music afterwards.
void takeEffect(int channel, void* samples, int bytes, void* mix) {
  static_cast<SpeechOverMusic*>(mix)->take(channel, static_cast<const std::int16_t*>(samples),
                                           static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  std::memset(samples, 0, static_cast<std::size_t>(bytes));
}

void finishMix(int /*post*/, void* samples, int bytes, void* mix) {
  static_cast<SpeechOverMusic*>(mix)->finish(static_cast<std::int16_t*>(samples),
                                             static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

}  // namespace

// What touches SDL's shared state is done here, on the game's thread, and not when the device is opened.
SoundDevice::SoundDevice() : mix_(kSampleRate) {
  // SDL's sound asks the session bus for a higher priority for its thread.
  base::doWithoutStartingASessionBus();
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  // Without a sound card ALSA fills the console with complaints, so then only sound servers are asked.
  std::error_code ignored;
  if (!std::filesystem::exists("/dev/snd", ignored)) SDL_SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio");
}

SoundDevice::~SoundDevice() {
  music_.clear();
  effects_.clear();
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SoundDevice::open() {
  if (std::exchange(tried_, true)) return open_;
  thread_local const ThreadCleanup cleanup;
  // SDL converts the finished mix if it must; converting each sound instead would put a click in loops.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kStereo, kBufferSamples, nullptr, 0) != 0) {
    engine::log("No sound output ({}); the game is silent", Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_RegisterEffect(MIX_CHANNEL_POST, finishMix, nullptr, &mix_);
  open_ = true;
  setMusicVolume(musicVolume_);
  setEffectsVolume(effectsVolume_);
  return true;
}

Mix_Music* SoundDevice::loadMusic(const std::filesystem::path& file) {
  return open() ? cached(music_, file, Mix_LoadMUS) : nullptr;
}

void SoundDevice::playMusic(const std::filesystem::path& file, bool loop) {
  stopMusic(false);
  currentMusic_ = file;
  if (Mix_Music* music = loadMusic(file)) Mix_PlayMusic(music, loop ? kForEver : 1);
}

void SoundDevice::stopMusic(bool release) {
  if (open_) Mix_HaltMusic();
  if (release) music_.erase(currentMusic_);
}

void SoundDevice::setMusicPaused(bool paused) {
  if (open_) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void SoundDevice::rewindMusic() {
  if (open_) Mix_RewindMusic();
}

bool SoundDevice::isMusicPlaying() const {
  return open_ && Mix_PlayingMusic() != 0;
}

void SoundDevice::setMusicVolume(float volume) {
  musicVolume_ = volume;
  if (open_) Mix_VolumeMusic(toLevel(volume));
}

Mix_Chunk* SoundDevice::loadEffect(const std::filesystem::path& file) {
  return open() ? cached(effects_, file, Mix_LoadWAV) : nullptr;
}

void SoundDevice::unloadEffect(const std::filesystem::path& file) {
  effects_.erase(file);
}

void SoundDevice::playEffect(engine::EffectId id, const std::filesystem::path& file, bool loop,
                             engine::EffectKind kind) {
  Mix_Chunk* chunk = loadEffect(file);
  if (!chunk) return;
  const int channel = freeChannel();
  // A channel loses its effect when it ends or is halted, so it gets it again before each start.
  Mix_HaltChannel(channel);
  Mix_UnregisterAllEffects(channel);
  mix_.setSpeech(channel, kind == engine::EffectKind::Speech);
  Mix_RegisterEffect(channel, takeEffect, nullptr, &mix_);
  Mix_PlayChannel(channel, chunk, loop ? kForEver : 0);
  channels_[channel] = {id, loop};
}

void SoundDevice::stopEffect(std::optional<engine::EffectId> id) {
  if (const auto channel = channelOf(id)) Mix_HaltChannel(*channel);
}

void SoundDevice::setEffectPaused(std::optional<engine::EffectId> id, bool paused) {
  if (const auto channel = channelOf(id)) paused ? Mix_Pause(*channel) : Mix_Resume(*channel);
}

void SoundDevice::setEffectsVolume(float volume) {
  effectsVolume_ = volume;
  mix_.setEffectsVolume(volume);
}

/// When all are busy, the oldest effect that would have ended by itself gives way.
int SoundDevice::freeChannel() const {
  const auto worth = [this](int channel) {
    return std::pair(channels_[channel].looped, channels_[channel].effect);
  };
  int least = 0;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
    if (worth(channel) < worth(least)) least = channel;
  }
  return least;
}

std::optional<int> SoundDevice::channelOf(std::optional<engine::EffectId> id) const {
  if (!open_) return std::nullopt;
  if (!id) return kAllChannels;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channels_[channel].effect == *id) return channel;
  }
  return std::nullopt;
}

}  // namespace platform
