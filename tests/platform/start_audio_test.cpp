// The first second and a half of a start through OpenAL Soft's wave backend, as a player hears it:
// with sound switched off in an earlier run, not a sample of music or of anything else; with it
// on, the music from the start.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/headless_session.h"
#include "engine/front_end.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/al/openal_audio.h"
#include "platform/headless/headless_driver.h"
#include "platform/wave_backend.h"
#include "platform/wave_file.h"
#include "scene/game_scene.h"

namespace {

constexpr double kHeardSeconds = 1.5;

struct HeardStart {
  double built = 0.0;  // when the scene stood, by the mixer's clock
  WaveFile wave;
};

// Starts the game on a store holding the sound switch (or none) and plays it, the autoplayer
// tapping, at the mixer's pace for a second and a half.
HeardStart HearAStart(std::optional<int> sound) {
  const std::filesystem::path& wavePath = WavePath();
  std::filesystem::remove(wavePath);
  std::unique_ptr<OpenAl::OpenAlAudio> speakers = OpenAl::OpenAlAudio::Open();
  if (speakers == nullptr) throw std::runtime_error("the wave backend did not open");
  const MixerClock clock = MixerClock::Current();
  if (!clock.Works()) throw std::runtime_error("the mixer has no clock");

  Engine::Random::InitState(4);
  Engine::MemoryStore store;
  if (sound) store.SetInt("Sound", *sound);
  Engine::RecordingHaptics haptics;
  HeardStart heard;
  {
    Engine::Scene scene(Engine::SceneServices{store, haptics, *speakers});
    BuildGameScene(scene, GameSceneOptions{});
    heard.built = clock.Seconds();
    HeadlessSession::Settings settings;
    settings.frames = static_cast<int>(kHeardSeconds * 120);
    settings.autoplay = true;
    Engine::FrontEnd host(scene);
    HeadlessSession session(host, std::move(settings));
    while (!session.IsFinished()) {
      session.Step(Headless::kFrameTime);
      const double due = heard.built + session.Frames() * static_cast<double>(Headless::kFrameTime);
      while (clock.Seconds() < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  speakers.reset();
  heard.wave = WaveFile::Read(wavePath);
  return heard;
}

TEST(StartAudio, WithSoundStoredOffAStartIsSilentFromItsFirstSampleAndOtherwiseTheMusicPlaysAtOnce) {
  struct Case {
    const char* what;
    std::optional<int> sound;
    bool heard;
  };
  const Case cases[] = {{"sound off", 0, false}, {"sound on", 1, true}, {"never switched", std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeardStart start = HearAStart(c.sound);
    const WaveFile& wave = start.wave;
    ASSERT_GE(wave.Seconds(), start.built + kHeardSeconds - kMixLag);
    if (c.heard) {
      EXPECT_LT(wave.Onset(0.0), start.built + kMixLag);
      EXPECT_GT(wave.Rms(start.built + kMixLag, start.built + kHeardSeconds), 0.005);
    } else {
      EXPECT_EQ(wave.Onset(0.0), wave.Seconds()) << "a sound at " << wave.Onset(0.0) << " s";
      EXPECT_EQ(wave.MeanSquare(0.0, wave.Seconds()), 0.0);
    }
  }
}

}  // namespace
