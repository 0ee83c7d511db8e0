#include "scene/sound_clips.h"

#include <array>
#include <cstdint>
#include <future>
#include <utility>

#include "engine/audio_synth.h"

namespace {

using Engine::AudioSynth;
using Engine::Waveform;
using Signal = AudioSynth::Signal;

// Every voice of the game may sound at once, and the output sums them: these peaks leave the mix
// room to stack a few effects on the music. The rewards (charge, coins, count-up) sit under the
// effects of play, so that they come over a hold's breaks; the music is quieter still.
constexpr float kEffectPeak = 0.7f;
constexpr float kRewardPeak = 0.55f;
constexpr float kMusicPeak = 0.7f;

// A steep low-pass: three one-pole stages, 18 dB an octave past the cutoff, for the sounds that
// come many at a time or high up, where a single pole would leave a hiss.
void Darken(const AudioSynth& synth, Signal& signal, float cutoffHz) {
  for (int stage = 0; stage < 3; ++stage) synth.LowPass(signal, cutoffHz);
}

// A short soft "boing": a sine that springs up in pitch with a quick wobble.
Engine::AudioClipPtr MakeJump(const AudioSynth& synth) {
  constexpr float kLength = 0.22f;
  Signal body = synth.Tone({.wave = Waveform::Sine,
                            .fromHz = 280.0f,
                            .toHz = 640.0f,
                            .glideSeconds = 0.12f,
                            .vibratoHz = 18.0f,
                            .vibratoDepth = 0.035f},
                           kLength);
  Signal shine = synth.Tone({.wave = Waveform::Triangle,
                             .fromHz = 560.0f,
                             .toHz = 1280.0f,
                             .glideSeconds = 0.12f,
                             .vibratoHz = 18.0f,
                             .vibratoDepth = 0.035f},
                            kLength);
  synth.Mix(body, shine, 0.0f, 0.22f);
  synth.ApplyDecay(body, 0.004f, 0.07f);
  synth.LowPass(body, 5000.0f);
  AudioSynth::Normalise(body, kEffectPeak);
  return synth.MakeClip("Jump", std::move(body));
}

// A soft, woody pop: a puff of dark noise over a round tone that drops in pitch. A hold plays it
// many times a second, up to an octave higher, so nothing of it reaches far above 3 kHz, and its
// start is eased in so that the breaks do not click.
Engine::AudioClipPtr MakeBlockBreak(const AudioSynth& synth) {
  constexpr float kLength = 0.14f;
  Signal puff = synth.Noise(kLength, 7);
  synth.LowPass(puff, 2400.0f, 500.0f);
  Darken(synth, puff, 2400.0f);
  synth.ApplyDecay(puff, 0.003f, 0.025f);
  Signal pop =
      synth.Tone({.wave = Waveform::Triangle, .fromHz = 440.0f, .toHz = 110.0f, .glideSeconds = 0.09f}, kLength);
  Darken(synth, pop, 1800.0f);
  synth.ApplyDecay(pop, 0.003f, 0.04f);
  Signal mix;
  synth.Mix(mix, puff, 0.0f, 0.5f);
  synth.Mix(mix, pop, 0.0f, 1.0f);
  AudioSynth::Normalise(mix, kEffectPeak);
  return synth.MakeClip("Block Break", std::move(mix));
}

// A descending buzz: two slightly detuned saw and square voices wobbling down, darkening.
Engine::AudioClipPtr MakeDeath(const AudioSynth& synth) {
  constexpr float kLength = 0.62f;
  Signal buzz = synth.Tone(
      {.wave = Waveform::Saw, .fromHz = 420.0f, .toHz = 65.0f, .vibratoHz = 11.0f, .vibratoDepth = 0.06f}, kLength);
  Signal under = synth.Tone(
      {.wave = Waveform::Square, .fromHz = 423.0f, .toHz = 65.5f, .vibratoHz = 11.0f, .vibratoDepth = 0.06f}, kLength);
  synth.Mix(buzz, under, 0.0f, 0.5f);
  synth.LowPass(buzz, 3500.0f, 600.0f);
  synth.ApplyAdsr(buzz, {.attack = 0.005f, .decay = 0.1f, .sustain = 0.8f, .release = 0.18f});
  AudioSynth::Normalise(buzz, kEffectPeak);
  return synth.MakeClip("Death", std::move(buzz));
}

// A bright rising arpeggio of C major that opens into a ringing chord.
Engine::AudioClipPtr MakeWin(const AudioSynth& synth) {
  Signal mix;
  constexpr std::array<float, 4> kArpeggio{72.0f, 76.0f, 79.0f, 84.0f};  // C5 E5 G5 C6
  constexpr float kNoteGap = 0.08f;
  for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
    const float hz = AudioSynth::NoteHz(kArpeggio[i]);
    Signal note = synth.Tone({.wave = Waveform::Square, .fromHz = hz, .pulseWidth = 0.25f}, 0.3f);
    synth.Mix(note, synth.Tone({.wave = Waveform::Triangle, .fromHz = 2.0f * hz}, 0.3f), 0.0f, 0.4f);
    synth.LowPass(note, 4500.0f);
    synth.ApplyDecay(note, 0.003f, 0.12f);
    synth.Mix(mix, note, kNoteGap * static_cast<float>(i), 0.5f);
  }
  constexpr std::array<float, 3> kChord{84.0f, 88.0f, 91.0f};  // C6 E6 G6
  constexpr float kChordAt = 0.34f;
  for (float midi : kChord) {
    const float hz = AudioSynth::NoteHz(midi);
    Signal note =
        synth.Tone({.wave = Waveform::Triangle, .fromHz = hz, .vibratoHz = 6.0f, .vibratoDepth = 0.004f}, 0.75f);
    synth.Mix(note, synth.Tone({.wave = Waveform::Sine, .fromHz = 2.0f * hz}, 0.75f), 0.0f, 0.2f);
    synth.ApplyAdsr(note, {.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.45f});
    synth.Mix(mix, note, kChordAt, 0.3f);
  }
  AudioSynth::Normalise(mix, kEffectPeak);
  return synth.MakeClip("Win", std::move(mix));
}

