// The measure the audio tests hear a hold's highs with, on sounds whose spectrum is known.

#include "platform/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio_synth.h"

namespace {

WaveFile StereoOf(const Engine::AudioSynth::Signal& signal) {
  WaveFile wave;
  wave.sampleRate = Engine::AudioSynth::kDefaultSampleRate;
  wave.channels = 2;
  for (float sample : signal) {
    wave.samples.push_back(sample);
    wave.samples.push_back(sample);
  }
  return wave;
}

TEST(Spectrum, TheShareAbove8kHzOfTonesNoiseAndSilence) {
  const Engine::AudioSynth synth;
  struct Case {
    const char* what;
    Engine::AudioSynth::Signal signal;
    double least;  // dB
    double most;
  };
  const Case cases[] = {
      {"a 1 kHz sine", synth.Tone({.fromHz = 1000.0f}, 1.0f), -200.0, -60.0},
      {"a 10 kHz sine", synth.Tone({.fromHz = 10000.0f}, 1.0f), -0.1, 0.0},
      // White noise spreads evenly up to 22.05 kHz: 14.05 of it lie above 8 kHz.
      {"white noise", synth.Noise(1.0f, 5), 10.0 * std::log10(14.05 / 22.05) - 0.3,
       10.0 * std::log10(14.05 / 22.05) + 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WaveFile wave = StereoOf(c.signal);
    const double share = HighBandShareDb(wave, 0.0, wave.Seconds(), 8000.0);
    EXPECT_GE(share, c.least);
    EXPECT_LE(share, c.most);
  }
  EXPECT_EQ(HighBandShareDb(StereoOf(synth.Silence(0.5f)), 0.0, 0.5, 8000.0), 0.0);
}

}  // namespace
