// OpenAlAudio on OpenAL Soft's wave backend: the mixed output goes to a WAV file that the tests
// read back, so they hear what a player would.

#include "platform/al/openal_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio_synth.h"
#include "engine/log_capture.h"
#include "platform/wave_backend.h"
#include "platform/wave_file.h"
#include "scene/sound_clips.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using OpenAl::OpenAlAudio;

// Levels (RMS over every channel) of a clip playing and of nothing playing.
constexpr double kLoud = 0.02;
constexpr double kQuiet = 0.001;

class OpenAlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path& wave = WavePath();
    fs::remove(wave);
    audio_ = OpenAlAudio::Open();
    ASSERT_NE(audio_, nullptr) << "the wave backend did not open";
    clock_ = MixerClock::Current();
    ASSERT_TRUE(clock_.Works()) << "OpenAL Soft has no device clock";
  }

  OpenAlAudio& Audio() { return *audio_; }
  const MixerClock& Clock() const { return clock_; }

  // Runs the mixer to the time, closes the device and reads what it wrote.
  WaveFile Finish(double seconds) {
    clock_.At(seconds, [] {});
    const double mixed = clock_.Seconds();
    audio_.reset();
    WaveFile wave = WaveFile::Read(WavePath());
    EXPECT_GE(wave.Seconds(), mixed - 0.001) << "the file lacks output the mixer had made";
    return wave;
  }

  const SoundClips& clips_ = GameSoundClips();

 private:
  std::unique_ptr<OpenAlAudio> audio_;
  MixerClock clock_;
};

// The game's effects as play makes them: one-shots on the action source.
TEST_F(OpenAlAudioTest, AJumpAndABlockBreakSoundWhenPlayedAndNothingSoundsBetween) {
  const double jumpLength = clips_.jumpClip->Length();
  const double breakLength = clips_.destroyBlockClip->Length();
  const Cue jumped = Clock().At(0.2, [&] { Audio().PlayOneShot(2, clips_.jumpClip, 1.0f, 1.0f); });
  // Each cue counts from the one before, so a stalled test still leaves its gaps.
  const Cue broke =
      Clock().At(jumped.after + 0.4, [&] { Audio().PlayOneShot(2, clips_.destroyBlockClip, 1.0f, 1.0f); });
  const WaveFile wave = Finish(broke.after + 0.3);

  EXPECT_LT(wave.Rms(0.0, jumped.before), kQuiet) << "sound before anything was played";
  EXPECT_GT(wave.Rms(jumped.before, jumped.after + kMixLag + 0.1), kLoud) << "no jump";
  const double jumpAt = wave.Onset(0.0);
  EXPECT_GE(jumpAt, jumped.before - 0.001);
  EXPECT_LE(jumpAt, jumped.after + kMixLag);

  const double jumpOver = jumped.after + kMixLag + jumpLength;
  EXPECT_LT(wave.Rms(jumpOver, broke.before), kQuiet) << "sound between the jump and the break";

  EXPECT_GT(wave.Rms(broke.before, broke.after + kMixLag + 0.1), kLoud) << "no block break";
  const double breakAt = wave.Onset(jumpOver);
  EXPECT_GE(breakAt, broke.before - 0.001);
  EXPECT_LE(breakAt, broke.after + kMixLag);
  EXPECT_LT(wave.Rms(broke.after + kMixLag + breakLength, wave.Seconds()), kQuiet) << "the break did not end";
}

