// Levels played through OpenAL Soft's wave backend: the jump, the block break, the charge, a coin
// picked up and the win's count-up are in the mixed output, on top of the music, at the moments
// the game played them; a long level's holds stay dark, and the mix never reaches full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_session.h"
#include "engine/audio_output.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/static_manager.h"
#include "platform/al/openal_audio.h"
#include "platform/headless/headless_driver.h"
#include "platform/spectrum.h"
#include "platform/wave_backend.h"
#include "platform/wave_file.h"
#include "scene/game_scene.h"
#include "scene/sound_clips.h"

namespace {

// How much of a clip is matched against the output.
constexpr double kMatchedSeconds = 0.1;
// A clip that is really in the output matches it far better than one that is not.
constexpr double kPresent = 0.6;
constexpr double kAbsent = 0.35;

// Passes everything to the speakers and notes, by the mixer's clock, when each clip played.
class CuedAudio final : public Engine::AudioOutput {
 public:
  CuedAudio(Engine::AudioOutput& speakers, const MixerClock& clock) : speakers_(speakers), clock_(clock) {}

  void Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) override {
    Note(clip, [&] { speakers_.Play(sourceId, clip, loop, volume); });
  }
  void PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume, float pitch) override {
    Note(clip, [&] { speakers_.PlayOneShot(sourceId, clip, volume, pitch); });
  }
  void Stop(int sourceId) override { speakers_.Stop(sourceId); }

  std::optional<Cue> First(const std::string& clipName) const {
    const auto found = cues_.find(clipName);
    return found == cues_.end() ? std::nullopt : std::optional<Cue>(found->second.front());
  }
  // Every play of the clip, in order.
  std::vector<Cue> All(const std::string& clipName) const {
    const auto found = cues_.find(clipName);
    return found == cues_.end() ? std::vector<Cue>{} : found->second;
  }

 private:
  template <typename Call>
  void Note(const Engine::AudioClipPtr& clip, Call&& call) {
    const double before = clock_.Seconds();
    call();
    if (clip) cues_[clip->Name()].push_back(Cue{before, clock_.Seconds()});
  }

  Engine::AudioOutput& speakers_;
  const MixerClock& clock_;
  std::map<std::string, std::vector<Cue>> cues_;
};

// The clip at the output's rate, linearly interpolated, cut to the matched length.
std::vector<double> Resampled(const Engine::AudioClip& clip, int rate, double matchedSeconds) {
  const auto& samples = clip.Samples();
  const double step = static_cast<double>(clip.SampleRate()) / rate;
  const auto count = static_cast<std::size_t>(std::min(matchedSeconds, static_cast<double>(clip.Length())) * rate);
  std::vector<double> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto left = static_cast<std::size_t>(at);
    const double right = left + 1 < samples.size() ? samples[left + 1] : 0.0;
    out[i] = samples[left] + (right - samples[left]) * (at - static_cast<double>(left));
  }
  return out;
}

// The best normalised correlation of the clip with the output (its channels summed) for the clip
// starting anywhere from `from` to `to` seconds: near 1 when the clip is there, whatever else
// plays with it quietly; near 0 when it is not. A longer match hears a long clip over a short,
// louder one that starts with it.
double BestMatch(const WaveFile& wave, const Engine::AudioClip& clip, double from, double to,
                 double matchedSeconds = kMatchedSeconds) {
  const std::vector<double> pattern = Resampled(clip, wave.sampleRate, matchedSeconds);
  double patternEnergy = 0.0;
  for (double v : pattern) patternEnergy += v * v;
  const std::size_t frames = wave.samples.size() / static_cast<std::size_t>(wave.channels);
  std::vector<double> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    for (int c = 0; c < wave.channels; ++c) mono[f] += wave.samples[f * wave.channels + c];
  }
  const auto first = static_cast<std::size_t>(std::max(0.0, from) * wave.sampleRate);
  const auto last = static_cast<std::size_t>(std::max(0.0, to) * wave.sampleRate);
  double best = 0.0;
  for (std::size_t start = first; start <= last && start + pattern.size() <= frames; ++start) {
    double dot = 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      dot += mono[start + i] * pattern[i];
      energy += mono[start + i] * mono[start + i];
    }
    if (energy > 0.0) best = std::max(best, dot / std::sqrt(energy * patternEnergy));
  }
  return best;
}

