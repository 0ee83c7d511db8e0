// AudioSynth: oscillators, noise, envelopes, filters, mixing and loops, judged by what they
// produce.

#include "engine/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Adsr;
using Engine::AudioSynth;
using Engine::ToneShape;
using Engine::Waveform;
using Signal = AudioSynth::Signal;

constexpr int kRate = AudioSynth::kDefaultSampleRate;

// Upward crossings of zero between two times: the pitch in Hz when the span is one second.
int RisingZeroCrossings(const Signal& signal, float from, float to) {
  const auto begin = static_cast<std::size_t>(from * kRate);
  // The end is clamped to the signal, so a span may reach past the last sample. The start is not
  // clamped, but then the loop simply does not run.
  const auto end = std::min(signal.size(), static_cast<std::size_t>(to * kRate));
  int count = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    // Below zero, then zero or above: a sample exactly on zero is counted once. A tone that starts
    // at zero has no crossing at its first sample, so a count can be one short of the number of
    // cycles.
    if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) ++count;
  }
  return count;
}

Signal Slice(const Signal& signal, float from, float to) {
  // Unlike the crossing count, this clamps nothing: both times must lie within the signal and from
  // must not come after to.
  return Signal(signal.begin() + static_cast<std::ptrdiff_t>(from * kRate),
                signal.begin() + static_cast<std::ptrdiff_t>(to * kRate));
}

float LargestStep(const Signal& signal) {
  // Signals of fewer than two samples have no step and give 0.
  float largest = 0.0f;
  for (std::size_t i = 1; i < signal.size(); ++i) largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
  return largest;
}

