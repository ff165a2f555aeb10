#include "bake/sound/Speech.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bake::sound {
namespace {

constexpr std::size_t kWaveHeaderBytes = 44;

// The speech library keeps state from one utterance to the next and serves one thread only. Running the
// program afresh for each call gives the same samples whatever was spoken before.
// The croupier speaks General American in the brightest of the formant voices, at an easy pace. In the
// British voice "four" lost its r and "thirteen" came out close to "thirty", and the breathy American one was
// muffled; this one keeps every number apart, as a player must hear them.
std::string runSynthesiser(const std::string& text) {
  std::vector<std::string> words{
      SPINHALL_ESPEAK, "-v", "en-us+klatt6", "-s", "140", "-p", "50", "-a", "70", "--stdout", "--", text};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // It looks for a sound server even when it only writes a file, and the first look on a machine uses up
  // random numbers that the voice's breath is made of.
  std::string noSoundServer = "PULSE_SERVER=unix:/dev/null";
  const std::array<char*, 2> environment{noSoundServer.data(), nullptr};

  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot open a pipe to espeak-ng");
  const auto [reading, writing] = ends;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writing, STDOUT_FILENO);
  pid_t child = 0;
  const bool started =
      posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environment.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(writing);

  std::string wave;
  std::array<char, 4096> chunk{};
  for (ssize_t count = 0; (count = read(reading, chunk.data(), chunk.size())) > 0;) {
    wave.append(chunk.data(), static_cast<std::size_t>(count));
  }
  close(reading);

  int status = 0;
  if (!started || waitpid(child, &status, 0) != child || status != 0 || wave.size() <= kWaveHeaderBytes) {
    throw std::runtime_error("cannot run espeak-ng");
  }
  return wave;
}

// The wave is 16-bit mono at half our rate: this puts a zero after each sample, for the filter to fill in.
std::vector<float> spreadSamples(const std::string& wave) {
  std::vector<float> samples;
  for (std::size_t i = kWaveHeaderBytes; i + 1 < wave.size(); i += 2) {
    const int bits = static_cast<std::uint8_t>(wave[i]) | static_cast<std::uint8_t>(wave[i + 1]) << 8;
    samples.push_back(static_cast<float>(static_cast<std::int16_t>(bits)) / 32768);
    samples.push_back(0);
  }
  return samples;
}

}  // namespace

Audio speak(const std::string& text) {
  // A gentle low-pass, which also takes the buzz off the voice.
  constexpr std::array kSoften{-0.02F, -0.03F, 0.1F, 0.53F, 0.84F, 0.53F, 0.1F, -0.03F, -0.02F};

  const std::vector<float> samples = spreadSamples(runSynthesiser(text));
  Audio audio;
  for (std::size_t i = 0; i + kSoften.size() <= samples.size(); ++i) {
    float sample = 0;
    for (std::size_t tap = 0; tap < kSoften.size(); ++tap) sample += kSoften[tap] * samples[i + tap];
    audio.push_back({sample, sample});
  }
  return audio;
}

}  // namespace bake::sound
