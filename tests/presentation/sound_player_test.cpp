// The sound player of the game's scene: its objects, its sources' settings and its clips.

#include "scene/sound_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/audio_synth.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "presentation/sound_manager.h"
#include "scene/sound_clips.h"
#include "support/audio_call_log.h"

namespace {

using Engine::AudioSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::AudioCall;

class SoundPlayerTest : public ::testing::Test {
 protected:
  // The class state is cleared before the player is built and again in TearDown, so no test starts
  // with, or leaves behind, an Instance that belongs to another test's scene. TearDown runs while
  // the fixture's members, the scene among them, still live.
  void SetUp() override {
    SoundManager::ResetClassState();
    manager = BuildSoundPlayer(scene);
    // A fatal failure here ends SetUp, and gtest then skips the test body, so tests may use
    // manager and root unchecked. A missing source is a non-fatal failure that leaves a null
    // pointer, which is why tests assert a source before they read it.
    ASSERT_NE(manager, nullptr);
    root = &manager->GetGameObject();
    background = SourceOn("Background Music");
    action = SourceOn("Action Sounds");
    button = SourceOn("Button Sounds");
  }
  void TearDown() override { SoundManager::ResetClassState(); }

  // The source on the named child of the sound player's object.
  AudioSource* SourceOn(const std::string& name) const {
    // Looks at the direct children only; the first with the name wins.
    for (const Engine::Transform* child : root->GetTransform().Children()) {
      if (child->GetGameObject().Name() == name) return child->GetGameObject().GetComponent<AudioSource>();
    }
    ADD_FAILURE() << "no child " << name;
    return nullptr;
  }

  // Declared before the scene on purpose: the scene is given these three when it is constructed,
  // and members are destroyed in reverse order, so they outlive it.
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  // Records the calls from the moment the player is built, so it already holds the start of the
  // music when a test body begins.
  TestSupport::AudioCallLog audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  SoundManager* manager = nullptr;
  Engine::GameObject* root = nullptr;
  AudioSource* background = nullptr;
  AudioSource* action = nullptr;
  AudioSource* button = nullptr;
};

TEST_F(SoundPlayerTest, IsTheSoundObjectWithThreeSourcesBelowIt) {
  EXPECT_EQ(root->Name(), "Sound");
  EXPECT_EQ(SoundManager::Instance, manager);
  ASSERT_NE(background, nullptr);
  ASSERT_NE(action, nullptr);
  ASSERT_NE(button, nullptr);
  // Counting the sources catches a fourth one, which the lookups by name would miss.
  EXPECT_EQ(root->GetComponentsInChildren<AudioSource>().size(), 3u);
}

TEST_F(SoundPlayerTest, TheMusicStartsByItselfAndLoops) {
  ASSERT_NE(background, nullptr);
  // The log has not been cleared since SetUp, so this also proves that building the player made no
  // other call.
  EXPECT_THAT(audio.calls,
              ElementsAre(AudioCall{AudioCall::Play, background->Id(), "Background Music", true, background->volume}));
  EXPECT_TRUE(background->loop);
  EXPECT_EQ(background->clip, GameSoundClips().backgroundClip);
  // 60 frames of a third of a second ask for 20 seconds of play; without the loop the music would
  // have ended by then.
  for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 3.0f);  // longer than the music
  EXPECT_TRUE(background->IsPlaying());
}