// Over the length the two have in common.
float LargestDifference(const Signal& a, const Signal& b) {
  float largest = 0.0f;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// A sound made by the synthesiser, with the length it should have and its loudness.
struct Recipe {
  // Becomes the suffix of the test name, so it must be unique among the recipes and made of
  // letters, digits and underscores.
  std::string name;
  // Takes the synthesiser as an argument so that one recipe can be run on two separate instances
  // and the results compared.
  std::function<Signal(const AudioSynth&)> make;
  float seconds;
  // For the plain waves this sits just under the theoretical value at full amplitude: about 0.707
  // for a sine, 1 for a square and 0.577 for a triangle or saw.
  float minimumRms;
};

std::vector<Recipe> Recipes() {
  return {
      {"Sine", [](const AudioSynth& s) { return s.Tone({.wave = Waveform::Sine, .fromHz = 440.0f}, 0.5f); }, 0.5f,
       0.69f},
      {"Square", [](const AudioSynth& s) { return s.Tone({.wave = Waveform::Square, .fromHz = 440.0f}, 0.5f); }, 0.5f,
       0.9f},
      {"NarrowSquare",
       [](const AudioSynth& s) {
         // A narrow pulse still switches between the two extremes, so it has to be about as loud
         // as the even square.
         return s.Tone({.wave = Waveform::Square, .fromHz = 440.0f, .pulseWidth = 0.2f}, 0.5f);
       },
       0.5f, 0.9f},
      {"Triangle", [](const AudioSynth& s) { return s.Tone({.wave = Waveform::Triangle, .fromHz = 440.0f}, 0.5f); },
       0.5f, 0.56f},
      {"Saw", [](const AudioSynth& s) { return s.Tone({.wave = Waveform::Saw, .fromHz = 440.0f}, 0.5f); }, 0.5f, 0.55f},
      {"HighSaw", [](const AudioSynth& s) { return s.Tone({.wave = Waveform::Saw, .fromHz = 6000.0f}, 0.25f); }, 0.25f,
       0.4f},
      {"Glide",
       [](const AudioSynth& s) {
         // The glide takes a third of the sound; the other 0.2 s stay at 80 Hz. The length comes
         // from the duration alone.
         return s.Tone({.wave = Waveform::Square, .fromHz = 600.0f, .toHz = 80.0f, .glideSeconds = 0.1f}, 0.3f);
       },
       0.3f, 0.9f},
      {"Vibrato",
       [](const AudioSynth& s) {
         return s.Tone({.wave = Waveform::Triangle, .fromHz = 300.0f, .vibratoHz = 8.0f, .vibratoDepth = 0.05f}, 0.4f);
       },
       0.4f, 0.56f},
      {"Noise", [](const AudioSynth& s) { return s.Noise(0.2f, 42); }, 0.2f, 0.55f},
      {"HeldNoise", [](const AudioSynth& s) { return s.Noise(0.2f, 42, 3000.0f); }, 0.2f, 0.55f},
      {"Plucked",
       [](const AudioSynth& s) {
         Signal note = s.Tone({.wave = Waveform::Saw, .fromHz = 220.0f}, 0.3f);
         // LowPass and ApplyDecay change the note in place. The decay comes last so that the
         // filter cannot smear the end it brings to zero. The decay also explains the low loudness
         // bound.
         s.LowPass(note, 2000.0f);
         s.ApplyDecay(note, 0.005f, 0.05f);
         return note;
       },
       0.3f, 0.05f},
      {"Pad",
       [](const AudioSynth& s) {
         Signal pad = s.Tone({.wave = Waveform::Triangle, .fromHz = 261.6f}, 1.0f);
         s.Mix(pad, s.Tone({.wave = Waveform::Triangle, .fromHz = 329.6f}, 1.0f), 0.0f);
         s.Mix(pad, s.Tone({.wave = Waveform::Triangle, .fromHz = 392.0f}, 1.0f), 0.0f);
         s.ApplyAdsr(pad, {.attack = 0.2f, .decay = 0.2f, .sustain = 0.7f, .release = 0.3f});
         // Three triangles near full amplitude can add up to almost 3, well outside the range the
         // tests allow. Scaling after the mix and the envelope brings the loudest sample of the
         // finished pad to 0.9.
         AudioSynth::Normalise(pad, 0.9f);
         return pad;
       },
       1.0f, 0.2f},
  };
}

class AudioSynthRecipeTest : public ::testing::TestWithParam<Recipe> {
 protected:
  AudioSynth synth;
};

TEST_P(AudioSynthRecipeTest, HasItsLengthStaysInRangeAndIsNotSilent) {
  const Signal signal = GetParam().make(synth);
  EXPECT_EQ(signal.size(), static_cast<std::size_t>(std::lround(GetParam().seconds * kRate)));
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // Asserts rather than expects, so a broken recipe stops at its first bad sample instead of
    // reporting thousands.
    ASSERT_TRUE(std::isfinite(signal[i])) << "sample " << i;
    ASSERT_LE(std::abs(signal[i]), 1.0f) << "sample " << i;
  }
  EXPECT_GT(AudioSynth::Rms(signal), GetParam().minimumRms);
}