// The lose window's sigh: two soft notes stepping down a minor third, the second bending a little
// lower as it fades. Gentle, since it follows the death's buzz every time a level is lost.
Engine::AudioClipPtr MakeLose(const AudioSynth& synth) {
  struct Step {
    float midi;
    float at;
    float seconds;
    float bend;  // the pitch at the end of the note, as a share of its start
  };
  constexpr std::array<Step, 2> kSteps{{{67.0f, 0.0f, 0.26f, 1.0f}, {64.0f, 0.22f, 0.5f, 0.97f}}};  // G4 E4
  Signal mix;
  for (const Step& step : kSteps) {
    const float hz = AudioSynth::NoteHz(step.midi);
    Signal note = synth.Tone(
        {.wave = Waveform::Triangle, .fromHz = hz, .toHz = hz * step.bend, .vibratoHz = 5.0f, .vibratoDepth = 0.006f},
        step.seconds);
    synth.Mix(note,
              synth.Tone({.wave = Waveform::Sine, .fromHz = 2.0f * hz, .toHz = 2.0f * hz * step.bend}, step.seconds),
              0.0f, 0.25f);
    synth.ApplyAdsr(note, {.attack = 0.015f, .decay = 0.12f, .sustain = 0.6f, .release = step.seconds * 0.5f});
    synth.Mix(mix, note, step.at);
  }
  Darken(synth, mix, 2500.0f);
  AudioSynth::Normalise(mix, 0.6f);
  return synth.MakeClip("Lose", std::move(mix));
}

// A tiny tick: a falling high blip with a breath of noise.
Engine::AudioClipPtr MakeButtonClick(const AudioSynth& synth) {
  Signal tick = synth.Tone({.wave = Waveform::Sine, .fromHz = 2200.0f, .toHz = 1400.0f}, 0.035f);
  synth.ApplyDecay(tick, 0.0005f, 0.006f);
  Signal breath = synth.Noise(0.004f, 3);
  synth.HighPass(breath, 3000.0f);
  synth.ApplyDecay(breath, 0.0f, 0.0015f);
  synth.Mix(tick, breath, 0.0f, 0.3f);
  AudioSynth::Normalise(tick, 0.6f);
  return synth.MakeClip("Button Click", std::move(tick));
}

