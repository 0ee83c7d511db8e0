/*
 * Renders sounds as plain sample vectors, shapes them in place and turns the result into clips. A
 * sound usually starts as Tone, Noise or Silence, passes through envelopes and filters, is laid
 * into a mix, perhaps folded by Loop, and ends in MakeClip. Every length in seconds goes through
 * SampleCount, so all steps round alike. The sample rate is the only state an object keeps;
 * oscillator phases and filter memories start afresh in each call.
 */
#include "engine/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/random.h"

namespace Engine {
namespace {

constexpr double kTwoPi = 6.283185307179586476925;

// The correction that rounds off a jump of 2 at phase 0 of a wave whose phase moves by step per
// sample (polyBLEP).
double Blep(double phase, double step) {
  // Just after the jump the correction is -1 and just before it +1, fading to 0 one step away.
  // Added to a wave that leaps from -1 to 1, it makes both sides meet at 0; a falling jump needs
  // it subtracted.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The sine of an angle that turns by the same step every sample, by rotation rather than a sine
// per sample; in doubles it stays true to well within a float over minutes of sound.
struct Turning {
  explicit Turning(double step) : stepCos(std::cos(step)), stepSin(std::sin(step)) {}
  double Next() {
    const double value = sine;
    // Kept aside because the next line still needs the old cosine.
    const double nextCos = cosine * stepCos - sine * stepSin;
    sine = sine * stepCos + cosine * stepSin;
    cosine = nextCos;
    return value;
  }
  double stepCos;
  double stepSin;
  double cosine = 1.0;
  double sine = 0.0;
};

bool Glides(const ToneShape& shape) { return shape.toHz > 0.0f && shape.fromHz > 0.0f && shape.toHz != shape.fromHz; }
bool Wobbles(const ToneShape& shape) { return shape.vibratoDepth != 0.0f && shape.vibratoHz != 0.0f; }

// Runs an oscillator over the signal: wave(phase, step) gives a sample at a phase in 0..1 whose
// phase moves by step per sample.
template <class WaveAt>
void Oscillate(std::vector<float>& signal, const ToneShape& shape, double seconds, int sampleRate, WaveAt wave) {
  const bool glides = Glides(shape);
  const bool wobbles = Wobbles(shape);
  const double glideTime = shape.glideSeconds > 0.0f ? shape.glideSeconds : seconds;
  const double ratio = glides ? static_cast<double>(shape.toHz) / shape.fromHz : 1.0;
  // Half a period per sample is the highest pitch a sample rate can carry. The limit also keeps
  // the phase below 1.5, so one subtraction is enough to wrap it.
  auto stepOf = [&](double hz) { return std::clamp(hz / sampleRate, 0.0, 0.5); };
  Turning vibrato(kTwoPi * shape.vibratoHz / sampleRate);
  double step = stepOf(shape.fromHz);
  double phase = 0.0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    if (glides || wobbles) {
      double hz = shape.fromHz;
      // Equal times cover equal musical intervals: from 220 to 880 Hz the ratio is 4, and half way
      // the pitch is 440, not 550. Past glideTime it stays on toHz.
      if (glides) hz *= std::pow(ratio, std::min(static_cast<double>(i) / sampleRate / glideTime, 1.0));
      if (wobbles) hz *= 1.0 + shape.vibratoDepth * vibrato.Next();
      step = stepOf(hz);
    }
    signal[i] = static_cast<float>(wave(phase, step));
    phase += step;
    if (phase >= 1.0) phase -= 1.0;
  }
}

// The step of a one-pole low-pass with that cutoff.
double PoleStep(double cutoffHz, int sampleRate) {
  // A step of 0 freezes the filter state at 0, so a low-pass gives silence and a high-pass leaves
  // the signal as it was. NaN lands here too.
  if (!(cutoffHz > 0.0)) return 0.0;
  // At 44100 samples per second a cutoff of 1000 Hz gives about 0.133, the share of the remaining
  // distance covered per sample.
  return 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate);
}

}  // namespace

AudioSynth::AudioSynth(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate <= 0) throw std::invalid_argument("A synthesiser needs a sample rate above 0");
}

std::size_t AudioSynth::SampleCount(float seconds) const {
  // Negative, NaN and infinite times count as no samples, so callers need no check of their own.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return 0;
  // Rounded, not cut: 0.01f is slightly below 0.01, and truncation would give 440 samples at 44100
  // instead of 441.
  return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate_));
}

float AudioSynth::NoteHz(float midiNote) {
  // Twelve notes double the pitch: 81 gives 880 Hz.
  return static_cast<float>(440.0 * std::pow(2.0, (static_cast<double>(midiNote) - 69.0) / 12.0));
}