TEST_P(AudioSynthRecipeTest, IsTheSameEveryTime) {
  const Signal first = GetParam().make(synth);
  // Runs on a newly built synthesiser, so the result may depend neither on state left by earlier
  // calls nor on the instance. The comparison is exact, sample by sample.
  const Signal second = GetParam().make(AudioSynth());
  EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(Sounds, AudioSynthRecipeTest, ::testing::ValuesIn(Recipes()),
                         [](const auto& test) { return test.param.name; });

TEST(AudioSynthTest, DifferentRecipesMakeDifferentSounds) {
  const AudioSynth synth;
  const std::vector<Recipe> recipes = Recipes();
  std::vector<Signal> made;
  for (const Recipe& recipe : recipes) made.push_back(recipe.make(synth));
  for (std::size_t a = 0; a < made.size(); ++a) {
    // Starting at a + 1 compares each pair once and no sound with itself. Only the common length
    // counts, so two sounds cannot pass as different by their durations alone. Noise and HeldNoise
    // share seed 42 and must still differ.
    for (std::size_t b = a + 1; b < made.size(); ++b) {
      EXPECT_GT(LargestDifference(made[a], made[b]), 0.1f) << recipes[a].name << " and " << recipes[b].name;
    }
  }
}

struct Pitch {
  Waveform wave;
  float hz;
};

class AudioSynthPitchTest : public ::testing::TestWithParam<Pitch> {};

TEST_P(AudioSynthPitchTest, AToneRepeatsAtItsFrequency) {
  const Signal tone = AudioSynth().Tone({.wave = GetParam().wave, .fromHz = GetParam().hz}, 1.0f);
  // A cycle that begins or ends at the edge of the second may or may not be counted, hence the
  // tolerance of one.
  EXPECT_NEAR(RisingZeroCrossings(tone, 0.0f, 1.0f), GetParam().hz, 1.0);
}

// A period need not be a whole number of samples: 44100 / 1234 is about 35.7. A generator that
// rounded this to 36 samples would produce 1225 Hz and miss the tolerance.
INSTANTIATE_TEST_SUITE_P(Waves, AudioSynthPitchTest,
                         ::testing::Values(Pitch{Waveform::Sine, 440.0f}, Pitch{Waveform::Square, 220.0f},
                                           Pitch{Waveform::Triangle, 330.0f}, Pitch{Waveform::Saw, 110.0f},
                                           Pitch{Waveform::Sine, 1234.0f}));

TEST(AudioSynthTest, AGlideMovesFromOnePitchToTheOther) {
  const AudioSynth synth;
  // The pitch at time t within the glide is 200 * 4^t Hz. The first tenth of a second centres on t
  // = 0.05, where that is about 214 Hz, so some 21 crossings are expected, which is the 20 * 1.07
  // below.
  const Signal rising =
      synth.Tone({.wave = Waveform::Sine, .fromHz = 200.0f, .toHz = 800.0f, .glideSeconds = 1.0f}, 2.0f);
  // Exponential: half way through the glide the pitch is the geometric mean, 400 Hz.
  EXPECT_NEAR(RisingZeroCrossings(rising, 0.0f, 0.1f), 20 * 1.07, 2.0);
  // A span of 0.1 s around the middle holds 400 * 0.1 = 40 cycles. A linear glide would be at 500
  // Hz there and give 50.
  EXPECT_NEAR(RisingZeroCrossings(rising, 0.45f, 0.55f), 40, 2.0);
  // After the glide it stays on the target.
  EXPECT_NEAR(RisingZeroCrossings(rising, 1.0f, 2.0f), 800, 1.0);

  // Without glideSeconds the tone must still fall within its length. A glide spread over the whole
  // second would give about 75 crossings in the first tenth and 21 in the last.
  const Signal falling = synth.Tone({.wave = Waveform::Sine, .fromHz = 800.0f, .toHz = 200.0f}, 1.0f);
  EXPECT_GT(RisingZeroCrossings(falling, 0.0f, 0.1f), 2 * RisingZeroCrossings(falling, 0.9f, 1.0f));
}

TEST(AudioSynthTest, VibratoBendsThePitchBothWays) {
  const AudioSynth synth;
  // One vibrato cycle a second: the first half is sharp, the second flat.
  const Signal tone =
      synth.Tone({.wave = Waveform::Sine, .fromHz = 1000.0f, .vibratoHz = 1.0f, .vibratoDepth = 0.1f}, 1.0f);
  // Half a sine averages 2 / pi of its height, so a depth of 0.1 raises the mean pitch by about
  // 6.4 percent: some 532 crossings against 500 without vibrato, and about 468 in the flat half.
  const int sharp = RisingZeroCrossings(tone, 0.0f, 0.5f);
  const int flat = RisingZeroCrossings(tone, 0.5f, 1.0f);
  EXPECT_GT(sharp, 520);
  EXPECT_LT(flat, 480);
  // Over a full vibrato cycle the two bends cancel, so the tone keeps its nominal 1000 cycles.
  EXPECT_NEAR(sharp + flat, 1000, 2);
}

TEST(AudioSynthTest, NoiseFollowsItsSeed) {
  const AudioSynth synth;
  EXPECT_EQ(synth.Noise(0.1f, 5), synth.Noise(0.1f, 5));
  // Seeds right next to each other must already give clearly different noise.
  EXPECT_GT(LargestDifference(synth.Noise(0.1f, 5), synth.Noise(0.1f, 6)), 0.5f);
}

TEST(AudioSynthTest, NoiseIsCentredAndUnrelatedFromSampleToSample) {
  const Signal noise = AudioSynth().Noise(1.0f, 9);
  double sum = 0.0;
  double neighbours = 0.0;
  for (std::size_t i = 0; i < noise.size(); ++i) {
    sum += noise[i];
    // The product with the previous sample averages to zero when neighbours are unrelated;
    // smoothed noise would give a positive mean. The first sample has no predecessor and is
    // skipped. Summing in double keeps rounding errors small over 44100 terms.
    if (i > 0) neighbours += static_cast<double>(noise[i]) * noise[i - 1];
  }
  EXPECT_NEAR(sum / static_cast<double>(noise.size()), 0.0, 0.01);
  EXPECT_NEAR(neighbours / static_cast<double>(noise.size()), 0.0, 0.01);
}

TEST(AudioSynthTest, HeldNoiseHoldsEachValue) {
  const AudioSynth synth;
  const Signal noise = synth.Noise(1.0f, 9, 4410.0f);
  int changes = 0;
  for (std::size_t i = 1; i < noise.size(); ++i) {
    if (noise[i] != noise[i - 1]) ++changes;
  }
  // At 44100 samples a second each value is held for 10 samples, which gives 4410 values and 4409
  // changes between them.
  EXPECT_NEAR(changes, 4410, 2);
  // Samples 0 to 9 are the first held value.
  EXPECT_EQ(noise[0], noise[9]);
}

TEST(AudioSynthTest, AdsrShapesTheLoudness) {
  // At rate 1000 a sample index is a time in milliseconds.
  const AudioSynth synth(1000);
  Signal level(1000, 1.0f);
  // The release spans 201 samples, from index 799 to 999. That is 200 steps from 0.5 down to 0, so
  // it is half way, at 0.25, at index 899 and exactly 0 on the last sample.
  synth.ApplyAdsr(level, {.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.201f});
  EXPECT_EQ(level[0], 0.0f);
  EXPECT_NEAR(level[50], 0.5f, 1e-4);    // half way up
  EXPECT_NEAR(level[100], 1.0f, 1e-4);   // top of the attack
  EXPECT_NEAR(level[200], 0.75f, 1e-4);  // half way down to the sustain
  EXPECT_NEAR(level[300], 0.5f, 1e-4);
  EXPECT_NEAR(level[798], 0.5f, 1e-4);  // held until the release
  EXPECT_NEAR(level[899], 0.25f, 1e-3);
  EXPECT_EQ(level.back(), 0.0f);
}

TEST(AudioSynthTest, AShortSoundReleasesFromWhereItsEnvelopeHasGot) {
  const AudioSynth synth(1000);
  Signal level(101, 1.0f);
  // The release begins half way up the attack.
  synth.ApplyAdsr(level, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.051f});
  EXPECT_NEAR(level[50], 0.5f, 1e-4);
  EXPECT_NEAR(level[75], 0.25f, 1e-4);
  EXPECT_EQ(level.back(), 0.0f);
  // The peak shows that the attack does not go on and the level does not jump to the sustain or to
  // full when the release begins.
  EXPECT_LE(AudioSynth::Peak(level), 0.5f);
}

