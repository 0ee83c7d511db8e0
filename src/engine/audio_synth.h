#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// One oscillator: a waveform whose pitch glides from fromHz to toHz, with an optional vibrato.
struct ToneShape {
  Waveform wave = Waveform::Sine;
  float fromHz = 440.0f;
  float toHz = 0.0f;          // pitch at the end of the glide; 0 stays on fromHz
  float glideSeconds = 0.0f;  // 0 glides over the whole tone
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // share of the pitch, 0.01 bends it by 1 %
  float pulseWidth = 0.5f;    // square only: share of the period spent high
};

// A note's loudness: rises over attack, falls to sustain over decay, holds, and falls to silence
// over the release at the end of the sound. Times in seconds, sustain in 0..1.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
};

// Builds mono sounds at one sample rate. Its output is the same on every run and compiler:
// noise comes from a seeded Pcg32 and there is no other state.
class AudioSynth {
 public:
  using Signal = std::vector<float>;

  // CD rate: what desktop and browser outputs mix at, with room for the hiss of noise and
  // clicks above 11 kHz that half the rate would cut.
  static constexpr int kDefaultSampleRate = 44100;

  explicit AudioSynth(int sampleRate = kDefaultSampleRate);

  int SampleRate() const { return sampleRate_; }
  std::size_t SampleCount(float seconds) const;
  // The pitch of a MIDI note number: 69 is A4 at 440 Hz, 60 middle C.
  static float NoteHz(float midiNote);

  Signal Silence(float seconds) const;
  // Band-limited where the waveform has jumps, so high notes stay clean.
  Signal Tone(const ToneShape& shape, float seconds) const;
  // White noise in -1..1. With holdHz above 0 each value is held for 1/holdHz s: a grittier,
  // crunchier noise.
  Signal Noise(float seconds, std::uint64_t seed, float holdHz = 0.0f) const;

  void ApplyAdsr(Signal& signal, const Adsr& envelope) const;
  // Rises over attack, then falls exponentially with the time constant decay and reaches
  // silence exactly at the last sample.
  void ApplyDecay(Signal& signal, float attack, float decay) const;
  // One-pole filters; the sweeping low-pass moves its cutoff exponentially over the signal.
  void LowPass(Signal& signal, float cutoffHz) const;
  void LowPass(Signal& signal, float fromHz, float toHz) const;
  void HighPass(Signal& signal, float cutoffHz) const;

  static void Gain(Signal& signal, float gain);
  // Adds sound into the mix from atSeconds on, lengthening the mix where needed.
  void Mix(Signal& mix, const Signal& sound, float atSeconds, float gain = 1.0f) const;
  // Scales the signal so that its loudest sample is at peak; a silent signal stays silent.
  static void Normalise(Signal& signal, float peak);
  static float Peak(const Signal& signal);
  static float Rms(const Signal& signal);

  // Folds a rendering that runs past loopSeconds into a loop of that length: the part past the
  // loop is laid over its start, as notes ringing over the loop point sound when it repeats, and
  // the start fades in over joinSeconds under it, so the end runs into the start without a click.
  // The rendering must be at least loopSeconds + joinSeconds long.
  Signal Loop(const Signal& rendering, float loopSeconds, float joinSeconds = 0.01f) const;

  // The signal as a clip, clamped to -1..1.
  AudioClipPtr MakeClip(std::string name, Signal signal) const;

 private:
  int sampleRate_;
};

}  // namespace Engine