// A power-up swell: a saw and its octave sweep up together and open from dull to bright.
Engine::AudioClipPtr MakeCharge(const AudioSynth& synth) {
  constexpr float kLength = 0.5f;
  Signal swell = synth.Tone(
      {.wave = Waveform::Saw, .fromHz = 180.0f, .toHz = 720.0f, .vibratoHz = 9.0f, .vibratoDepth = 0.02f}, kLength);
  Signal octave = synth.Tone(
      {.wave = Waveform::Triangle, .fromHz = 360.0f, .toHz = 1440.0f, .vibratoHz = 9.0f, .vibratoDepth = 0.02f},
      kLength);
  synth.Mix(swell, octave, 0.0f, 0.5f);
  synth.LowPass(swell, 700.0f, 6000.0f);
  synth.ApplyAdsr(swell, {.attack = 0.06f, .decay = 0.1f, .sustain = 0.85f, .release = 0.14f});
  AudioSynth::Normalise(swell, kRewardPeak);
  return synth.MakeClip("Charge", std::move(swell));
}

// The classic pickup: a short B5 jumping to a ringing E6, both thin squares.
Engine::AudioClipPtr MakeCoin(const AudioSynth& synth) {
  Signal first =
      synth.Tone({.wave = Waveform::Square, .fromHz = AudioSynth::NoteHz(83.0f), .pulseWidth = 0.25f}, 0.07f);
  synth.ApplyDecay(first, 0.002f, 0.2f);
  Signal second =
      synth.Tone({.wave = Waveform::Square, .fromHz = AudioSynth::NoteHz(88.0f), .pulseWidth = 0.25f}, 0.24f);
  synth.ApplyDecay(second, 0.001f, 0.08f);
  Signal coin;
  synth.Mix(coin, first, 0.0f);
  synth.Mix(coin, second, 0.065f);
  // Picked up along a hold, so kept as dark as the breaks around it.
  Darken(synth, coin, 3500.0f);
  AudioSynth::Normalise(coin, kRewardPeak);
  return synth.MakeClip("Coin", std::move(coin));
}

// One step of the reward's count-up: a bright, dry blip, shorter and higher than the click.
Engine::AudioClipPtr MakeCountTick(const AudioSynth& synth) {
  const float hz = AudioSynth::NoteHz(93.0f);  // A6
  Signal tick = synth.Tone({.wave = Waveform::Triangle, .fromHz = hz}, 0.04f);
  synth.Mix(tick, synth.Tone({.wave = Waveform::Sine, .fromHz = 2.0f * hz}, 0.04f), 0.0f, 0.4f);
  synth.ApplyDecay(tick, 0.0008f, 0.009f);
  AudioSynth::Normalise(tick, kRewardPeak);
  return synth.MakeClip("Count Tick", std::move(tick));
}

// A coin dropping into the purse: a bell-like clink of a G6 with an out-of-tune overtone, and a C7
// a moment later.
Engine::AudioClipPtr MakeCoinArrival(const AudioSynth& synth) {
  constexpr float kLength = 0.22f;
  const float low = AudioSynth::NoteHz(91.0f);
  Signal clink = synth.Tone({.wave = Waveform::Sine, .fromHz = low}, kLength);
  synth.Mix(clink, synth.Tone({.wave = Waveform::Sine, .fromHz = 2.76f * low}, kLength), 0.0f, 0.35f);
  synth.ApplyDecay(clink, 0.001f, 0.05f);
  Signal high = synth.Tone({.wave = Waveform::Sine, .fromHz = AudioSynth::NoteHz(96.0f)}, kLength - 0.03f);
  synth.ApplyDecay(high, 0.001f, 0.04f);
  synth.Mix(clink, high, 0.03f, 0.6f);
  AudioSynth::Normalise(clink, kRewardPeak);
  return synth.MakeClip("Coin Arrival", std::move(clink));
}