TEST(AudioSynthTest, ADecayFallsExponentiallyToSilenceAtTheEnd) {
  const AudioSynth synth(1000);
  Signal level(1001, 1.0f);
  synth.ApplyDecay(level, 0.01f, 0.05f);
  EXPECT_EQ(level[0], 0.0f);
  // The exponential runs from the very start, not from the end of the attack. At 5 ms the ramp
  // stands at 0.5 and the decay at exp(-5 / 50); at 60 ms the ramp is done and exp(-60 / 50) is
  // left.
  EXPECT_NEAR(level[5], 0.5f * std::exp(-0.1f), 1e-3);
  EXPECT_NEAR(level[60], std::exp(-1.2f), 1e-3);
  // The attack ends at sample 10, so from 11 on the level may only fall or stay.
  for (std::size_t i = 11; i < level.size(); ++i) ASSERT_LE(level[i], level[i - 1]) << "sample " << i;
  // The exponential alone would still be at exp(-20) here, which is tiny but not 0, so the end has
  // to be brought down to zero separately.
  EXPECT_EQ(level.back(), 0.0f);
}

TEST(AudioSynthTest, ALowPassLetsLowTonesThroughAndDampsHighOnes) {
  const AudioSynth synth;
  Signal low = synth.Tone({.fromHz = 100.0f}, 0.5f);
  Signal high = synth.Tone({.fromHz = 10000.0f}, 0.5f);
  // Measured first because the filter overwrites the signal.
  const float lowBefore = AudioSynth::Rms(low);
  const float highBefore = AudioSynth::Rms(high);
  synth.LowPass(low, 2000.0f);
  synth.LowPass(high, 500.0f);
  EXPECT_GT(AudioSynth::Rms(low), 0.95f * lowBefore);
  EXPECT_LT(AudioSynth::Rms(high), 0.1f * highBefore);
}

