/*
 * Sums the channels of each half-overlapping frame, windows the result and transforms it in place
 * with Fft. The bin powers of all frames go into two running totals, one for the whole band and
 * one from the limit up, and their ratio becomes the decibel result.
 */
#include "platform/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t kFrame = 4096;
constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 FFT of a power-of-two length.
void Fft(std::vector<std::complex<double>>& values) {
  const std::size_t n = values.size();
  // Bit-reversal order: j counts up from the top bit, and i < j swaps each pair once. For length
  // 8, index 1 trades with 4 and 3 with 6.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  for (std::size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2.0 * kPi / static_cast<double>(length));
    for (std::size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1.0;
      for (std::size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> odd = w * values[start + k + length / 2];
        values[start + k + length / 2] = values[start + k] - odd;
        values[start + k] += odd;
        w *= turn;
      }
    }
  }
}

}  // namespace

double HighBandShareDb(const WaveFile& wave, double fromSeconds, double toSeconds, double aboveHz) {
  const std::size_t frames = wave.samples.size() / static_cast<std::size_t>(wave.channels);
  const auto frameAt = [&](double seconds) {
    return std::min(frames, static_cast<std::size_t>(std::max(0.0, seconds) * wave.sampleRate));
  };
  const std::size_t from = frameAt(fromSeconds);
  const std::size_t to = frameAt(toSeconds);
  // Rounded up so that no bin below the limit counts: 8000 Hz at 44100 Hz gives 743.04, so bin 744
  // is the first.
  const auto firstHigh = static_cast<std::size_t>(std::ceil(aboveHz * kFrame / wave.sampleRate));
  double high = 0.0;
  double all = 0.0;
  std::vector<std::complex<double>> values(kFrame);
  // Frames overlapping by half, the last one running past the stretch in silence.
  for (std::size_t start = from; start < to; start += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      double sum = 0.0;
      if (start + i < to) {
        for (int c = 0; c < wave.channels; ++c) sum += wave.samples[(start + i) * wave.channels + c];
      }
      const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / kFrame);
      values[i] = sum * window;
    }
    Fft(values);
    // The input is real, so the bins past the middle only mirror these.
    for (std::size_t bin = 0; bin <= kFrame / 2; ++bin) {
      const double power = std::norm(values[bin]);
      all += power;
      if (bin >= firstHigh) high += power;
    }
  }
  if (!(all > 0.0)) return 0.0;
  // The floor keeps the logarithm finite: no high power at all gives -300 dB.
  return 10.0 * std::log10(std::max(high, all * 1e-30) / all);
}