TEST_F(SoundPlayerTest, OnlyTheMusicStartsByItself) {
  ASSERT_NE(action, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(action->playOnAwake);
  EXPECT_FALSE(button->playOnAwake);
  EXPECT_FALSE(action->loop);
  EXPECT_FALSE(button->loop);
}

TEST_F(SoundPlayerTest, TheMusicIsQuieterThanEveryEffect) {
  ASSERT_NE(background, nullptr);
  ASSERT_NE(action, nullptr);
  const SoundClips& clips = GameSoundClips();
  const std::vector<float>& music = clips.backgroundClip->Samples();
  // What is heard is the source's volume times the level of the samples, so both are multiplied
  // before comparing. A music peak of 0.2, for example, needs effects that peak above 0.4.
  const float musicPeak = background->volume * Engine::AudioSynth::Peak(music);
  const float musicRms = background->volume * Engine::AudioSynth::Rms(music);
  for (const Engine::AudioClipPtr& effect :
       {clips.jumpClip, clips.destroyBlockClip, clips.destroyPlayerClip, clips.winClip, clips.loseClip,
        clips.chargeClip, clips.coinClip, clips.countTickClip, clips.coinArrivalClip}) {
    // At most half as loud at its loudest, and quieter on the whole than even a short effect.
    EXPECT_LT(2.0f * musicPeak, action->volume * Engine::AudioSynth::Peak(effect->Samples())) << effect->Name();
    EXPECT_LT(musicRms, action->volume * Engine::AudioSynth::Rms(effect->Samples())) << effect->Name();
  }
  EXPECT_LT(background->volume, action->volume);
  EXPECT_LT(background->volume, button->volume);
}

// The charge, the coins and the count-up come over the breaks of a hold: they sit under the
// effects of play, which keep the loudest place.
TEST_F(SoundPlayerTest, TheRewardsSitUnderTheEffectsOfPlay) {
  // Bare sample peaks are enough here: the table of sounds below expects these clips on Action
  // Sounds at that source's volume, which scales both sides alike.
  const SoundClips& clips = GameSoundClips();
  const float quietestEffect = std::min({Engine::AudioSynth::Peak(clips.jumpClip->Samples()),
                                         Engine::AudioSynth::Peak(clips.destroyBlockClip->Samples()),
                                         Engine::AudioSynth::Peak(clips.destroyPlayerClip->Samples()),
                                         Engine::AudioSynth::Peak(clips.winClip->Samples())});
  for (const Engine::AudioClipPtr& reward :
       {clips.chargeClip, clips.coinClip, clips.countTickClip, clips.coinArrivalClip}) {
    EXPECT_LT(Engine::AudioSynth::Peak(reward->Samples()), quietestEffect) << reward->Name();
  }
}

// One row of the table: an operation of the manager and the single audio call it must lead to.
struct GameSound {
  // Becomes part of the test's name, so it must be unique in the table and hold letters and digits
  // only.
  const char* name;
  // Takes a pointer to a member function as it is; an operation with an argument, such as
  // PlayDestroyBlockMusic, needs a lambda that fills it in.
  std::function<void(SoundManager&)> play;
  // A pointer to member, so the row names a clip without loading it; the test applies it to
  // GameSoundClips() when it runs.
  Engine::AudioClipPtr SoundClips::*clip;
  AudioCall::Kind kind;
  const char* source;
};

class SoundPlayerSoundTest : public SoundPlayerTest, public ::testing::WithParamInterface<GameSound> {};

TEST_P(SoundPlayerSoundTest, PlaysTheGameClipOnItsSource) {
  // Drops the music's own start from SetUp, so that exactly one call may remain. For the Music row
  // this means that playing again while it already plays logs one Play and no Stop.
  audio.calls.clear();
  GetParam().play(*manager);
  AudioSource* source = SourceOn(GetParam().source);
  ASSERT_NE(source, nullptr);
  const Engine::AudioClipPtr& clip = GameSoundClips().*GetParam().clip;
  ASSERT_TRUE(clip);
  // The loop flag is expected only with Play: Music gives true, Click gives false because its
  // source does not loop, and a OneShot such as Jump gives false whatever its source says.
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{GetParam().kind, source->Id(), clip->Name(),
                                                 GetParam().kind == AudioCall::Play && source->loop, source->volume}));
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundPlayerSoundTest,
    ::testing::Values(
        GameSound{"Click", &SoundManager::PlayButtonMusic, &SoundClips::buttonClip, AudioCall::Play, "Button Sounds"},
        GameSound{"Music", &SoundManager::PlayBackgroundMusic, &SoundClips::backgroundClip, AudioCall::Play,
                  "Background Music"},
        GameSound{"Jump", &SoundManager::PlayJumpMusic, &SoundClips::jumpClip, AudioCall::OneShot, "Action Sounds"},
        GameSound{"Break", [](SoundManager& sound) { sound.PlayDestroyBlockMusic(1); }, &SoundClips::destroyBlockClip,
                  AudioCall::OneShot, "Action Sounds"},
        GameSound{"Death", &SoundManager::PlayDestroyPlayerMusic, &SoundClips::destroyPlayerClip, AudioCall::OneShot,
                  "Action Sounds"},
        GameSound{"Win", &SoundManager::PlayWinMusic, &SoundClips::winClip, AudioCall::OneShot, "Action Sounds"},
        GameSound{"Charge", &SoundManager::PlayChargeMusic, &SoundClips::chargeClip, AudioCall::OneShot,
                  "Action Sounds"},
        GameSound{"Coin", &SoundManager::PlayCoinMusic, &SoundClips::coinClip, AudioCall::OneShot, "Action Sounds"},
        GameSound{"CountTick", &SoundManager::PlayCountTickMusic, &SoundClips::countTickClip, AudioCall::OneShot,
                  "Action Sounds"},
        GameSound{"CoinArrival", &SoundManager::PlayCoinArrivalMusic, &SoundClips::coinArrivalClip, AudioCall::OneShot,
                  "Action Sounds"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SoundPlayerTest, SwitchedOffItStopsTheMusicAndEveryOperationIsSilent) {
  ASSERT_NE(background, nullptr);
  audio.calls.clear();
  root->SetActive(false);
  // Only the source that was playing reports a stop, and a Stop carries no clip name, loop flag or
  // volume.
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::Stop, background->Id(), "", false, 0.0f}));

  // The Stop just seen must not count against the operations below. StopMusic is among them: with
  // the music already stopped it has nothing to report.
  audio.calls.clear();
  manager->PlayButtonMusic();
  manager->PlayBackgroundMusic();
  manager->PlayJumpMusic();
  manager->PlayDestroyBlockMusic(1);
  manager->PlayDestroyPlayerMusic();
  manager->PlayWinMusic();
  manager->PlayChargeMusic();
  manager->PlayCoinMusic();
  manager->PlayCountTickMusic();
  manager->PlayCoinArrivalMusic();
  manager->StopMusic();
  EXPECT_THAT(audio.calls, IsEmpty());
}