TEST_F(OpenAlAudioTest, APlayedVoiceLoopsUntilStoppedAndAPlayReplacesWhatItPlayed) {
  const double jumpLength = clips_.jumpClip->Length();
  const double breakLength = clips_.destroyBlockClip->Length();
  const Cue looped = Clock().At(0.02, [&] { Audio().Play(1, clips_.jumpClip, true, 1.0f); });
  const Cue stopped = Clock().At(looped.after + 0.43, [&] { Audio().Stop(1); });
  // The long win jingle, looping, at once replaced by one short break: only the break is heard.
  const Cue replaced = Clock().At(stopped.after + 0.07, [&] {
    Audio().Play(1, clips_.winClip, true, 1.0f);
    Audio().Play(1, clips_.destroyBlockClip, false, 1.0f);
  });
  const WaveFile wave = Finish(replaced.after + kMixLag + breakLength + 0.05);

  // Past the clip's first pass, only looping keeps it sounding.
  EXPECT_GT(wave.Rms(looped.after + kMixLag + jumpLength, stopped.before), kLoud) << "the voice did not loop";
  EXPECT_LT(wave.Rms(stopped.after + kMixLag, replaced.before), kQuiet) << "the loop went on after Stop";
  EXPECT_GT(wave.Rms(replaced.before, replaced.after + kMixLag + 0.1), kLoud) << "the break was not played";
  EXPECT_LT(wave.Rms(replaced.after + kMixLag + breakLength, wave.Seconds()), kQuiet)
      << "the replaced jingle still sounds";
}

TEST_F(OpenAlAudioTest, StopEndsTheOneShotsItsOwnSourceStarted) {
  // The win jingle is long: cut, it leaves silence where it would still ring.
  ASSERT_GT(clips_.winClip->Length(), 0.6f);
  const Cue won = Clock().At(0.02, [&] { Audio().PlayOneShot(3, clips_.winClip, 1.0f, 1.0f); });
  const Cue otherStopped = Clock().At(won.after + 0.13, [&] { Audio().Stop(4); });
  const Cue stopped = Clock().At(otherStopped.after + 0.15, [&] { Audio().Stop(3); });
  const WaveFile wave = Finish(stopped.after + 0.25);

  EXPECT_GT(wave.Rms(won.before, otherStopped.before), kLoud) << "the one-shot was not played";
  EXPECT_GT(wave.Rms(otherStopped.after + kMixLag, stopped.before), kLoud) << "another source's Stop cut it";
  EXPECT_LT(wave.Rms(stopped.after + kMixLag, wave.Seconds()), kQuiet) << "the one-shot went on after Stop";
}

TEST_F(OpenAlAudioTest, OneShotsLayerAtTheirVolumeAndFinishedOnesAreReused) {
  const double breakLength = clips_.destroyBlockClip->Length();
  const Cue once = Clock().At(0.02, [&] { Audio().PlayOneShot(5, clips_.destroyBlockClip, 0.4f, 1.0f); });
  const Cue twice = Clock().At(once.after + 0.28, [&] {
    Audio().PlayOneShot(5, clips_.destroyBlockClip, 0.4f, 1.0f);
    Audio().PlayOneShot(5, clips_.destroyBlockClip, 0.4f, 1.0f);
  });
  // The first break had ended: its source played again, and only one more was made.
  EXPECT_EQ(Audio().OneShotSources(), 2u);
  const Cue louder = Clock().At(twice.after + 0.28, [&] { Audio().Play(5, clips_.destroyBlockClip, false, 0.8f); });
  EXPECT_EQ(Audio().Buffers(), 1u);
  const WaveFile wave = Finish(louder.after + kMixLag + breakLength + 0.02);

  const double one = wave.Energy(once.before, once.after + kMixLag + breakLength);
  const double two = wave.Energy(twice.before, twice.after + kMixLag + breakLength);
  const double doubled = wave.Energy(louder.before, louder.after + kMixLag + breakLength);
  EXPECT_GT(one, 0.0);
  // Together they give at least the energy of both apart (twice it), four times when in step.
  EXPECT_GT(two, 1.6 * one);
  // Twice the gain, four times the energy.
  EXPECT_NEAR(doubled / one, 4.0, 0.4);
}

TEST_F(OpenAlAudioTest, AOneShotAtTwiceThePitchEndsInHalfItsLengthAndTheNextPlaysAtItsOwn) {
  const double winLength = clips_.winClip->Length();
  const Cue high = Clock().At(0.02, [&] { Audio().PlayOneShot(8, clips_.winClip, 1.0f, 2.0f); });
  const double highOver = high.after + kMixLag + winLength / 2.0;
  // The same pooled source plays it again, now at the clip's own pitch.
  const Cue plain = Clock().At(highOver + 0.05, [&] { Audio().PlayOneShot(8, clips_.winClip, 1.0f, 1.0f); });
  EXPECT_EQ(Audio().OneShotSources(), 1u);
  const WaveFile wave = Finish(plain.after + kMixLag + winLength + 0.05);

  EXPECT_GT(wave.Rms(high.before, high.before + winLength / 4.0), kLoud) << "the high one was not played";
  EXPECT_LT(wave.Rms(highOver, plain.before), kQuiet) << "the high one rang past half its length";
  EXPECT_GT(wave.Rms(plain.after + kMixLag + winLength / 2.0 + 0.05, plain.before + 0.8 * winLength), kLoud)
      << "the next one kept the raised pitch";
}

