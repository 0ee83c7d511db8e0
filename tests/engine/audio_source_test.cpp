// AudioSource: what a source sends to the audio output, when it stays silent, and how long it
// counts as playing.

#include "engine/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/haptics.h"
#include "engine/memory_store.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "support/audio_call_log.h"

namespace {

using Engine::AudioSource;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::AudioCall;

// A clip of a known length: rate 1000, so samples are milliseconds.
Engine::AudioClipPtr ClipOf(const std::string& name, float seconds) {
  // The cast truncates, so the lengths used come out whole: 0.5 s gives exactly 500 samples and
  // 1.0 s gives 1000. The level 0.25 is only filler, since the tests compare clip names, settings
  // and times.
  return std::make_shared<const Engine::AudioClip>(name, 1000,
                                                   std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The source comes back without a clip. Outside a Scene::Construction scope it is already live
  // when returned, so fields that matter at the moment of enabling must be set inside such a
  // scope.
  AudioSource* CreateSource(const std::string& name = "Speaker", Engine::Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent)->AddComponent<AudioSource>();
  }

  // Engine time passes in frames of 0.1 s.
  void Advance(float seconds) {
    // Adding a half before the cast rounds to the nearest frame count, so 0.6 s runs 6 frames even
    // if the float product lands just under 6. Anything finer than a frame is lost.
    for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) scene.Frame(0.1f);
  }

  // The two lengths differ so that a test can tell which sound is still ringing: at 0.6 s the beep
  // is over and the boom is not.
  Engine::AudioClipPtr beep = ClipOf("Beep", 0.5f);
  Engine::AudioClipPtr boom = ClipOf("Boom", 1.0f);
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  TestSupport::AudioCallLog audio;
  // Declared last because it is built from references to the three services above. Members are
  // destroyed in reverse order, so the scene goes first and its sources can still reach the audio
  // log while they are torn down.
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
};

struct PlaySettings {
  bool loop;
  float volume;
};

class AudioSourcePlayTest : public AudioSourceTest, public ::testing::WithParamInterface<PlaySettings> {};

TEST_P(AudioSourcePlayTest, PlaysItsClipOnItsOwnVoiceWithItsLoopAndVolume) {
  AudioSource* source = CreateSource();
  source->clip = beep;
  source->loop = GetParam().loop;
  source->volume = GetParam().volume;
  source->Play();
  // ElementsAre also demands that this is the only call. The pitch, the sixth member of AudioCall,
  // is left at its default here.
  EXPECT_THAT(audio.calls,
              ElementsAre(AudioCall{AudioCall::Play, source->Id(), "Beep", GetParam().loop, GetParam().volume}));
}

// The case with volume 0 shows that a silent voice is still sent to the output and not dropped as
// inaudible.
INSTANTIATE_TEST_SUITE_P(Settings, AudioSourcePlayTest,
                         ::testing::Values(PlaySettings{false, 1.0f}, PlaySettings{true, 0.4f},
                                           PlaySettings{false, 0.0f}));

TEST_F(AudioSourceTest, EverySourceHasADifferentId) {
  AudioSource* a = CreateSource("a");
  AudioSource* b = CreateSource("b");
  // The third source sits below the first, so an id taken from the root of a hierarchy would show
  // up as a duplicate.
  AudioSource* c = CreateSource("c", &a->GetTransform());
  EXPECT_NE(a->Id(), b->Id());
  EXPECT_NE(a->Id(), c->Id());
  EXPECT_NE(b->Id(), c->Id());

  b->clip = beep;
  b->Play();
  // Must stop the test on failure, because the next line indexes the first call.
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].sourceId, b->Id());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheVoiceAtTheSourceVolume) {
  AudioSource* source = CreateSource();
  source->clip = boom;
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(beep);
  source->PlayOneShot(beep, 0.5f);
  const int id = source->Id();
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::Play, id, "Boom", false, 0.5f},
                                       AudioCall{AudioCall::OneShot, id, "Beep", false, 0.5f},
                                       AudioCall{AudioCall::OneShot, id, "Beep", false, 0.25f}));
  // A one-shot plays its own clip and leaves the source's alone.
  EXPECT_EQ(source->clip, boom);
}

