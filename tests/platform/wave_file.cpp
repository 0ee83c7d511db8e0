/*
 * Reads a RIFF/WAVE file into interleaved floats and measures loudness and silence over spans of
 * it given in seconds. Read walks the chunks, takes the layout from "fmt " and the place of the
 * samples from "data", and decodes only after the walk, so either chunk may come first. The
 * measuring methods turn seconds into frame indexes and divide by channels and sampleRate, which
 * Read makes sure are positive. Rms builds on MeanSquare, which builds on Energy.
 */
#include "platform/wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of p
// matters. The casts before the shifts keep a high top byte out of the sign bit of an int.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

[[noreturn]] void Bad(const std::string& why) { throw std::runtime_error("WAV file: " + why); }

}  // namespace

WaveFile WaveFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Bad("cannot open " + path.string());
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    Bad("not RIFF/WAVE");
  }
  // The RIFF size leaves out its own 8-byte header: a file of 1044 bytes must say 1036.
  if (Le32(bytes.data() + 4) != bytes.size() - 8) Bad("RIFF size does not match the file: not finished");

  WaveFile wave;
  std::uint16_t format = 0;
  int bits = 0;
  const unsigned char* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t at = 12;
  // Fewer than eight bytes left cannot hold a chunk header and are ignored.
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t size = Le32(chunk + 4);
    if (at + 8 + size > bytes.size()) Bad("a chunk runs past the end");
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) Bad("short fmt chunk");
      format = Le16(body);
      wave.channels = Le16(body + 2);
      wave.sampleRate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
      if (format == kExtensible) {
        if (size < 40) Bad("short extensible fmt chunk");
        format = Le16(body + 24);  // the first two bytes of the sub-format GUID
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = body;
      dataSize = size;
    }
    // Chunks start at even offsets, and the padding byte is not counted in size: a 5-byte chunk
    // moves the position by 14.
    at += 8 + size + (size & 1);
  }
  if (wave.channels <= 0 || wave.sampleRate <= 0) Bad("no usable fmt chunk");
  if (!data) Bad("no data chunk");

  if (format == kFloat && bits == 32) {
    wave.samples.resize(dataSize / 4);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
      const std::uint32_t raw = Le32(data + 4 * i);
      std::memcpy(&wave.samples[i], &raw, sizeof(float));
    }
  } else if (format == kPcm && bits == 16) {
    wave.samples.resize(dataSize / 2);
    for (std::size_t i = 0; i < wave.samples.size(); ++i) {
      // The cast to a signed type restores negative samples: 0x8000 becomes -32768 and then -1.0,
      // while 0x7FFF ends just below 1.
      wave.samples[i] = static_cast<std::int16_t>(Le16(data + 2 * i)) / 32768.0f;
    }
  } else {
    Bad("format " + std::to_string(format) + " at " + std::to_string(bits) + " bits is neither float nor 16-bit PCM");
  }
  return wave;
}

double WaveFile::Seconds() const {
  return static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate;
}

double WaveFile::Energy(double fromSeconds, double toSeconds) const {
  const auto frames = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  const std::int64_t from = std::clamp<std::int64_t>(std::llround(fromSeconds * sampleRate), 0, frames);
  // The end is never before the start, so a reversed span sums nothing.
  const std::int64_t to = std::clamp<std::int64_t>(std::llround(toSeconds * sampleRate), from, frames);
  double sum = 0.0;
  for (std::int64_t i = from * channels; i < to * channels; ++i) {
    const double sample = samples[static_cast<std::size_t>(i)];
    sum += sample * sample;
  }
  // Dividing by the rate makes the result independent of it: a mono signal held at 0.5 for 2 s
  // gives 0.25 * 2 = 0.5.
  return sum / sampleRate;
}

double WaveFile::MeanSquare(double fromSeconds, double toSeconds) const {
  const double from = std::clamp(fromSeconds, 0.0, Seconds());
  const double to = std::clamp(toSeconds, from, Seconds());
  if (to - from <= 0.0) return 0.0;
  return Energy(from, to) / ((to - from) * channels);
}

double WaveFile::Rms(double fromSeconds, double toSeconds) const {
  return std::sqrt(MeanSquare(fromSeconds, toSeconds));
}

double WaveFile::Onset(double fromSeconds) const {
  constexpr float kSilence = 1e-4f;
  // Scaling by channels starts the search at the first sample of a frame; a negative time starts
  // at the beginning of the file.
  const std::size_t first =
      static_cast<std::size_t>(std::max<std::int64_t>(0, std::llround(fromSeconds * sampleRate))) *
      static_cast<std::size_t>(channels);
  for (std::size_t i = first; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) > kSilence)
      return static_cast<double>(i / static_cast<std::size_t>(channels)) / sampleRate;
  }
  return Seconds();
}