TEST_F(SoundPlayerTest, SwitchedOnAgainTheMusicStartsByItselfAndNothingElse) {
  ASSERT_NE(background, nullptr);
  root->SetActive(false);
  // Sounds asked for while the object is off are lost, not kept for later: after the log is
  // cleared, switching on may bring the music and neither of these two.
  manager->PlayWinMusic();
  manager->PlayButtonMusic();
  audio.calls.clear();

  root->SetActive(true);
  EXPECT_THAT(audio.calls,
              ElementsAre(AudioCall{AudioCall::Play, background->Id(), "Background Music", true, background->volume}));
  EXPECT_TRUE(background->IsPlaying());
}

TEST_F(SoundPlayerTest, StopMusicSilencesTheMusicUntilItIsPlayedAgain) {
  ASSERT_NE(background, nullptr);
  manager->StopMusic();
  EXPECT_FALSE(background->IsPlaying());
  manager->PlayBackgroundMusic();
  EXPECT_TRUE(background->IsPlaying());
  // Only the last call matters here, since the log also holds the first start. The extra
  // parentheses keep the commas inside the braces from being read as separate macro arguments.
  EXPECT_EQ(audio.calls.back(),
            (AudioCall{AudioCall::Play, background->Id(), "Background Music", true, background->volume}));
}

}  // namespace