// The background music: eight bars at 120 beats a minute in C major, C G Am F C G F G, the last
// bar leading back into the first. A soft pad holds the chords, a round bass walks the roots, a
// flute-like lead sings over them and a faint tick marks the off-beats.
constexpr float kBeat = 0.5f;
constexpr int kBars = 8;
constexpr float kBar = 4.0f * kBeat;
constexpr float kLoopLength = kBars * kBar;
// Notes still ringing at the loop point carry on over its start.
constexpr float kRingOut = 1.5f;

struct Chord {
  std::array<float, 3> pad;  // MIDI notes
  float bass;
};
constexpr std::array<Chord, kBars> kChords{{
    {{60, 64, 67}, 48},  // C
    {{59, 62, 67}, 43},  // G
    {{60, 64, 69}, 45},  // Am
    {{60, 65, 69}, 41},  // F
    {{60, 64, 67}, 48},  // C
    {{59, 62, 67}, 43},  // G
    {{60, 65, 69}, 41},  // F
    {{59, 62, 67}, 43},  // G
}};

struct Note {
  float beat;  // from the start of the loop
  float beats;
  float midi;
};
constexpr Note kMelody[] = {
    // C
    {0.0f, 1.0f, 76},
    {1.0f, 0.5f, 79},
    {1.5f, 0.5f, 76},
    {2.0f, 1.0f, 72},
    {3.0f, 0.5f, 74},
    {3.5f, 0.5f, 76},
    // G
    {4.0f, 1.5f, 74},
    {5.5f, 0.5f, 71},
    {6.0f, 1.0f, 67},
    {7.0f, 0.5f, 71},
    {7.5f, 0.5f, 74},
    // Am
    {8.0f, 1.0f, 72},
    {9.0f, 0.5f, 76},
    {9.5f, 0.5f, 72},
    {10.0f, 1.0f, 69},
    {11.0f, 0.5f, 72},
    {11.5f, 0.5f, 76},
    // F
    {12.0f, 1.5f, 77},
    {13.5f, 0.5f, 76},
    {14.0f, 1.0f, 72},
    {15.0f, 1.0f, 69},
    // C
    {16.0f, 0.5f, 76},
    {16.5f, 0.5f, 79},
    {17.0f, 1.0f, 84},
    {18.0f, 0.5f, 79},
    {18.5f, 0.5f, 76},
    {19.0f, 1.0f, 79},
    // G
    {20.0f, 0.5f, 74},
    {20.5f, 0.5f, 79},
    {21.0f, 1.0f, 83},
    {22.0f, 0.5f, 81},
    {22.5f, 0.5f, 79},
    {23.0f, 1.0f, 74},
    // F
    {24.0f, 0.5f, 72},
    {24.5f, 0.5f, 77},
    {25.0f, 1.0f, 81},
    {26.0f, 0.5f, 79},
    {26.5f, 0.5f, 77},
    {27.0f, 1.0f, 76},
    // G
    {28.0f, 1.0f, 74},
    {29.0f, 0.5f, 71},
    {29.5f, 0.5f, 74},
    {30.0f, 2.0f, 79},
};

// Bass hits within each bar: on beat 1 and 3, and a short octave push before the next bar.
constexpr Note kBassPattern[] = {{0.0f, 1.0f, 0}, {2.0f, 1.0f, 0}, {3.5f, 0.5f, 12}};

Signal MakePad(const AudioSynth& synth) {
  Signal pad;
  for (int bar = 0; bar < kBars; ++bar) {
    for (float midi : kChords[bar].pad) {
      const float hz = AudioSynth::NoteHz(midi);
      // Held a little past the bar so the chords flow into each other.
      constexpr float kHeld = kBar + 0.4f;
      Signal note = synth.Tone({.wave = Waveform::Triangle, .fromHz = hz}, kHeld);
      synth.Mix(note, synth.Tone({.wave = Waveform::Sine, .fromHz = 2.0f * hz * 1.002f}, kHeld), 0.0f, 0.3f);
      synth.ApplyAdsr(note, {.attack = 0.25f, .decay = 0.3f, .sustain = 0.8f, .release = 0.5f});
      synth.Mix(pad, note, bar * kBar);
    }
  }
  synth.LowPass(pad, 1800.0f);
  return pad;
}

