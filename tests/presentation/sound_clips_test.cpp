// The game's clips: their lengths, levels and loop, the same on every run.

#include "scene/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/audio_synth.h"

namespace {

using Engine::AudioSynth;

// The pointer to member names a clip without naming a set, so one table serves both the shared
// clips and a freshly made set.
struct ClipTraits {
  const char* name;
  Engine::AudioClipPtr SoundClips::*clip;
  float shortest;  // seconds
  float longest;
};

// The music has to stay last: the Effects suite below takes every entry but the last. Lengths are
// inclusive bounds, in seconds.
constexpr ClipTraits kClips[] = {
    {"Button Click", &SoundClips::buttonClip, 0.01f, 0.08f},
    {"Jump", &SoundClips::jumpClip, 0.1f, 0.35f},
    {"Block Break", &SoundClips::destroyBlockClip, 0.1f, 0.3f},
    {"Death", &SoundClips::destroyPlayerClip, 0.5f, 0.7f},
    {"Win", &SoundClips::winClip, 0.8f, 1.3f},
    {"Lose", &SoundClips::loseClip, 0.4f, 1.0f},
    {"Charge", &SoundClips::chargeClip, 0.3f, 0.7f},
    {"Coin", &SoundClips::coinClip, 0.15f, 0.4f},
    {"Count Tick", &SoundClips::countTickClip, 0.01f, 0.08f},
    {"Coin Arrival", &SoundClips::coinArrivalClip, 0.1f, 0.35f},
    {"Background Music", &SoundClips::backgroundClip, 8.0f, 16.0f},
};

class SoundClipTest : public ::testing::TestWithParam<ClipTraits> {
 protected:
  // Throws where a test would assert, because GoogleTest's fatal assertions only work in functions
  // returning void. The exception fails the test before a null clip is dereferenced.
  const Engine::AudioClip& Clip() const {
    const Engine::AudioClipPtr& clip = GameSoundClips().*GetParam().clip;
    if (!clip) throw std::logic_error("clip not made");
    return *clip;
  }
};

TEST_P(SoundClipTest, IsNamedAndAsLongAsItShouldBe) {
  const Engine::AudioClip& clip = Clip();
  EXPECT_EQ(clip.Name(), GetParam().name);
  EXPECT_EQ(clip.SampleRate(), AudioSynth::kDefaultSampleRate);
  EXPECT_GE(clip.Length(), GetParam().shortest);
  EXPECT_LE(clip.Length(), GetParam().longest);
}

TEST_P(SoundClipTest, StaysInRangeAndIsHeard) {
  const std::vector<float>& samples = Clip().Samples();
  // Fatal checks, so a bad clip stops at its first bad sample, named by its index, and does not
  // report thousands.
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_TRUE(std::isfinite(samples[i])) << i;
    ASSERT_LE(std::abs(samples[i]), 1.0f) << i;
  }
  // Loud enough to hear, with headroom left.
  EXPECT_GT(AudioSynth::Peak(samples), 0.5f);
  EXPECT_LT(AudioSynth::Peak(samples), 0.95f);
  EXPECT_GT(AudioSynth::Rms(samples), 0.05f);
}

// GoogleTest allows no spaces in a test name, so "Count Tick" becomes CountTick. Names must also
// stay distinct once the spaces are gone.
INSTANTIATE_TEST_SUITE_P(Clips, SoundClipTest, ::testing::ValuesIn(kClips), [](const auto& test) {
  std::string name = test.param.name;
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  return name;
});

// A set drops duplicates, so two fields sharing a name or a clip object leave it smaller than the
// table.
TEST(SoundClipsTest, EveryClipIsItsOwn) {
  std::set<std::string> names;
  std::set<const Engine::AudioClip*> clips;
  for (const ClipTraits& traits : kClips) {
    const Engine::AudioClipPtr& clip = GameSoundClips().*traits.clip;
    ASSERT_TRUE(clip) << traits.name;
    names.insert(clip->Name());
    clips.insert(clip.get());
  }
  EXPECT_EQ(names.size(), std::size(kClips));
  EXPECT_EQ(clips.size(), std::size(kClips));
}

// Compares a second, separately made set sample by sample with no tolerance, so noise that
// differed from one making to the next would fail here.
TEST(SoundClipsTest, AreTheSameEveryTimeTheyAreMade) {
  const SoundClips again = MakeSoundClips();
  for (const ClipTraits& traits : kClips) {
    ASSERT_TRUE(again.*traits.clip) << traits.name;
    EXPECT_EQ((again.*traits.clip)->Samples(), (GameSoundClips().*traits.clip)->Samples()) << traits.name;
  }
}

TEST(SoundClipsTest, TheClipsAreMadeOnceAndShared) {
  const Engine::AudioClipPtr first = GameSoundClips().backgroundClip;
  // Compares the pointers, not the samples: a set remade on each call would sound the same and
  // still fail.
  EXPECT_EQ(GameSoundClips().backgroundClip, first);
}

// A type of its own, so that these tests can run over a shorter list of clips than the
// SoundClipTest ones.
class EffectClipTest : public SoundClipTest {};

TEST_P(EffectClipTest, StartsAndEndsInSilence) {
  const std::vector<float>& samples = Clip().Samples();
  // The first sample may be slightly off zero; the last is held twenty times tighter, as a clip
  // cut off above zero ends in a click.
  EXPECT_LT(std::abs(samples.front()), 0.02f);
  EXPECT_LT(std::abs(samples.back()), 1e-3f);
}

// Every clip but the music, which comes last.
INSTANTIATE_TEST_SUITE_P(Effects, EffectClipTest, ::testing::ValuesIn(kClips, kClips + std::size(kClips) - 1),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

TEST(SoundClipsTest, TheMusicLoopsWithoutAClick) {
  const std::vector<float>& samples = GameSoundClips().backgroundClip->Samples();
  ASSERT_GT(samples.size(), 2u);
  // On looping, the last sample is followed by the first, so a jump between them would be heard
  // once every round.
  EXPECT_LT(std::abs(samples.back() - samples.front()), 0.02f);
}

TEST(SoundClipsTest, TheMusicHasNoSilentStretch) {
  const std::vector<float>& samples = GameSoundClips().backgroundClip->Samples();
  // Whole quarter seconds only: a shorter remainder at the end is not measured.
  const std::size_t quarter = AudioSynth::kDefaultSampleRate / 4;
  for (std::size_t start = 0; start + quarter <= samples.size(); start += quarter) {
    const std::vector<float> stretch(samples.begin() + static_cast<std::ptrdiff_t>(start),
                                     samples.begin() + static_cast<std::ptrdiff_t>(start + quarter));
    EXPECT_GT(AudioSynth::Rms(stretch), 0.03f)
        << "at " << static_cast<float>(start) / AudioSynth::kDefaultSampleRate << " s";
  }
}

}  // namespace
