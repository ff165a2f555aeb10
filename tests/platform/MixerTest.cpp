/*
 * Plays a generated MP3 tone through the mixer while SDL's disk driver writes the output to a
 * file, then judges that file wave by wave as sound or silence. The fixture sets the driver's
 * variables before a test body makes its mixer, since SDL reads them when it opens the device.
 * Tests change what plays and poll until the newest stretch of output agrees.
 */
#include <cstring>
#include <numbers>

#include <gmock/gmock.h>
#include <lame/lame.h>

#include "platform/Daemon.h"
#include "platform/ScratchFolder.h"
#include "platform/Surroundings.h"
#include "platform/sound/SdlMixer.h"
#include "platform/system/Owned.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr int kWaveSamples = 100;
// 4000 samples, about 91 ms at 44100 Hz.
constexpr int kToneSamples = 40 * kWaveSamples;
constexpr int kLoudness = 8000;

/// Whole waves, so that the tone joins itself seamlessly.
std::string toneAsMp3() {
  std::vector<short> tone(kToneSamples);
  for (int i = 0; i < kToneSamples; ++i) {
    tone[i] = static_cast<short>(kLoudness * std::sin(2 * std::numbers::pi * i / kWaveSamples));
  }
  const Owned<lame_global_flags, lame_close> encoder(lame_init());
  lame_set_in_samplerate(encoder.get(), kRate);
  lame_init_params(encoder.get());
  // Above LAME's worst case of 1.25 * samples + 7200 bytes, here 12200.
  constexpr int kRoom = 20'000;
  std::vector<unsigned char> file(kRoom);
  int size = lame_encode_buffer(encoder.get(), tone.data(), tone.data(), kToneSamples, file.data(), kRoom);
  size += lame_encode_flush(encoder.get(), file.data() + size, kRoom - size);
  // Overwrites the placeholder frame at the start of the file, so it must follow the flush. The
  // finished tag holds the encoder's delay and padding, which a decoder needs to trim the silence
  // that would break the loop.
  lame_get_lametag_frame(encoder.get(), file.data(), kRoom);
  return {file.begin(), file.begin() + size};
}

/// Listens to the real mixer through SDL's driver that plays into a file.
class MixerTest : public testing::Test {
protected:
  /// For each wave's time so far, whether there was sound in it.
  std::vector<bool> heard() const {
    const std::string bytes = readFile(folder / "output").value_or("");
    // One wave in 16-bit stereo: 200 values, 400 bytes. An unfinished wave at the file's end is
    // left out.
    std::array<std::int16_t, 2 * kWaveSamples> stereo{};
    std::vector<bool> waves;
    for (std::size_t at = 0; at + sizeof stereo <= bytes.size(); at += sizeof stereo) {
      std::memcpy(stereo.data(), bytes.data() + at, sizeof stereo);
      // A window one wave long holds a crest near 8000 wherever it begins, so a peak above 4000
      // tells the tone from silence despite MP3 losses.
      waves.push_back(std::ranges::max(stereo) > kLoudness / 2);
    }
    return waves;
  }
  /// Waits for several lengths of the tone that are all sound, or all silence.
  bool settlesOn(bool sound) const {
    // 4 * 4000 / 100 = 160 waves, enough to cross the loop's seam several times.
    constexpr std::size_t kStretch = 4 * kToneSamples / kWaveSamples;
    const std::size_t start = heard().size();
    return eventually([&] {
      const auto waves = heard();
      // The length check comes first: it keeps the iterator within the vector and makes sure that
      // all the waves counted were written after the call began.
      return waves.size() >= start + kStretch && std::count(waves.end() - kStretch, waves.end(), !sound) == 0;
    });
  }

  // Declared first, as the members below build their paths from it.
  ScratchFolder folder;
  std::filesystem::path tone = folder.write("tone.mp3", toneAsMp3());
  ScopedVariable driver{"SDL_AUDIODRIVER", "disk"};
  ScopedVariable output{"SDL_DISKAUDIOFILE", folder / "output"};
  ScopedVariable hurry{"SDL_DISKAUDIODELAY", "5"};
};

TEST_F(MixerTest, MusicLoopsWithoutAGapOrEndsByItself) {
  SdlMixer mixer;
  mixer.playMusic(tone, true);
  EXPECT_TRUE(settlesOn(true));
  EXPECT_TRUE(mixer.isMusicPlaying());
  mixer.stopMusic(true);
  EXPECT_TRUE(settlesOn(false));

  mixer.playMusic(tone, false);
  EXPECT_TRUE(eventually([&] { return !mixer.isMusicPlaying(); }));
}

TEST_F(MixerTest, ALoopedEffectOutlastsACrowdOfOthersAndEndsOnlyByItsOwnId) {
  SdlMixer mixer;
  const auto stale = mixer.playEffect(tone, true, engine::EffectKind::Sound);
  mixer.stopEffect(stale);
  const auto spin = mixer.playEffect(tone, true, engine::EffectKind::Sound);
  // The new effect may have taken the place of the stopped one, so an id used up earlier must not
  // end it.
  mixer.stopEffect(stale);
  mixer.playEffect(folder / "missing.mp3", false, engine::EffectKind::Sound);
  std::vector<engine::EffectId> crowd(100);
  for (auto& id : crowd) id = mixer.playEffect(tone, false, engine::EffectKind::Sound);
  for (const auto id : crowd) mixer.stopEffect(id);
  EXPECT_TRUE(settlesOn(true));
  mixer.stopEffect(spin);
  EXPECT_TRUE(settlesOn(false));
}

TEST_F(MixerTest, WithoutADeviceItIsSilent) {
  // Hides the fixture's "disk" until the test ends; SDL has no driver of this name, so no device
  // opens.
  const ScopedVariable noDevice("SDL_AUDIODRIVER", "none");
  SdlMixer mixer;
  mixer.stopEffect(mixer.playEffect(tone, true, engine::EffectKind::Sound));
  mixer.setAllEffectsPaused(true);
  mixer.setMusicVolume(2);
  mixer.playMusic(tone, true);
  // Even looped music must not be reported as playing for ever when nothing can play it.
  EXPECT_TRUE(eventually([&] { return !mixer.isMusicPlaying(); }));
  EXPECT_EQ(mixer.musicVolume(), 1);
}

// Left to itself, SDL's sound would have the bus library start a bus for the desktop's session, which writes
// into the player's home and outlives the program.
TEST_F(MixerTest, OnADesktopWithoutASessionBusItStartsNone) {
  const VirtualDisplay display;
  ASSERT_FALSE(display.name().empty());
  const ScopedVariable x11("DISPLAY", display.name());
  const ScopedVariable home("HOME", folder.write("home/.profile", "").parent_path());
  const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  const ScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
  {
    SdlMixer mixer;
    mixer.playMusic(tone, true);
    // Hearing the tone proves that the device was really opened, without which the check below
    // would show nothing.
    EXPECT_TRUE(settlesOn(true));
  }
  // A bus launched for an X display records its address in this folder under the home.
  EXPECT_FALSE(std::filesystem::exists(folder / "home/.dbus"));
}

}  // namespace
}  // namespace platform
