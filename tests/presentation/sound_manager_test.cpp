// SoundManager: which source each sound goes to, and the sounds it skips.

#include "presentation/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "support/audio_call_log.h"

namespace {

using Engine::AudioSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::AudioCall;

// A clip whose length in seconds is tenths: rate 10.
Engine::AudioClipPtr ClipOf(const std::string& name, int tenths) {
  // One sample lasts 0.1 s, so 2 tenths make a clip of 0.2 s and 80 one of 8 s.
  return std::make_shared<const Engine::AudioClip>(name, 10,
                                                   std::vector<float>(static_cast<std::size_t>(tenths), 0.5f));
}

// The sounds as values, so that one test body can run for each of them. StopMusic is not among
// them, as it plays nothing.
enum class Operation {
  Button,
  Background,
  Jump,
  DestroyBlock,
  DestroyPlayer,
  Win,
  Charge,
  Coin,
  CountTick,
  CoinArrival
};

// These become the names of the parameterized tests, so each must be distinct and made of letters,
// digits or underscores. With no default case, a compiler can warn when a new operation is left
// out.
const char* OperationName(Operation operation) {
  switch (operation) {
    case Operation::Button:
      return "PlayButtonMusic";
    case Operation::Background:
      return "PlayBackgroundMusic";
    case Operation::Jump:
      return "PlayJumpMusic";
    case Operation::DestroyBlock:
      return "PlayDestroyBlockMusic";
    case Operation::DestroyPlayer:
      return "PlayDestroyPlayerMusic";
    case Operation::Win:
      return "PlayWinMusic";
    case Operation::Charge:
      return "PlayChargeMusic";
    case Operation::Coin:
      return "PlayCoinMusic";
    case Operation::CountTick:
      return "PlayCountTickMusic";
    case Operation::CoinArrival:
      return "PlayCoinArrivalMusic";
  }
  return "?";
}

// Must list every enumerator once: the tests below walk it and take its size as the number of
// sounds.
constexpr Operation kOperations[] = {
    Operation::Button, Operation::Background, Operation::Jump, Operation::DestroyBlock, Operation::DestroyPlayer,
    Operation::Win,    Operation::Charge,     Operation::Coin, Operation::CountTick,    Operation::CoinArrival};

// A block break is always the first of its press here, which sounds at the clip's own pitch.
void Perform(SoundManager& manager, Operation operation) {
  switch (operation) {
    case Operation::Button:
      manager.PlayButtonMusic();
      break;
    case Operation::Background:
      manager.PlayBackgroundMusic();
      break;
    case Operation::Jump:
      manager.PlayJumpMusic();
      break;
    case Operation::DestroyBlock:
      manager.PlayDestroyBlockMusic(1);
      break;
    case Operation::DestroyPlayer:
      manager.PlayDestroyPlayerMusic();
      break;
    case Operation::Win:
      manager.PlayWinMusic();
      break;
    case Operation::Charge:
      manager.PlayChargeMusic();
      break;
    case Operation::Coin:
      manager.PlayCoinMusic();
      break;
    case Operation::CountTick:
      manager.PlayCountTickMusic();
      break;
    case Operation::CoinArrival:
      manager.PlayCoinArrivalMusic();
      break;
  }
}

// A sound player as a scene would hold it: the manager on "Sound" and its three sources below.
class SoundManagerTest : public ::testing::Test {
 protected:
  // The instance is static and outlives a test, so it is cleared on both sides: no test starts
  // with the manager of another, and none leaves a pointer to a manager whose scene is gone.
  void SetUp() override { SoundManager::ResetClassState(); }
  void TearDown() override { SoundManager::ResetClassState(); }

  // Puts the source on a child of the root, so that switching the root off reaches it too. It runs
  // while the fixture's members are still being initialized.
  AudioSource* AddSource(const std::string& name, float volume) {
    auto* source = scene.CreateGameObject(name, &root->GetTransform())->AddComponent<AudioSource>();
    source->volume = volume;
    // What the source held before: a sound player operation either replaces it or leaves it.
    source->clip = earlier;
    return source;
  }

