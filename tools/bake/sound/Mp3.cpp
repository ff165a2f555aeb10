/*
 * Encodes a whole sound in one go: the frames are interleaved, encoded and flushed into one
 * oversized buffer, which is then cut to size and given its tag frame.
 */
#include "bake/sound/Mp3.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include <lame/lame.h>

namespace bake::sound {
namespace {

constexpr int kKilobitsPerSecond = 160;
constexpr int kEffort = 7;  // From 0 (slowest) to 9.
constexpr std::size_t kFlushBytes = 16384;

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

Encoder openEncoder() {
  // Setting an encoder up fills tables that all encoders share.
  static std::mutex setUp;
  // Held until the function returns, so that lame_init_params is covered as well.
  const std::scoped_lock lock(setUp);
  Encoder encoder(lame_init(), lame_close);
  if (!encoder) throw std::runtime_error("cannot start the MP3 encoder");
  lame_set_in_samplerate(encoder.get(), kSampleRate);
  lame_set_out_samplerate(encoder.get(), kSampleRate);
  lame_set_brate(encoder.get(), kKilobitsPerSecond);
  lame_set_quality(encoder.get(), kEffort);
  if (lame_init_params(encoder.get()) < 0) throw std::runtime_error("cannot set up the MP3 encoder");
  return encoder;
}

// Turns a negative result into an exception. 0 is no failure, as the encoder holds samples back.
std::size_t bytesWritten(int result) {
  if (result < 0) throw std::runtime_error("the MP3 encoder failed");
  return static_cast<std::size_t>(result);
}

}  // namespace

std::vector<std::uint8_t> encodeMp3(const Audio& audio) {
  std::vector<float> samples;
  samples.reserve(2 * audio.size());
  for (const Frame& frame : audio) {
    samples.push_back(frame.left);
    samples.push_back(frame.right);
  }

  const Encoder encoder = openEncoder();
  // Room for 1.25 bytes a frame and for the flush: 44100 frames get 55125 + 16384 = 71509 bytes.
  std::vector<std::uint8_t> file(audio.size() * 5 / 4 + kFlushBytes);
  std::size_t size = bytesWritten(
      lame_encode_buffer_interleaved_ieee_float(encoder.get(), samples.data(), static_cast<int>(audio.size()),
                                                file.data(), static_cast<int>(file.size())));
  size += bytesWritten(
      lame_encode_flush(encoder.get(), file.data() + size, static_cast<int>(file.size() - size)));
  file.resize(size);
  // Overwrites the frame that LAME keeps free at the start. This has to follow the flush, since
  // the totals are known only then.
  lame_get_lametag_frame(encoder.get(), file.data(), file.size());
  return file;
}

}  // namespace bake::sound