// A one-shot's pitch goes to the output and sets how long it sounds: twice the pitch, half the
// time; a pitch not above 0 plays nothing.
TEST_F(AudioSourceTest, AOneShotSoundsForItsLengthOverItsPitch) {
  struct Case {
    float pitch;
    bool sent;
    bool playingAt04;
  };
  // The 0.5 s beep lasts 0.5 / 1 = 0.5 s at pitch 1, so it still sounds at 0.4 s. At pitch 2 it
  // lasts 0.25 s and is over. At pitch 0 there is no length to work out and nothing is sent.
  for (const Case c : {Case{1.0f, true, true}, Case{2.0f, true, false}, Case{0.0f, false, false}}) {
    SCOPED_TRACE(c.pitch);
    // Each round needs its own source, since a one-shot left from the round before would still
    // count as playing. The log is shared by all rounds, so it is emptied too.
    AudioSource* source = CreateSource();
    audio.calls.clear();
    source->PlayOneShot(beep, 1.0f, c.pitch);
    if (c.sent) {
      EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::OneShot, source->Id(), "Beep", false, 1.0f, c.pitch}));
    } else {
      EXPECT_THAT(audio.calls, IsEmpty());
    }
    // The 0.5 s beep at pitch 2 is over by 0.25 s.
    Advance(0.4f);
    EXPECT_EQ(source->IsPlaying(), c.playingAt04);
  }
}

TEST_F(AudioSourceTest, StopEndsTheVoiceAndItsOneShots) {
  AudioSource* source = CreateSource();
  source->clip = boom;
  source->loop = true;
  source->Play();
  source->PlayOneShot(beep);
  // Without this check the final EXPECT_FALSE would also pass for a source that had not started at
  // all.
  ASSERT_TRUE(source->IsPlaying());
  source->Stop();
  // A Stop carries only the source's id; the clip name is empty, and loop and volume are false and
  // 0.
  EXPECT_EQ(audio.calls.back(), (AudioCall{AudioCall::Stop, source->Id(), "", false, 0.0f}));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StoppingASourceThatWasNeverPlayedSendsNothing) {
  AudioSource* source = CreateSource();
  source->clip = beep;
  // Having a clip is not enough for a Stop to be sent; something must have been started first.
  source->Stop();
  EXPECT_THAT(audio.calls, IsEmpty());
}

TEST_F(AudioSourceTest, NullClipsAreIgnored) {
  AudioSource* source = CreateSource();
  source->Play();
  source->PlayOneShot(nullptr);
  // A loop has no end time, so a looping source without a clip must not come to count as playing
  // for good.
  source->loop = true;
  source->Play();
  EXPECT_THAT(audio.calls, IsEmpty());
  EXPECT_FALSE(source->IsPlaying());
}

// The ways a source is switched off.
enum class SwitchOff { DisableComponent, DeactivateObject, DeactivateParent };

class AudioSourceOffTest : public AudioSourceTest, public ::testing::WithParamInterface<SwitchOff> {
 protected:
  // The source is placed under a parent so that all three ways of switching off apply to the same
  // setup. It loops, so a false IsPlaying comes from the switch and not from the clip running out.
  void SetUp() override {
    parent = scene.CreateGameObject("Parent");
    source = CreateSource("Speaker", &parent->GetTransform());
    source->clip = boom;
    source->loop = true;
  }
  void Switch(bool on) {
    switch (GetParam()) {
      case SwitchOff::DisableComponent:
        source->SetEnabled(on);
        break;
      case SwitchOff::DeactivateObject:
        source->GetGameObject().SetActive(on);
        break;
      case SwitchOff::DeactivateParent:
        // Here the source and its own object both stay switched on; only the inherited state
        // changes.
        parent->SetActive(on);
        break;
    }
  }

  Engine::GameObject* parent = nullptr;
  AudioSource* source = nullptr;
};