  // Makes new clips on every call, so tests compare them by name. The lengths matter to the timing
  // tests: a break lasts 0.2 s, and the win sound, at 1 s, is still going after 0.3 s.
  SoundManager::SceneValues AllClips() {
    SoundManager::SceneValues values;
    values.backgroundAudioSource = background;
    values.actionAudioSource = action;
    values.buttonAudioSource = button;
    values.clips.buttonClip = ClipOf("Click", 1);
    values.clips.backgroundClip = ClipOf("Music", 80);
    values.clips.jumpClip = ClipOf("Jump", 2);
    values.clips.destroyBlockClip = ClipOf("Break", 2);
    values.clips.destroyPlayerClip = ClipOf("Death", 6);
    values.clips.winClip = ClipOf("Win", 10);
    values.clips.chargeClip = ClipOf("Charge", 5);
    values.clips.coinClip = ClipOf("Coin", 3);
    values.clips.countTickClip = ClipOf("Tick", 1);
    values.clips.coinArrivalClip = ClipOf("Arrival", 2);
    return values;
  }

  // Whatever a test wants unset must be changed in the values before this call, which moves them
  // into the manager.
  SoundManager* Build(SoundManager::SceneValues values) { return root->AddComponent<SoundManager>(std::move(values)); }

  // Engine time passes in frames of 0.1 s.
  void Advance(int tenths) {
    // Single frames and not one long one, so that sounds end in the frame they would end in during
    // play.
    for (int i = 0; i < tenths; ++i) scene.Frame(0.1f);
  }