AudioSynth::Signal AudioSynth::Silence(float seconds) const { return Signal(SampleCount(seconds), 0.0f); }

AudioSynth::Signal AudioSynth::Tone(const ToneShape& shape, float seconds) const {
  Signal signal(SampleCount(seconds));
  switch (shape.wave) {
    case Waveform::Sine:
      // A steady sine can use the cheaper rotation; a changing pitch has no fixed step to turn by.
      if (!Glides(shape) && !Wobbles(shape)) {
        Turning turning(kTwoPi * std::clamp(static_cast<double>(shape.fromHz) / sampleRate_, 0.0, 0.5));
        for (float& sample : signal) sample = static_cast<float>(turning.Next());
      } else {
        Oscillate(signal, shape, seconds, sampleRate_, [](double phase, double) { return std::sin(kTwoPi * phase); });
      }
      break;
    case Waveform::Triangle:
      // Starts at 0 and rises, like the sine.
      Oscillate(signal, shape, seconds, sampleRate_, [](double phase, double) {
        // Shifted a quarter period: phase 0 gives 0, 0.25 the top at 1, and 0.75 the bottom at -1.
        const double shifted = phase < 0.75 ? phase + 0.25 : phase - 0.75;
        return 1.0 - 4.0 * std::abs(shifted - 0.5);
      });
      break;
    case Waveform::Saw:
      // Starts at 0 too: the jump is half way through the period.
      Oscillate(signal, shape, seconds, sampleRate_, [](double phase, double step) {
        const double shifted = phase < 0.5 ? phase + 0.5 : phase - 0.5;
        return 2.0 * shifted - 1.0 - Blep(shifted, step);
      });
      break;
    case Waveform::Square: {
      // Keeps both a high and a low part in the period, even for widths of 0 or 1.
      const double width = std::clamp(static_cast<double>(shape.pulseWidth), 0.01, 0.99);
      Oscillate(signal, shape, seconds, sampleRate_, [width](double phase, double step) {
        // The phase counted from the falling edge: with a width of 0.25, phase 0.25 gives 0 and
        // 0.2 gives 0.95, just before the edge.
        const double fall = phase < width ? phase + 1.0 - width : phase - width;
        return (phase < width ? 1.0 : -1.0) + Blep(phase, step) - Blep(fall, step);
      });
      break;
    }
  }
  return signal;
}

AudioSynth::Signal AudioSynth::Noise(float seconds, std::uint64_t seed, float holdHz) const {
  Signal signal(SampleCount(seconds));
  Pcg32 generator(seed);
  // Values per sample: 1 draws a new one every sample.
  const double rate = holdHz > 0.0f ? std::min(1.0, static_cast<double>(holdHz) / sampleRate_) : 1.0;
  std::uint64_t drawn = 0;
  float value = 0.0f;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // The added 1 keeps the first slot apart from the initial 0 of drawn, so sample 0 draws a
    // value. As rate is at most 1, no slot is skipped.
    const auto slot = static_cast<std::uint64_t>(std::floor(static_cast<double>(i) * rate)) + 1;
    if (slot != drawn) {
      drawn = slot;
      // The upper 24 bits of the draw map to -1 up to just below 1, in steps a float holds
      // exactly.
      value = static_cast<float>((generator.Next() >> 8u) * (2.0 / 16777216.0) - 1.0);
    }
    signal[i] = value;
  }
  return signal;
}

void AudioSynth::ApplyAdsr(Signal& signal, const Adsr& envelope) const {
  const std::size_t n = signal.size();
  const std::size_t releaseCount = std::min(n, SampleCount(envelope.release));
  const std::size_t releaseStart = n - releaseCount;
  auto held = [&](std::size_t i) {
    const double t = static_cast<double>(i) / sampleRate_;
    // With an attack of 0 this test fails at once, so nothing is divided by zero; the decay test
    // works the same way.
    if (t < envelope.attack) return t / envelope.attack;
    const double sinceAttack = t - std::max(0.0f, envelope.attack);
    if (sinceAttack < envelope.decay) return 1.0 - (1.0 - envelope.sustain) * sinceAttack / envelope.decay;
    return static_cast<double>(envelope.sustain);
  };
  // The release starts from the level actually reached, so one that begins during the attack or
  // decay makes no jump.
  const double releaseLevel = held(releaseStart);
  for (std::size_t i = 0; i < n; ++i) {
    double level = 0.0;
    if (i < releaseStart) {
      level = held(i);
    } else if (releaseCount > 1) {
      // Down to silence exactly at the last sample.
      level = releaseLevel * static_cast<double>(n - 1 - i) / static_cast<double>(releaseCount - 1);
    }
    signal[i] = static_cast<float>(signal[i] * level);
  }
}