// The game's scene, autoplayed, its frames at the pace of the mixer so that game time and the
// file's time run together, until `done` says so or the frames run out.
void PlayAtMixerPace(Engine::SceneServices services, const MixerClock& clock, int frames,
                     const std::function<bool()>& done) {
  Engine::Scene scene(services);
  BuildGameScene(scene, GameSceneOptions{});
  HeadlessSession::Settings settings;
  settings.frames = frames;
  settings.autoplay = true;
  Engine::FrontEnd host(scene);
  HeadlessSession session(host, std::move(settings));
  const double start = clock.Seconds();
  while (!session.IsFinished() && !done()) {
    session.Step(Headless::kFrameTime);
    const double due = start + session.Frames() * static_cast<double>(Headless::kFrameTime);
    while (clock.Seconds() < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A level heard through the wave backend: a fresh file, the device's clock, the engine's random
// seeded alike for every test.
class LevelAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(WavePath());
    speakers = OpenAl::OpenAlAudio::Open();
    ASSERT_NE(speakers, nullptr) << "the wave backend did not open";
    clock = MixerClock::Current();
    ASSERT_TRUE(clock.Works());
    Engine::Random::InitState(11);
    audio.emplace(*speakers, clock);
  }

  // The autoplayed game at the mixer's pace, as PlayAtMixerPace plays it.
  void Play(int frames, const std::function<bool()>& done) {
    PlayAtMixerPace(Engine::SceneServices{store, haptics, *audio}, clock, frames, done);
  }

  // Closing the device finishes the file; the cues noted stay.
  WaveFile Recorded() {
    speakers.reset();
    return WaveFile::Read(WavePath());
  }

  std::unique_ptr<OpenAl::OpenAlAudio> speakers;
  MixerClock clock;
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  std::optional<CuedAudio> audio;
  const SoundClips& clips = GameSoundClips();
};

TEST_F(LevelAudio, TheJumpAndTheBreakSoundOverTheMusicWhenTheGamePlaysThem) {
  std::optional<Cue> broke;
  Play(10 * 120, [&] {
    broke = audio->First(clips.destroyBlockClip->Name());
    return broke && clock.Seconds() > broke->after + 0.3;
  });
  const std::optional<Cue> music = audio->First(clips.backgroundClip->Name());
  const std::optional<Cue> jumped = audio->First(clips.jumpClip->Name());
  ASSERT_TRUE(music && jumped && broke) << "the level played no music, no jump or no break";
  const WaveFile wave = Recorded();

  // The music plays under everything from its start.
  EXPECT_GT(wave.Rms(music->after + kMixLag, jumped->before), 0.005);
  EXPECT_GT(BestMatch(wave, *clips.jumpClip, jumped->before - 0.002, jumped->after + kMixLag), kPresent);
  EXPECT_GT(BestMatch(wave, *clips.destroyBlockClip, broke->before - 0.002, broke->after + kMixLag), kPresent);
  // Where they were not played, they are not found: the match is the sound's, not the music's.
  const double quietFrom = std::max(music->after + kMixLag, jumped->before - 0.3);
  EXPECT_LT(BestMatch(wave, *clips.jumpClip, quietFrom, quietFrom + kMixLag), kAbsent);
  EXPECT_LT(BestMatch(wave, *clips.destroyBlockClip, quietFrom, quietFrom + kMixLag), kAbsent);
}

// The loudest sample of any channel.
float Peak(const WaveFile& wave) {
  float peak = 0.0f;
  for (float sample : wave.samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

// Level 1 with the autoplayer: a hold that fills the gauge and charges, coins on the way down,
// and the win window counting the coins up; the rewards come over the breaks and the music.
TEST_F(LevelAudio, TheChargeACoinAndTheCountUpSoundWhenTheGamePlaysThemAndTheMixNeverClips) {
  store.SetInt(StaticManager::kLevelKey, 1);
  std::optional<Cue> ticked;
  Play(15 * 120, [&] {
    ticked = audio->First(clips.countTickClip->Name());
    // The whole count-up and the coins flying in after it.
    return ticked && clock.Seconds() > ticked->after + 1.5;
  });
  const std::optional<Cue> charged = audio->First(clips.chargeClip->Name());
  const std::optional<Cue> picked = audio->First(clips.coinClip->Name());
  ASSERT_TRUE(charged && picked && ticked) << "the level played no charge, no coin or no count-up";
  const WaveFile wave = Recorded();

  struct Heard {
    const char* what;
    const Engine::AudioClip& clip;
    Cue cue;
    double matchedSeconds;
  };
  // The charge comes with the break that filled the gauge, louder at first: its swell is heard
  // over the longer span.
  const Heard heard[] = {{"charge", *clips.chargeClip, *charged, 0.4},
                         {"coin", *clips.coinClip, *picked, kMatchedSeconds},
                         {"count-up tick", *clips.countTickClip, *ticked, kMatchedSeconds}};
  for (const Heard& h : heard) {
    SCOPED_TRACE(h.what);
    EXPECT_GT(BestMatch(wave, h.clip, h.cue.before - 0.002, h.cue.after + kMixLag, h.matchedSeconds), kPresent);
    // Just before it was first played it is not there.
    EXPECT_LT(BestMatch(wave, h.clip, h.cue.before - 0.35, h.cue.before - 0.25, h.matchedSeconds), kAbsent);
  }
  // Everything together stays under full scale, with the float output showing any overshoot.
  const float peak = Peak(wave);
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 1.0f);
  RecordProperty("peak", std::to_string(peak));
}

// The longest stretch of breaks that follow each other closely: a hold, as it sounds.
struct Hold {
  Cue first;
  Cue last;
  int breaks = 0;
};
Hold LongestHold(const std::vector<Cue>& breaks) {
  constexpr double kWithinAHold = 0.3;
  Hold longest;
  Hold current;
  for (const Cue& cue : breaks) {
    if (current.breaks == 0 || cue.before - current.last.after > kWithinAHold) current = Hold{cue, cue, 0};
    current.last = cue;
    current.breaks += 1;
    if (current.last.after - current.first.before > longest.last.after - longest.first.before) longest = current;
  }
  return longest;
}

// Level 40 with the autoplayer, to its result: holds that break block after block for seconds,
// charges, coins and the result's sounds, all over the music. A hold stays a climb of soft pops
// (next to nothing above 8 kHz, where a wall of noise would hiss) and the whole mix keeps clear of
// full scale.
TEST_F(LevelAudio, ALongLevelsHoldsKeepTheirHighsDownAndItsMixStaysUnderFullScale) {
  store.SetInt(StaticManager::kLevelKey, 40);
  std::optional<Cue> result;
  Play(90 * 120, [&] {
    if (!result) result = audio->First(clips.winClip->Name());
    if (!result) result = audio->First(clips.destroyPlayerClip->Name());
    // The result's sounds and the win's coins flying in.
    return result && clock.Seconds() > result->after + 4.0;
  });
  ASSERT_TRUE(result) << "the level came to no result";
  const Hold hold = LongestHold(audio->All(clips.destroyBlockClip->Name()));
  const WaveFile wave = Recorded();

  ASSERT_GE(hold.breaks, 20) << "no long hold";
  const double highs = HighBandShareDb(wave, hold.first.before, hold.last.after + kMixLag, 8000.0);
  EXPECT_LE(highs, -30.0) << "over a hold of " << hold.breaks << " breaks";
  const float peak = Peak(wave);
  EXPECT_GT(peak, 0.3f);
  EXPECT_LT(peak, 0.99f);
  RecordProperty("holdBreaks", std::to_string(hold.breaks));
  RecordProperty("holdSeconds", std::to_string(hold.last.after - hold.first.before));
  RecordProperty("highsDb", std::to_string(highs));
  RecordProperty("peak", std::to_string(peak));
}

}  // namespace