  // The order of these members matters, as they are initialized from top to bottom. The scene
  // takes the store, haptics and audio log, and AddSource uses the scene, the earlier clip and the
  // root, so the three sources come last.
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  TestSupport::AudioCallLog audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  Engine::AudioClipPtr earlier = ClipOf("Earlier", 3);
  Engine::GameObject* root = scene.CreateGameObject("Sound");
  AudioSource* background = AddSource("Background", 0.4f);
  AudioSource* action = AddSource("Action", 1.0f);
  AudioSource* button = AddSource("Button", 0.8f);
};

TEST_F(SoundManagerTest, TheLastSoundPlayerCreatedIsTheInstance) {
  SoundManager* first = Build(AllClips());
  EXPECT_EQ(SoundManager::Instance, first);
  SoundManager* second = scene.CreateGameObject("Second")->AddComponent<SoundManager>(AllClips());
  EXPECT_EQ(SoundManager::Instance, second);
  SoundManager::ResetClassState();
  // Both managers still exist here, so it is the reset that empties the instance and not their
  // destruction.
  EXPECT_FALSE(SoundManager::Instance);
}

// What one operation should log. The source is not listed, as Target() works it out from the
// operation.
struct Expected {
  Operation operation;
  AudioCall::Kind kind;
  std::string clip;
};

// The fixture has no parameter of its own; WithParamInterface adds GetParam() to it.
class SoundManagerOperationTest : public SoundManagerTest, public ::testing::WithParamInterface<Expected> {
 protected:
  AudioSource* Target() const {
    switch (GetParam().operation) {
      case Operation::Button:
        return button;
      case Operation::Background:
        return background;
      // Only the click and the music have a source to themselves; every other sound shares the
      // action source.
      default:
        return action;
    }
  }
};

TEST_P(SoundManagerOperationTest, PlaysItsClipOnItsSourceAndTouchesNoOther) {
  SoundManager* manager = Build(AllClips());
  Perform(*manager, GetParam().operation);
  AudioSource* target = Target();
  const bool loop = false;  // the sources of this scene do not loop
  // ElementsAre wants exactly this one call, so a second call, or a Stop before the sound, fails
  // too.
  EXPECT_THAT(audio.calls,
              ElementsAre(AudioCall{GetParam().kind, target->Id(), GetParam().clip, loop, target->volume}));
  EXPECT_TRUE(target->IsPlaying());
  // The click and the music become their source's clip; a one-shot leaves the clip alone.
  EXPECT_EQ(target->clip->Name(), GetParam().kind == AudioCall::Play ? GetParam().clip : "Earlier");
  // The other sources must still hold the very clip object they were given, and be idle.
  for (AudioSource* other : {background, action, button}) {
    if (other == target) continue;
    EXPECT_EQ(other->clip, earlier) << other->GetGameObject().Name();
    EXPECT_FALSE(other->IsPlaying()) << other->GetGameObject().Name();
  }
}

// The two Play entries take over their source; the eight one-shots ring over whatever the action
// source holds.
INSTANTIATE_TEST_SUITE_P(Operations, SoundManagerOperationTest,
                         ::testing::Values(Expected{Operation::Button, AudioCall::Play, "Click"},
                                           Expected{Operation::Background, AudioCall::Play, "Music"},
                                           Expected{Operation::Jump, AudioCall::OneShot, "Jump"},
                                           Expected{Operation::DestroyBlock, AudioCall::OneShot, "Break"},
                                           Expected{Operation::DestroyPlayer, AudioCall::OneShot, "Death"},
                                           Expected{Operation::Win, AudioCall::OneShot, "Win"},
                                           Expected{Operation::Charge, AudioCall::OneShot, "Charge"},
                                           Expected{Operation::Coin, AudioCall::OneShot, "Coin"},
                                           Expected{Operation::CountTick, AudioCall::OneShot, "Tick"},
                                           Expected{Operation::CoinArrival, AudioCall::OneShot, "Arrival"}),
                         [](const auto& test) { return std::string(OperationName(test.param.operation)); });

// The operation alone is enough of a parameter, since the expected result is the same for each: no
// call at all.
class SoundManagerUnsetClipTest : public SoundManagerTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(SoundManagerUnsetClipTest, AnOperationWhoseClipIsUnsetChangesNoSource) {
  SoundManager::SceneValues values = AllClips();
  // Takes away just the clip of the operation under test. The nine others stay, for the second
  // half of the test.
  switch (GetParam()) {
    case Operation::Button:
      values.clips.buttonClip = nullptr;
      break;
    case Operation::Background:
      values.clips.backgroundClip = nullptr;
      break;
    case Operation::Jump:
      values.clips.jumpClip = nullptr;
      break;
    case Operation::DestroyBlock:
      values.clips.destroyBlockClip = nullptr;
      break;
    case Operation::DestroyPlayer:
      values.clips.destroyPlayerClip = nullptr;
      break;
    case Operation::Win:
      values.clips.winClip = nullptr;
      break;
    case Operation::Charge:
      values.clips.chargeClip = nullptr;
      break;
    case Operation::Coin:
      values.clips.coinClip = nullptr;
      break;
    case Operation::CountTick:
      values.clips.countTickClip = nullptr;
      break;
    case Operation::CoinArrival:
      values.clips.coinArrivalClip = nullptr;
      break;
  }
  SoundManager* manager = Build(std::move(values));
  Perform(*manager, GetParam());
  EXPECT_THAT(audio.calls, IsEmpty());
  for (AudioSource* source : {background, action, button}) {
    EXPECT_EQ(source->clip, earlier) << source->GetGameObject().Name();
    EXPECT_FALSE(source->IsPlaying()) << source->GetGameObject().Name();
  }
  // The other sounds still play.
  for (Operation other : kOperations) {
    if (other != GetParam()) Perform(*manager, other);
  }
  // One call for each of the nine other operations. No time passes between them, so this also
  // shows that different effects do not crowd each other out.
  EXPECT_EQ(audio.calls.size(), std::size(kOperations) - 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, SoundManagerUnsetClipTest, ::testing::ValuesIn(kOperations),
                         [](const auto& test) { return std::string(OperationName(test.param)); });

TEST_F(SoundManagerTest, WithNoClipsEveryOperationIsSilentEvenWithoutSources) {
  // Empty values leave both clips and sources null. A sound with a clip but no source throws, so
  // the manager has to look at the clip first for this to pass quietly.
  SoundManager* manager = Build({});
  for (Operation operation : kOperations) Perform(*manager, operation);
  EXPECT_THAT(audio.calls, IsEmpty());
}

TEST_F(SoundManagerTest, TwoBlockBreaksInARowAreBothHeard) {
  SoundManager* manager = Build(AllClips());
  manager->PlayDestroyBlockMusic(1);
  Advance(1);
  manager->PlayDestroyBlockMusic(1);
  const AudioCall oneShot{AudioCall::OneShot, action->Id(), "Break", false, 1.0f};
  EXPECT_THAT(audio.calls, ElementsAre(oneShot, oneShot));
  // Each rings for its 0.2 s: the second until 0.3 s.
  Advance(1);
  // At 0.2 s the first break is over, so only the second can keep the source playing.
  EXPECT_TRUE(action->IsPlaying());
  // Two frames, to 0.4 s, so that the check does not fall right on the end at 0.3 s.
  Advance(2);
  EXPECT_FALSE(action->IsPlaying());
}

// Semitones above the clip: a pentatonic climb to the octave, then the top held.
TEST_F(SoundManagerTest, EachFurtherBreakOfAPressSoundsAStepHigherUpToTheOctave) {
  SoundManager* manager = Build(AllClips());
  // Indexed from the first break: the third is 4 semitones up, a pitch of about 1.26, and the
  // sixth is 12 up, a pitch of 2. The repeated 12s check that the climb stops there.
  const float semitones[] = {0, 2, 4, 7, 9, 12, 12, 12};
  // Each after the one before has rung out.
  for (int n = 1; n <= static_cast<int>(std::size(semitones)); ++n) {
    manager->PlayDestroyBlockMusic(n);
    // 0.3 s outlasts the 0.2 s clip, so the limit on breaks ringing at once swallows none of
    // these.
    Advance(3);
  }
  ASSERT_EQ(audio.calls.size(), std::size(semitones));
  for (std::size_t i = 0; i < std::size(semitones); ++i) {
    EXPECT_EQ(audio.calls[i].clip, "Break");
    EXPECT_NEAR(audio.calls[i].pitch, std::exp2(semitones[i] / 12.0f), 1e-5f) << "break " << i + 1;
  }
}

// Two breaks ring at once at the most: a third that comes while both ring is not heard, and the
// next once one has ended is, a step higher, as its press goes on.
TEST_F(SoundManagerTest, AtMostTwoBreaksRingAtOnce) {
  SoundManager* manager = Build(AllClips());
  manager->PlayDestroyBlockMusic(1);
  manager->PlayDestroyBlockMusic(2);
  manager->PlayDestroyBlockMusic(3);
  // Three breaks asked for with no time between them; the third finds both voices taken and logs
  // nothing.
  ASSERT_EQ(audio.calls.size(), SoundManager::kBreakVoices);
  // The 0.2 s clip at its first steps: both still ring at 0.1 s, and are over by 0.25 s.
  Advance(1);
  // The first break rings until 0.2 s and the second, pitched up two semitones, until about 0.18
  // s, so the fourth is dropped as well.
  manager->PlayDestroyBlockMusic(4);
  EXPECT_EQ(audio.calls.size(), SoundManager::kBreakVoices);
  scene.Frame(0.15f);
  manager->PlayDestroyBlockMusic(5);
  ASSERT_EQ(audio.calls.size(), SoundManager::kBreakVoices + 1);
  // The fifth break has the fifth step, nine semitones. The two dropped before it still count,
  // because the step comes from the number passed in and not from how many were heard.
  EXPECT_NEAR(audio.calls.back().pitch, std::exp2(9.0f / 12.0f), 1e-5f);
  // Stopping the sounds frees every voice.
  manager->StopMusic();
  audio.calls.clear();
  // The fifth break was cut short by StopMusic with no time passing. Were its voice still taken,
  // only one of these two would be logged.
  manager->PlayDestroyBlockMusic(1);
  manager->PlayDestroyBlockMusic(1);
  EXPECT_EQ(audio.calls.size(), SoundManager::kBreakVoices);
}

// The 0.2 s clip at the octave is over in 0.1 s.
TEST_F(SoundManagerTest, ABreakAtTheOctaveRingsHalfAsLong) {
  SoundManager* manager = Build(AllClips());
  struct Case {
    int breakInPress;
    bool ringsAt015;
  };
  // After 0.15 s the first break, at normal pitch, has 0.05 s left, while the sixth, at double
  // pitch, ended at 0.1 s.
  for (const Case c : {Case{1, true}, Case{6, false}}) {
    SCOPED_TRACE(c.breakInPress);
    // Each case starts with nothing ringing, so the check sees its own break alone.
    manager->StopMusic();
    manager->PlayDestroyBlockMusic(c.breakInPress);
    scene.Frame(0.15f);
    EXPECT_EQ(action->IsPlaying(), c.ringsAt015);
  }
}

TEST_F(SoundManagerTest, EffectsLayerOnEachOther) {
  SoundManager* manager = Build(AllClips());
  manager->PlayJumpMusic();
  manager->PlayDestroyBlockMusic(1);
  manager->PlayDestroyPlayerMusic();
  // All three share one source and come with no time between them. The log holds no Stop, so none
  // cuts off the one before.
  const int id = action->Id();
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::OneShot, id, "Jump", false, 1.0f},
                                       AudioCall{AudioCall::OneShot, id, "Break", false, 1.0f},
                                       AudioCall{AudioCall::OneShot, id, "Death", false, 1.0f}));
}