TEST(AudioSynthTest, ASweepingLowPassClosesOverTheSound) {
  const AudioSynth synth;
  Signal noise = synth.Noise(1.0f, 3);
  synth.LowPass(noise, 10000.0f, 200.0f);
  // The cutoff moves from 10000 Hz down to 200 Hz, which leaves much less of the noise's spectrum
  // at the end than at the start.
  EXPECT_GT(AudioSynth::Rms(Slice(noise, 0.0f, 0.1f)), 4.0f * AudioSynth::Rms(Slice(noise, 0.9f, 1.0f)));
}

TEST(AudioSynthTest, AHighPassDampsLowTonesAndRemovesAnOffset) {
  const AudioSynth synth;
  Signal low = synth.Tone({.fromHz = 50.0f}, 0.5f);
  Signal high = synth.Tone({.fromHz = 8000.0f}, 0.5f);
  Signal offset(kRate / 2, 0.5f);
  synth.HighPass(low, 2000.0f);
  synth.HighPass(high, 500.0f);
  synth.HighPass(offset, 200.0f);
  EXPECT_LT(AudioSynth::Rms(low), 0.05f);
  // The square root of 0.5 is the RMS of a sine at full amplitude.
  EXPECT_GT(AudioSynth::Rms(high), 0.9f * std::sqrt(0.5f));
  // Only the last sample is checked, since the filter needs time to settle after the constant 0.5
  // sets in.
  EXPECT_LT(std::abs(offset.back()), 1e-4f);
}

TEST(AudioSynthTest, MixAddsASoundFromItsTimeOnAndLengthensTheMix) {
  const AudioSynth synth(10);
  Signal mix{1.0f, 1.0f};
  // At rate 10, 0.1 s is one sample. The sound is doubled to 1.0 and added from index 1: 1 + 1 = 2
  // there, and a new third sample of 1.
  synth.Mix(mix, {0.5f, 0.5f}, 0.1f, 2.0f);
  EXPECT_EQ(mix, (Signal{1.0f, 2.0f, 1.0f}));
  synth.Mix(mix, {0.25f}, 0.0f);
  EXPECT_EQ(mix, (Signal{1.25f, 2.0f, 1.0f}));
  Signal empty;
  // The gap before the sound is filled with zeros: 0.3 s makes three of them.
  synth.Mix(empty, {0.5f}, 0.3f);
  EXPECT_EQ(empty, (Signal{0.0f, 0.0f, 0.0f, 0.5f}));
}