TEST_F(OpenAlAudioTest, ManyOneShotsAtOnceKeepToThePool) {
  // Silent ones, so that whatever is heard is the last.
  for (std::size_t i = 0; i < OpenAlAudio::kMaxOneShots + 6; ++i) {
    Audio().PlayOneShot(6, clips_.jumpClip, 0.0f, 1.0f);
  }
  EXPECT_EQ(Audio().OneShotSources(), OpenAlAudio::kMaxOneShots);
  // With every source busy the newest still plays, in place of the oldest.
  const Cue last = Clock().At(0.0, [&] { Audio().PlayOneShot(7, clips_.destroyBlockClip, 1.0f, 1.0f); });
  const WaveFile wave = Finish(last.after + 0.2);
  EXPECT_GT(wave.Rms(last.before, last.after + kMixLag + 0.1), kLoud);
}

// Eight jumps at once, in step, would be five times full scale: they are turned down together to
// fit, each still heard, and a jump after them plays at its own volume again.
TEST_F(OpenAlAudioTest, SoundsStackedPastFullScaleAreTurnedDownTogetherAndALaterOnePlaysAtItsVolume) {
  const double jumpLength = clips_.jumpClip->Length();
  ASSERT_GT(8.0f * Engine::AudioSynth::Peak(clips_.jumpClip->Samples()), 5.0f);
  const Cue alone = Clock().At(0.02, [&] { Audio().PlayOneShot(9, clips_.jumpClip, 1.0f, 1.0f); });
  const Cue stacked = Clock().At(alone.after + kMixLag + jumpLength + 0.1, [&] {
    for (int i = 0; i < 8; ++i) Audio().PlayOneShot(9, clips_.jumpClip, 1.0f, 1.0f);
  });
  const Cue again = Clock().At(stacked.after + kMixLag + jumpLength + 0.1,
                               [&] { Audio().PlayOneShot(9, clips_.jumpClip, 1.0f, 1.0f); });
  const WaveFile wave = Finish(again.after + kMixLag + jumpLength + 0.05);

  const auto peakOf = [&](const Cue& cue) {
    const std::size_t from = static_cast<std::size_t>(cue.before * wave.sampleRate) * wave.channels;
    const std::size_t to =
        std::min(wave.samples.size(),
                 static_cast<std::size_t>((cue.after + kMixLag + jumpLength) * wave.sampleRate) * wave.channels);
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(wave.samples[i]));
    return peak;
  };
  const float one = peakOf(alone);
  EXPECT_GT(one, 0.1f);
  EXPECT_GT(peakOf(stacked), 1.1f * one) << "the stack is not heard over one jump";
  EXPECT_LT(peakOf(stacked), 0.99f);
  const double energy = wave.Energy(alone.before, alone.after + kMixLag + jumpLength);
  EXPECT_NEAR(wave.Energy(again.before, again.after + kMixLag + jumpLength) / energy, 1.0, 0.1)
      << "the jump after the stack was not at its own volume";
}

TEST(OpenAlAudioNoDevice, OpenGivesNothingAndOneWarningWhenNoDeviceOpens) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, so that OpenAL Soft reads a configuration whose only device cannot open.
  EXPECT_EXIT(
      {
        const TempDirectory directory;
        WriteConfig(directory.Path() / "alsoft.conf", directory.Path() / "missing" / "out.wav");
        UseConfig(directory.Path() / "alsoft.conf");
        Engine::LogCapture log;
        const bool none = OpenAlAudio::Open() == nullptr;
        const bool oneWarning = log.Count(Engine::LogLevel::Warning) == 1 && log.Lines().size() == 1;
        std::_Exit(none && oneWarning ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