TEST_F(SoundManagerTest, TwoClicksInARowRestartTheClick) {
  SoundManager* manager = Build(AllClips());
  manager->PlayButtonMusic();
  manager->PlayButtonMusic();
  // Both clicks go through Play, which starts the source over, where a one-shot would have layered
  // a second click on the first.
  const AudioCall play{AudioCall::Play, button->Id(), "Click", false, 0.8f};
  EXPECT_THAT(audio.calls, ElementsAre(play, play));
}

TEST_F(SoundManagerTest, StopMusicWhileTheWinSoundPlaysStopsIt) {
  SoundManager* manager = Build(AllClips());
  manager->PlayBackgroundMusic();
  manager->PlayButtonMusic();
  manager->PlayWinMusic();
  // 0.3 s into the 1 s win sound. The check after it makes sure that there is something left to
  // stop.
  Advance(3);
  ASSERT_TRUE(action->IsPlaying());
  // Drops the three starts from the log, so that it holds only what StopMusic does.
  audio.calls.clear();

  manager->StopMusic();
  // The music is stopped before the effects. A Stop is logged without a clip or volume, hence the
  // empty name and the zero.
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::Stop, background->Id(), "", false, 0.0f},
                                       AudioCall{AudioCall::Stop, action->Id(), "", false, 0.0f}));
  EXPECT_FALSE(action->IsPlaying());
  EXPECT_FALSE(background->IsPlaying());
}