TEST(AudioSynthTest, NormaliseScalesTheLoudestSampleToThePeak) {
  Signal signal{0.1f, -0.4f, 0.2f};
  // The loudest sample is the negative one, so the factor is 0.8 / 0.4 = 2 and the signs are kept.
  AudioSynth::Normalise(signal, 0.8f);
  EXPECT_FLOAT_EQ(signal[0], 0.2f);
  EXPECT_FLOAT_EQ(signal[1], -0.8f);
  EXPECT_FLOAT_EQ(signal[2], 0.4f);
  EXPECT_FLOAT_EQ(AudioSynth::Peak(signal), 0.8f);

  Signal silent(10, 0.0f);
  // A silent signal has a peak of 0, which no factor can raise; it must come back unchanged and
  // not as a division by zero.
  AudioSynth::Normalise(silent, 0.8f);
  EXPECT_EQ(silent, Signal(10, 0.0f));
}

TEST(AudioSynthTest, RmsOfKnownSignals) {
  EXPECT_FLOAT_EQ(AudioSynth::Rms({0.5f, -0.5f, 0.5f, -0.5f}), 0.5f);
  // (9 + 16) / 2 = 12.5. Values beyond 1 are measured as they are, without clamping.
  EXPECT_FLOAT_EQ(AudioSynth::Rms({3.0f, 4.0f}), std::sqrt(12.5f));
  EXPECT_EQ(AudioSynth::Rms({}), 0.0f);
}

TEST(AudioSynthTest, ALoopLaysItsTailOverItsFadedStart) {
  const AudioSynth synth(100);
  Signal rendering(100, 0.5f);
  // Ten samples past the 100 of the loop form the tail. Its level of 0.25 differs from the body's
  // 0.5 so that the two can be told apart in the sum.
  rendering.insert(rendering.end(), 10, 0.25f);
  const Signal loop = synth.Loop(rendering, 1.0f, 0.05f);
  ASSERT_EQ(loop.size(), 100u);
  // The join of 0.05 s is 5 samples, over which the start fades in from 0 while the tail is added
  // in full. At i = 2 that is 0.5 * 0.4 + 0.25 = 0.45.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(loop[i], 0.5f * static_cast<float>(i) / 5.0f + 0.25f) << i;
  for (std::size_t i = 5; i < 10; ++i) EXPECT_FLOAT_EQ(loop[i], 0.75f) << i;
  for (std::size_t i = 10; i < 100; ++i) EXPECT_FLOAT_EQ(loop[i], 0.5f) << i;
}

TEST(AudioSynthTest, ATailLongerThanTheLoopWrapsAgain) {
  const AudioSynth synth(10);
  // Samples 10 to 19 land on the whole loop and 20 to 24 wrap round onto its first five again, so
  // those hold three layers and the rest two. With a join of 0 nothing is faded.
  const Signal loop = synth.Loop(Signal(25, 1.0f), 1.0f, 0.0f);
  EXPECT_EQ(loop, (Signal{3, 3, 3, 3, 3, 2, 2, 2, 2, 2}));
}

// Renderings whose plain cut at the loop length would click.
std::vector<std::pair<std::string, Signal>> Renderings() {
  const AudioSynth synth;
  // The frequencies here do not fit a whole number of cycles into one second, so the cut falls in
  // mid-cycle. The 1.3 s leave a tail of 0.3 s past the loop.
  Signal offsetTone = synth.Tone({.wave = Waveform::Sine, .fromHz = 441.3f}, 1.3f);
  for (float& sample : offsetTone) sample = 0.4f + 0.5f * sample;
  Signal saw = synth.Tone({.wave = Waveform::Saw, .fromHz = 97.3f}, 1.3f);
  Signal rumble = synth.Noise(1.3f, 11);
  // Three passes leave a slow rumble with very small steps between samples, which makes the bound
  // on the seam strict. They also take away most of the level, hence the normalising.
  for (int pass = 0; pass < 3; ++pass) synth.LowPass(rumble, 40.0f);
  AudioSynth::Normalise(rumble, 0.9f);
  return {{"OffsetTone", offsetTone}, {"Saw", saw}, {"Rumble", rumble}};
}