void AudioSynth::ApplyDecay(Signal& signal, float attack, float decay) const {
  const std::size_t n = signal.size();
  // A single sample cannot both start the fall and end at silence, and end would be 0 below.
  if (n < 2) {
    std::fill(signal.begin(), signal.end(), 0.0f);
    return;
  }
  const double end = static_cast<double>(n - 1) / sampleRate_;
  // What the plain exponential still has left at the last sample. If decay equals the length, that
  // is 0.368, and the level half way becomes (0.607 - 0.368) / 0.632, about 0.378.
  const double last = decay > 0.0f ? std::exp(-end / decay) : 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    // Shifted and stretched so that the curve ends at 0; a decay of 0 falls in a straight line.
    const double fall = decay > 0.0f ? (std::exp(-t / decay) - last) / (1.0 - last) : 1.0 - t / end;
    const double rise = attack > 0.0f ? std::min(1.0, t / attack) : 1.0;
    signal[i] = static_cast<float>(signal[i] * rise * fall);
  }
}

void AudioSynth::LowPass(Signal& signal, float cutoffHz) const { LowPass(signal, cutoffHz, cutoffHz); }

void AudioSynth::LowPass(Signal& signal, float fromHz, float toHz) const {
  const std::size_t n = signal.size();
  // An exponential sweep needs both ends above 0; otherwise the cutoff stays at fromHz.
  const bool sweeps = fromHz > 0.0f && toHz > 0.0f && fromHz != toHz;
  const double ratio = sweeps ? static_cast<double>(toHz) / fromHz : 1.0;
  double step = PoleStep(fromHz, sampleRate_);
  double state = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (sweeps) {
      const double along = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
      // From 8000 to 500 Hz the cutoff is 2000 half way.
      step = PoleStep(fromHz * std::pow(ratio, along), sampleRate_);
    }
    state += step * (signal[i] - state);
    signal[i] = static_cast<float>(state);
  }
}

void AudioSynth::HighPass(Signal& signal, float cutoffHz) const {
  const double step = PoleStep(cutoffHz, sampleRate_);
  double low = 0.0;
  for (float& sample : signal) {
    // Follows the low part as LowPass does; what is left after subtracting it is the high part.
    low += step * (sample - low);
    sample = static_cast<float>(sample - low);
  }
}

void AudioSynth::Gain(Signal& signal, float gain) {
  for (float& sample : signal) sample *= gain;
}

void AudioSynth::Mix(Signal& mix, const Signal& sound, float atSeconds, float gain) const {
  const std::size_t start = SampleCount(atSeconds);
  // Only ever grows the mix. The sound must be a different vector, since resizing would also
  // change the length the loop below runs to.
  if (mix.size() < start + sound.size()) mix.resize(start + sound.size(), 0.0f);
  for (std::size_t i = 0; i < sound.size(); ++i) mix[start + i] += gain * sound[i];
}

float AudioSynth::Peak(const Signal& signal) {
  float peak = 0.0f;
  for (float sample : signal) peak = std::max(peak, std::abs(sample));
  return peak;
}

float AudioSynth::Rms(const Signal& signal) {
  if (signal.empty()) return 0.0f;
  double sum = 0.0;
  for (float sample : signal) sum += static_cast<double>(sample) * sample;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

void AudioSynth::Normalise(Signal& signal, float peak) {
  const float loudest = Peak(signal);
  // A peak of 0 has no factor that could raise it, and dividing by it would spoil the signal.
  if (loudest > 0.0f) Gain(signal, peak / loudest);
}

AudioSynth::Signal AudioSynth::Loop(const Signal& rendering, float loopSeconds, float joinSeconds) const {
  const std::size_t length = SampleCount(loopSeconds);
  const std::size_t join = SampleCount(joinSeconds);
  if (length == 0 || rendering.size() < length + join) {
    throw std::invalid_argument("A loop needs a rendering that runs past its length by the join");
  }
  Signal loop(length);
  for (std::size_t i = 0; i < length; ++i) {
    // A join of 0 never reaches the division and leaves the start at full level.
    const float fade = i < join ? static_cast<float>(i) / static_cast<float>(join) : 1.0f;
    loop[i] = rendering[i] * fade;
  }
  // With a length of 1000, sample 1000 lands on loop[0], whose own share is faded to 0, so the
  // repeat continues straight on from sample 999. The remainder lets a tail longer than the loop
  // wrap round several times.
  for (std::size_t i = length; i < rendering.size(); ++i) loop[(i - length) % length] += rendering[i];
  return loop;
}

AudioClipPtr AudioSynth::MakeClip(std::string name, Signal signal) const {
  // Clamping alone would let NaN through, so samples that are not finite become 0 first.
  for (float& sample : signal) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  return std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(signal));
}

}  // namespace Engine