TEST_F(SoundManagerTest, StopMusicLeavesTheClickAlone) {
  // A click of 1 s in place of 0.1 s, given to both the source and the manager.
  button->clip = ClipOf("Long Click", 10);
  SoundManager::SceneValues values = AllClips();
  values.clips.buttonClip = button->clip;
  SoundManager* manager = Build(std::move(values));
  manager->PlayButtonMusic();
  manager->StopMusic();
  // No Stop at all, not even for the music and action sources: they were idle, and StopMusic
  // leaves idle sources alone.
  for (const AudioCall& call : audio.calls) EXPECT_NE(call.kind, AudioCall::Stop);
  EXPECT_TRUE(button->IsPlaying());
}

TEST_F(SoundManagerTest, WithItsObjectOffEveryOperationIsSilentAndNothingIsKeptForLater) {
  SoundManager* manager = Build(AllClips());
  // The sources sit below the root, so this switches them off together with the manager.
  root->SetActive(false);
  for (Operation operation : kOperations) Perform(*manager, operation);
  manager->StopMusic();
  EXPECT_THAT(audio.calls, IsEmpty());
  for (AudioSource* source : {background, action, button}) EXPECT_FALSE(source->IsPlaying());

  // Switched on again, nothing plays by itself: these sources do not start on their own.
  root->SetActive(true);
  EXPECT_THAT(audio.calls, IsEmpty());
  // The manager plays again once its object is on, and the log holds this one sound and none of
  // those asked for before.
  manager->PlayJumpMusic();
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::OneShot, action->Id(), "Jump", false, 1.0f}));
}

TEST_F(SoundManagerTest, SwitchingItsObjectOffCutsWhatPlays) {
  SoundManager* manager = Build(AllClips());
  manager->PlayBackgroundMusic();
  manager->PlayWinMusic();
  manager->PlayButtonMusic();
  // Clears the three starts, so that whatever follows comes from switching the object off.
  audio.calls.clear();
  root->SetActive(false);
  std::vector<int> stopped;
  for (const AudioCall& call : audio.calls) {
    EXPECT_EQ(call.kind, AudioCall::Stop);
    stopped.push_back(call.sourceId);
  }
  // Each source is stopped exactly once, the click included, which StopMusic would have spared.
  // The order is left open.
  EXPECT_THAT(stopped, ::testing::UnorderedElementsAre(background->Id(), action->Id(), button->Id()));
}

TEST_F(SoundManagerTest, ASoundWithoutItsSourceIsAnError) {
  SoundManager::SceneValues values = AllClips();
  // The clip is still set, and that makes the difference: an unset clip is skipped quietly, while
  // a set clip with nowhere to play throws and logs nothing.
  values.actionAudioSource = nullptr;
  SoundManager* manager = Build(std::move(values));
  EXPECT_THROW(manager->PlayWinMusic(), Engine::MissingReferenceError);
  EXPECT_THAT(audio.calls, IsEmpty());
}

}  // namespace