TEST(AudioSynthTest, ALoopsEndRunsIntoItsStartWithoutAClick) {
  const AudioSynth synth;
  for (const auto& [name, rendering] : Renderings()) {
    SCOPED_TRACE(name);
    const Signal cut(rendering.begin(), rendering.begin() + kRate);
    const float cutJump = std::abs(cut.back() - cut.front());
    const Signal loop = synth.Loop(rendering, 1.0f);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(kRate));
    // When the loop repeats, the last sample is followed by the first, so this difference is the
    // step heard at the join.
    const float seam = std::abs(loop.back() - loop.front());
    // No bigger than the steps within the rendering itself, and far below a plain cut's jump.
    EXPECT_LE(seam, LargestStep(rendering) * 1.01f);
    EXPECT_LT(seam, 0.1f * cutJump);
  }
}

TEST(AudioSynthTest, ALoopNeedsARenderingLongerThanItAndItsJoin) {
  const AudioSynth synth(100);
  // The loop needs 100 samples and the join 5 more, so 104 is one too few and 105 is just enough.
  EXPECT_THROW(synth.Loop(Signal(104, 0.0f), 1.0f, 0.05f), std::invalid_argument);
  // A loop of no length is refused even though the rendering has samples to spare.
  EXPECT_THROW(synth.Loop(Signal(10, 0.0f), 0.0f, 0.0f), std::invalid_argument);
  EXPECT_EQ(synth.Loop(Signal(105, 0.0f), 1.0f, 0.05f).size(), 100u);
}

TEST(AudioSynthTest, AClipKeepsItsNameAndRateAndIsClamped) {
  // A rate other than the default shows that the clip takes its rate from this synthesiser.
  const AudioSynth synth(22050);
  const Engine::AudioClipPtr clip =
      synth.MakeClip("Test", {0.5f, 1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN(), -0.25f});
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Test");
  EXPECT_EQ(clip->SampleRate(), 22050);
  // Samples out of range go to the nearest limit and NaN becomes 0. The exact comparison relies on
  // that, as NaN would not equal even itself.
  EXPECT_EQ(clip->Samples(), (Signal{0.5f, 1.0f, -1.0f, 0.0f, -0.25f}));
}

struct Duration {
  float seconds;
  std::size_t samples;
};

class AudioSynthSampleCountTest : public ::testing::TestWithParam<Duration> {};

TEST_P(AudioSynthSampleCountTest, SecondsBecomeWholeSamples) {
  EXPECT_EQ(AudioSynth().SampleCount(GetParam().seconds), GetParam().samples);
  // Silence must agree with SampleCount, including an empty signal for the durations that count as
  // 0.
  EXPECT_EQ(AudioSynth().Silence(GetParam().seconds), Signal(GetParam().samples, 0.0f));
}

// As a float, 0.01 lies slightly under its decimal value, so the exact product falls just short of
// 441 and has to be rounded, not cut. Negative, NaN and infinite durations give 0, because
// converting such values straight to an unsigned integer is undefined.
INSTANTIATE_TEST_SUITE_P(Durations, AudioSynthSampleCountTest,
                         ::testing::Values(Duration{1.0f, 44100}, Duration{0.5f, 22050}, Duration{0.01f, 441},
                                           Duration{0.0f, 0}, Duration{-1.0f, 0},
                                           Duration{std::numeric_limits<float>::quiet_NaN(), 0},
                                           Duration{std::numeric_limits<float>::infinity(), 0}));

TEST(AudioSynthTest, NotesFollowEqualTemperament) {
  EXPECT_FLOAT_EQ(AudioSynth::NoteHz(69), 440.0f);
  EXPECT_FLOAT_EQ(AudioSynth::NoteHz(57), 220.0f);
  EXPECT_FLOAT_EQ(AudioSynth::NoteHz(81), 880.0f);
  // Nine semitones below 69: 440 * 2^(-9 / 12) is about 261.626.
  EXPECT_NEAR(AudioSynth::NoteHz(60), 261.626f, 1e-3);
}

TEST(AudioSynthTest, ASynthNeedsASampleRate) {
  EXPECT_THROW((void)AudioSynth(0), std::invalid_argument);
  EXPECT_EQ(AudioSynth(22050).SampleRate(), 22050);
}

}  // namespace