TEST_P(AudioSourceOffTest, SwitchingOffStopsWhatPlays) {
  source->Play();
  source->PlayOneShot(beep);
  // Drops the Play and OneShot entries so that only what the switch itself sends is left.
  audio.calls.clear();
  Switch(false);
  // One Stop covers both the voice and the one-shot layered over it.
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::Stop, source->Id(), "", false, 0.0f}));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceOffTest, AnOffSourceIgnoresEveryCallAndKeepsNothingForLater) {
  Switch(false);
  source->Play();
  source->PlayOneShot(beep);
  source->Stop();
  EXPECT_THAT(audio.calls, IsEmpty());
  EXPECT_FALSE(source->IsPlaying());

  // Nothing requested while off may be replayed now, not even the looping Play. playOnAwake is not
  // set, so enabling starts nothing by itself either.
  Switch(true);
  EXPECT_THAT(audio.calls, IsEmpty());
  EXPECT_FALSE(source->IsPlaying());
  // Back on, it plays again.
  source->Play();
  EXPECT_THAT(audio.calls, ElementsAre(AudioCall{AudioCall::Play, source->Id(), "Boom", true, 1.0f}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceOffTest,
                         ::testing::Values(SwitchOff::DisableComponent, SwitchOff::DeactivateObject,
                                           SwitchOff::DeactivateParent),
                         [](const auto& test) {
                           // The names become part of the test names, so they may hold only
                           // letters, digits and underscores, and each must be different.
                           switch (test.param) {
                             case SwitchOff::DisableComponent:
                               return std::string("DisableComponent");
                             case SwitchOff::DeactivateObject:
                               return std::string("DeactivateObject");
                             case SwitchOff::DeactivateParent:
                               return std::string("DeactivateParent");
                           }
                           return std::string("Unknown");
                         });

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
  AudioSource* source = CreateSource();
  source->clip = boom;
  source->loop = true;
  source->Play();
  // Copied now because the source no longer exists once the flush has run.
  const int id = source->Id();
  Engine::Destroy(&source->GetGameObject());
  // Destroy only queues the object; the flush is what disables it and so sends the Stop.
  scene.FlushDestroyed();
  EXPECT_EQ(audio.calls.back(), (AudioCall{AudioCall::Stop, id, "", false, 0.0f}));
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipEachTimeTheSourceIsEnabled) {
  AudioSource* source = nullptr;
  {
    // While this scope is open the new source is not enabled yet, so clip, volume and playOnAwake
    // can be set in time. Leaving the scope enables it and starts the clip.
    Engine::Scene::Construction construction(scene);
    source = CreateSource();
    source->clip = beep;
    source->playOnAwake = true;
    source->volume = 0.3f;
    EXPECT_THAT(audio.calls, IsEmpty());
  }
  const AudioCall play{AudioCall::Play, source->Id(), "Beep", false, 0.3f};
  const AudioCall stop{AudioCall::Stop, source->Id(), "", false, 0.0f};
  EXPECT_THAT(audio.calls, ElementsAre(play));

  source->GetGameObject().SetActive(false);
  source->GetGameObject().SetActive(true);
  // Deactivating sends the stop and reactivating sends the second play, with the same clip and
  // volume as the first.
  EXPECT_THAT(audio.calls, ElementsAre(play, stop, play));
}

TEST_F(AudioSourceTest, PlayOnAwakeWithoutAClipStaysSilent) {
  {
    Engine::Scene::Construction construction(scene);
    CreateSource()->playOnAwake = true;
  }
  EXPECT_THAT(audio.calls, IsEmpty());
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeEnablingPlaysNothing) {
  AudioSource* source = CreateSource();
  // The clip is set so that the silence can only come from playOnAwake being off.
  source->clip = beep;
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_THAT(audio.calls, IsEmpty());
}

TEST_F(AudioSourceTest, AClipPlaysForItsLength) {
  AudioSource* source = CreateSource();
  source->clip = beep;
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The checks at 0.4 s and 0.6 s stay one frame away from the end at 0.5 s, because a sum of 0.1
  // s float steps may not hit 0.5 exactly.
  Advance(0.4f);
  EXPECT_TRUE(source->IsPlaying());
  Advance(0.2f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
  AudioSource* source = CreateSource();
  source->clip = beep;
  source->Play();
  Advance(0.4f);
  // Moves the end from 0.5 s to 0.9 s. At 0.8 s the first playing would be long over, and at 1.0 s
  // the second is as well.
  source->Play();
  Advance(0.4f);
  EXPECT_TRUE(source->IsPlaying());
  Advance(0.2f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(audio.calls.size(), 2u);
}

TEST_F(AudioSourceTest, SoundKeepsPlayingWhileTheGameIsPaused) {
  AudioSource* source = CreateSource();
  source->clip = beep;
  // At scale 0 scaled time stands still, so the beep can only run out after 0.6 s if its end is
  // measured in unscaled time.
  Engine::Time::SetTimeScale(0.0f);
  source->Play();
  Advance(0.6f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  AudioSource* source = CreateSource();
  source->clip = beep;
  source->loop = true;
  source->Play();
  // Six times the length of the beep.
  Advance(3.0f);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingUntilTheLongestEnds) {
  AudioSource* source = CreateSource();
  source->PlayOneShot(boom);
  Advance(0.3f);
  // This beep ends at 0.8 s, before the boom at 1.0 s. A later but shorter one-shot must not pull
  // the end forward.
  source->PlayOneShot(beep);
  Advance(0.6f);
  EXPECT_TRUE(source->IsPlaying());  // 0.9 s: the boom still rings
  Advance(0.2f);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