Signal MakeBass(const AudioSynth& synth) {
  Signal bass;
  for (int bar = 0; bar < kBars; ++bar) {
    for (const Note& hit : kBassPattern) {
      const float hz = AudioSynth::NoteHz(kChords[bar].bass + hit.midi);
      const float length = hit.beats * kBeat * 0.9f;
      Signal note = synth.Tone({.wave = Waveform::Triangle, .fromHz = hz}, length);
      synth.Mix(note, synth.Tone({.wave = Waveform::Square, .fromHz = hz}, length), 0.0f, 0.25f);
      synth.ApplyAdsr(note, {.attack = 0.005f, .decay = 0.15f, .sustain = 0.6f, .release = 0.06f});
      synth.Mix(bass, note, bar * kBar + hit.beat * kBeat);
    }
  }
  synth.LowPass(bass, 900.0f);
  return bass;
}

Signal MakeLead(const AudioSynth& synth) {
  Signal lead;
  for (const Note& note : kMelody) {
    const float hz = AudioSynth::NoteHz(note.midi);
    constexpr float kRelease = 0.12f;
    const float length = note.beats * kBeat * 0.9f + kRelease;
    Signal voice =
        synth.Tone({.wave = Waveform::Triangle, .fromHz = hz, .vibratoHz = 5.0f, .vibratoDepth = 0.004f}, length);
    synth.Mix(voice, synth.Tone({.wave = Waveform::Square, .fromHz = hz}, length), 0.0f, 0.12f);
    synth.ApplyAdsr(voice, {.attack = 0.012f, .decay = 0.12f, .sustain = 0.55f, .release = kRelease});
    synth.Mix(lead, voice, note.beat * kBeat);
  }
  synth.LowPass(lead, 3500.0f);
  return lead;
}

Signal MakeTicks(const AudioSynth& synth) {
  Signal ticks;
  for (int beat = 0; beat < kBars * 4; ++beat) {
    Signal tick = synth.Noise(0.05f, 100 + static_cast<std::uint64_t>(beat));
    synth.HighPass(tick, 6000.0f);
    synth.ApplyDecay(tick, 0.001f, 0.015f);
    synth.Mix(ticks, tick, (beat + 0.5f) * kBeat);
  }
  return ticks;
}

Engine::AudioClipPtr MakeBackgroundMusic(const AudioSynth& synth) {
  Signal mix = synth.Silence(kLoopLength + kRingOut);
  synth.Mix(mix, MakePad(synth), 0.0f, 0.11f);
  synth.Mix(mix, MakeBass(synth), 0.0f, 0.25f);
  synth.Mix(mix, MakeLead(synth), 0.0f, 0.3f);
  synth.Mix(mix, MakeTicks(synth), 0.0f, 0.15f);
  Signal loop = synth.Loop(mix, kLoopLength);
  AudioSynth::Normalise(loop, kMusicPeak);
  return synth.MakeClip("Background Music", std::move(loop));
}

}  // namespace

SoundClips MakeSoundClips() {
  const AudioSynth synth;
  SoundClips clips;
  clips.buttonClip = MakeButtonClick(synth);
  clips.backgroundClip = MakeBackgroundMusic(synth);
  clips.jumpClip = MakeJump(synth);
  clips.destroyBlockClip = MakeBlockBreak(synth);
  clips.destroyPlayerClip = MakeDeath(synth);
  clips.winClip = MakeWin(synth);
  clips.loseClip = MakeLose(synth);
  clips.chargeClip = MakeCharge(synth);
  clips.coinClip = MakeCoin(synth);
  clips.countTickClip = MakeCountTick(synth);
  clips.coinArrivalClip = MakeCoinArrival(synth);
  return clips;
}

namespace {

// The first call decides where the clips are built: on a thread of their own, or on the first
// thread that asks for them.
const std::shared_future<SoundClips>& ClipsInTheMaking(std::launch policy) {
  static const std::shared_future<SoundClips> clips = std::async(policy, MakeSoundClips).share();
  return clips;
}

}  // namespace

const SoundClips& GameSoundClips() { return ClipsInTheMaking(std::launch::deferred).get(); }

void StartMakingGameSoundClips() { ClipsInTheMaking(std::launch::async); }
