// The coin generator: bursts of pooled particles from its own place to the target, an event per
// arrival and at the end of each burst, the haptic pulse and the tween per arrival, a pool that
// runs out, and a generator switched off mid-burst.

#include "ui/fx/fx_ui_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/easing.h"
#include "engine/haptics.h"
#include "engine/log_capture.h"
#include "engine/random.h"
#include "engine/tween_animation.h"
#include "engine/ui/canvas_position.h"
#include "fx_test_support.h"
#include "game/static_manager.h"
#include "ui/fx/example_fx_ui_generator.h"
#include "ui/fx/fx_generator.h"
#include "ui/fx/fx_ui_object.h"

namespace {

using Engine::Vector3;
using FxTest::CoinTemplate;
using FxTest::Near;
using Vantor::UI::FX::ExampleFXUIGenerator;
using Vantor::UI::FX::FXGenerator;
using Vantor::UI::FX::FXUIAnimation;
using Vantor::UI::FX::FXUIGenerator;
using Vantor::UI::FX::FXUIObject;

// The Coins object stands at kSource and the target at kCounter. They differ in both x and y, so a
// mix-up of start and end shows on either axis.
constexpr Vector3 kSource{100.0f, 50.0f, 0.0f};
constexpr Vector3 kCounter{300.0f, 400.0f, 0.0f};

// The generator's own burst operations, open to the tests.
class BurstGenerator : public FXUIGenerator {
 public:
  BurstGenerator(FXGenerator::SceneValues pool, FXUIGenerator::SceneValues burst)
      : FXUIGenerator(std::move(pool), std::move(burst)) {}
  using FXUIGenerator::MakeFX;
  using FXUIGenerator::MakeFXMany;
};

// With the defaults the largest burst, 5, fits the pool of 5 without growth. Frames last 1/8 s, so
// a wait of 0.1 s is over by the next frame and a default burst launches one particle per frame,
// starting in frame 1.
struct GeneratorSetup {
  int poolCount = 5;
  bool autoExpand = false;
  int packCountMin = 3;
  int packCountMax = 5;
  float timeBetweenParts = 0.1f;
  float startDelay = 0.0f;
};

// Connects a target, a tween and a set of counters to the generators a test makes. The counters
// are not reset between bursts or generators, so tests that run several compare differences or
// running totals.
class GeneratorTest : public FxTest::FxSceneTest {
 protected:
  // The tween writes into glow, rising linearly from 0 to 1 in 10 s, which is 0.0125 per frame of
  // 1/8 s. It is slow enough to be still running at the next arrival, so a restart shows as a drop
  // in glow.
  GeneratorTest() {
    Engine::TweenAnimation::SceneValues pulse;
    pulse.target = Engine::TweenAnimationTarget::Value;
    pulse.getter = [this] { return glow; };
    pulse.setter = [this](float value) { glow = value; };
    pulse.from = Vector3{};
    pulse.to = {1.0f, 1.0f, 1.0f};
    pulse.duration = 10.0f;
    pulse.easing = Engine::Easing::Linear;
    tween = Create("Glow")->AddComponent<Engine::TweenAnimation>(pulse);
  }

  // Places the generator at kSource, so its own position is the expected launch point. The
  // trailing values serve constructors that take more than the two shared structs, as the
  // example's does. Watching starts before the caller can launch anything.
  template <class Generator, class... Values>
  Generator* Make(const GeneratorSetup& setup, Values... values) {
    Engine::GameObject* object = Create("Coins", kSource);
    auto* generator = object->AddComponent<Generator>(
        FXGenerator<FXUIObject>::SceneValues{CoinTemplate(), setup.poolCount, setup.autoExpand},
        FXUIGenerator::SceneValues{&target->GetTransform(), setup.packCountMin, setup.packCountMax,
                                   setup.timeBetweenParts, setup.startDelay},
        values...);
    Watch(*generator);
    return generator;
  }

  ExampleFXUIGenerator* MakeExample(const GeneratorSetup& setup = {}) {
    auto* generator = Make<ExampleFXUIGenerator>(setup, ExampleFXUIGenerator::SceneValues{});
    generator->tweenAnimation = tween;
    return generator;
  }

  BurstGenerator* MakeBurst(const GeneratorSetup& setup = {}) { return Make<BurstGenerator>(setup); }

  // Points particlesRoot at this generator too, so Particles and FlyingCount describe the one made
  // last, while arrivals and bursts add up over every watched generator.
  void Watch(FXUIGenerator& generator) {
    generator.OnParticleReachedTargetEvent.Subscribe(this, [this](FXUIGenerator&) { ++arrivals; });
    generator.OnFXReachedTargetEvent.Subscribe(this, [this](FXUIGenerator&) {
      ++bursts;
      arrivalsAtBurstEnds.push_back(arrivals);
    });
    particlesRoot = &generator.GetTransform();
  }

  // Passing true includes inactive objects, so the result is the whole pool, flying or not.
  std::vector<FXUIObject*> Particles() const {
    return particlesRoot->GetGameObject().GetComponentsInChildren<FXUIObject>(true);
  }
  // A particle flies when it is active in the hierarchy. Under a switched-off generator this
  // therefore gives 0, even for particles whose own flag is still on.
  int FlyingCount() const {
    const std::vector<FXUIObject*> all = Particles();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const FXUIObject* particle) {
      return particle->GetGameObject().ActiveInHierarchy();
    }));
  }
  int Pulses() const { return haptics.PulseCount(Engine::HapticType::MediumImpact); }

  // Runs frames until the current burst has ended (or maxFrames have passed).
  void RunBurstToItsEnd(int maxFrames = 200) {
    // Stepping one frame at a time stops the run in the very frame of the end event. Reaching the
    // cap, 25 s at the default, is silent, so callers must check the counters themselves.
    const int before = bursts;
    for (int i = 0; i < maxFrames && bursts == before; ++i) RunFrames(1);
  }

  // Member initializers run before the constructor body, so the target exists by then, and the
  // null given to tween below is replaced in that body.
  Engine::GameObject* target = Create("Counter", kCounter);
  Engine::TweenAnimation* tween = nullptr;
  float glow = 0.0f;
  Engine::Transform* particlesRoot = nullptr;
  int arrivals = 0;
  int bursts = 0;
  std::vector<int> arrivalsAtBurstEnds;
};

TEST_F(GeneratorTest, ClonesItsPoolInactiveUnderItsOwnObjectAtCreation) {
  GeneratorSetup setup;
  setup.poolCount = 4;
  MakeExample(setup);
  EXPECT_EQ(particlesRoot->ChildCount(), 4);
  EXPECT_EQ(Particles().size(), 4u);
  EXPECT_EQ(FlyingCount(), 0);
}

TEST_F(GeneratorTest, ARandomBurstHasFromPackCountMinToPackCountMaxCoins) {
  struct Case {
    int min;
    int max;
    std::set<int> sizes;
  };
  for (const Case& c : {Case{3, 5, {3, 4, 5}}, Case{4, 4, {4}}}) {
    SCOPED_TRACE(c.max);
    GeneratorSetup setup;
    setup.packCountMin = c.min;
    setup.packCountMax = c.max;
    ExampleFXUIGenerator* generator = MakeExample(setup);
    std::set<int> sizes;
    // If the three sizes are equally likely, 30 bursts miss a given one with a chance of (2/3)^30,
    // about 5 in a million.
    for (int burst = 0; burst < 30; ++burst) {
      const int before = arrivals;
      generator->MakeMoneyFX();
      RunBurstToItsEnd();
      sizes.insert(arrivals - before);
    }
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST_F(GeneratorTest, LaunchesFromItsOwnPlaceOneParticleEveryTimeBetweenPartsAfterTheStartDelay) {
  GeneratorSetup setup;
  setup.packCountMin = 3;
  setup.packCountMax = 3;
  setup.startDelay = 0.5f;
  setup.timeBetweenParts = 0.25f;
  MakeExample(setup)->MakeMoneyFX();

  // Frames of 1/8 s: launches at 0.5, 0.75 and 1 s; the first arrives at 0.5 + 1.25 s.
  const std::vector<int> flyingAfterFrame = {0, 0, 0, 1, 1, 2, 2, 3, 3};
  std::set<FXUIObject*> launched;
  // Entry 3 is the state after frame 4, at 0.5 s, when the first particle leaves; entries 5 and 7
  // stand for 0.75 s and 1 s. The nine frames end at 1.125 s, so no arrival lowers the count.
  for (std::size_t frame = 0; frame < flyingAfterFrame.size(); ++frame) {
    RunFrames(1);
    EXPECT_EQ(FlyingCount(), flyingAfterFrame[frame]) << "after frame " << frame + 1;
    for (FXUIObject* particle : Particles()) {
      // insert reports false for a particle seen before, so the position is checked just in the
      // first frame a particle is active, before its flight carries it away from kSource.
      if (!particle->GetGameObject().ActiveInHierarchy() || !launched.insert(particle).second) continue;
      EXPECT_TRUE(Near(CanvasPositionOf(*particle), kSource)) << "launched in frame " << frame + 1;
    }
  }
  EXPECT_EQ(launched.size(), 3u);
}

TEST_F(GeneratorTest, EveryParticleEndsOnTheTarget) {
  BurstGenerator* generator = MakeBurst();
  std::vector<Vector3> ends;
  // All five pooled particles get a handler, though three will fly. The position is read inside
  // the event, at the moment the flight ends.
  for (FXUIObject* particle : Particles()) {
    particle->animation()->OnAnimationFinishedEvent.Subscribe(
        this, [&ends](FXUIAnimation& flight) { ends.push_back(Engine::UI::CanvasPosition(flight.GetTransform())); });
  }
  generator->MakeFXMany(kSource, 3);
  RunBurstToItsEnd();
  ASSERT_EQ(ends.size(), 3u);
  for (const Vector3& end : ends) EXPECT_TRUE(Near(end, kCounter));
}

TEST_F(GeneratorTest, EachArrivalIsReportedPulsedRestartsTheTweenAndFreesItsParticle) {
  GeneratorSetup setup;
  setup.packCountMin = 3;
  setup.packCountMax = 3;
  setup.timeBetweenParts = 0.5f;  // four frames between arrivals, for the tween to move
  ExampleFXUIGenerator* generator = MakeExample(setup);
  generator->MakeMoneyFX();

  int seen = 0;
  float glowBefore = glow;
  // Launches fall in frames 1, 5 and 9, and a flight of 1.25 s takes ten frames, so all three
  // coins are in the air before the first one lands. The frame cap keeps a burst that does not end
  // from hanging the test.
  while (bursts == 0 && Engine::Time::FrameCount() < 200) {
    RunFrames(1);
    const int arrived = arrivals - seen;
    ASSERT_LE(arrived, 1) << "two arrivals in one frame";
    if (arrived == 1) {
      ++seen;
      EXPECT_TRUE(tween->IsPlaying());
      // The first arrival is left out because glow is still 0 before it and cannot drop further.
      if (seen > 1) {
        EXPECT_LT(glow, glowBefore) << "arrival " << seen << " did not run the tween from its start";
      }
      // One frame adds 0.0125, so a value below 0.02 allows at most one step since the restart.
      EXPECT_LT(glow, 0.02f);
    } else if (seen > 0) {
      EXPECT_GT(glow, glowBefore) << "the tween went back without an arrival";
    }
    // Compared in every frame, so a pulse has to come in the same frame as its arrival.
    EXPECT_EQ(Pulses(), seen);
    if (seen > 0) {
      EXPECT_EQ(FlyingCount(), 3 - seen) << "the first arrival comes after the last launch";
    }
    glowBefore = glow;
  }
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(bursts, 1);
}

TEST_F(GeneratorTest, ThePulseFollowsTheVibrationSwitch) {
  for (bool vibration : {true, false}) {
    SCOPED_TRACE(vibration);
    // Both passes share one haptics record; without clearing it, the two pulses of the first pass
    // would count in the second.
    haptics.Clear();
    SettingsScreen::IsActiveVibro = vibration;
    BurstGenerator* generator = MakeBurst();
    const int before = arrivals;
    generator->MakeFXMany(kSource, 2);
    RunBurstToItsEnd();
    EXPECT_EQ(arrivals - before, 2);
    EXPECT_EQ(Pulses(), vibration ? 2 : 0);
  }
}

TEST_F(GeneratorTest, TheEndOfEveryBurstComesAfterItsLastArrival) {
  GeneratorSetup setup;
  setup.packCountMin = 4;
  setup.packCountMax = 4;
  ExampleFXUIGenerator* generator = MakeExample(setup);
  for (int level = 1; level <= 3; ++level) {
    generator->MakeMoneyFX();
    RunBurstToItsEnd();
    EXPECT_EQ(bursts, level);
    EXPECT_EQ(FlyingCount(), 0);
  }
  EXPECT_EQ(arrivalsAtBurstEnds, (std::vector<int>{4, 8, 12}));
  // Five more seconds, well beyond a flight, would bring out a late or repeated end event.
  RunFrames(40);
  EXPECT_EQ(bursts, 3);
}

TEST_F(GeneratorTest, ABurstOfNoParticlesEndsRightAfterTheStartDelay) {
  GeneratorSetup setup;
  setup.startDelay = 0.5f;
  BurstGenerator* generator = MakeBurst(setup);
  generator->MakeFXMany(kSource, 0);
  RunFrames(3);
  EXPECT_EQ(bursts, 0);
  // The fourth frame reaches 0.5 s. With nothing launched, no wait of timeBetweenParts is added.
  RunFrames(1);
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(Pulses(), 0);
}

TEST_F(GeneratorTest, TheBurstWaitsTimeBetweenPartsAfterItsLastLaunchToo) {
  GeneratorSetup setup;
  // Longer than the 1.25 s flight, so the wait after the launch, not the arrival, decides when the
  // burst ends.
  setup.timeBetweenParts = 2.0f;
  BurstGenerator* generator = MakeBurst(setup);
  generator->MakeFX(kSource);
  // Launched in frame 1 (0.125 s), arrived by 1.5 s; the wait after the launch ends at 2.125 s.
  RunFrames(16);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(bursts, 0);
  RunFrames(1);
  EXPECT_EQ(bursts, 1);
}

TEST_F(GeneratorTest, MakeFXLaunchesOneParticle) {
  BurstGenerator* generator = MakeBurst();
  generator->MakeFX(kSource);
  RunBurstToItsEnd();
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(arrivalsAtBurstEnds, std::vector<int>{1});
}

TEST_F(GeneratorTest, APoolTooSmallEndsTheBurstAfterItsLastParticleWithoutTheEndEvent) {
  Engine::LogCapture log;
  GeneratorSetup setup;
  setup.poolCount = 3;
  setup.packCountMin = 5;
  setup.packCountMax = 5;
  ExampleFXUIGenerator* generator = MakeExample(setup);
  generator->MakeMoneyFX();
  // Three launches in three frames empty the pool; the fourth frame asks for another particle and
  // fails.
  RunFrames(3);
  EXPECT_EQ(FlyingCount(), 3);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
  RunFrames(1);
  EXPECT_TRUE(log.Contains(
      "The pool of type FXUIObject is empty. Current elements number is: 3 (uncaught in a routine of Coins)"))
      << ::testing::PrintToString(log.Messages());

  // The error stops the launching, but particles already in the air still land, report and become
  // inactive.
  RunFrames(40);
  EXPECT_EQ(arrivals, 3);
  EXPECT_EQ(FlyingCount(), 0);
  EXPECT_EQ(bursts, 0);
  EXPECT_EQ(particlesRoot->ChildCount(), 3);
  // The example drops its handlers on the end event, which does not come here, so they stay
  // subscribed beside the test's own.
  EXPECT_EQ(generator->OnParticleReachedTargetEvent.SubscriberCount(), 2u);  // the test's and the example's
  EXPECT_EQ(generator->OnFXReachedTargetEvent.SubscriberCount(), 2u);
}

TEST_F(GeneratorTest, AGrowingPoolClonesWhatTheBurstNeeds) {
  GeneratorSetup setup;
  setup.poolCount = 3;
  setup.autoExpand = true;
  BurstGenerator* generator = MakeBurst(setup);
  generator->MakeFXMany(kSource, 5);
  RunBurstToItsEnd();
  EXPECT_EQ(arrivals, 5);
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(particlesRoot->ChildCount(), 5);
}

TEST_F(GeneratorTest, TheExampleDropsItsHandlersWhenTheBurstEnds) {
  ExampleFXUIGenerator* generator = MakeExample();
  const std::size_t particleHandlers = generator->OnParticleReachedTargetEvent.SubscriberCount();
  const std::size_t endHandlers = generator->OnFXReachedTargetEvent.SubscriberCount();
  generator->MakeMoneyFX();
  EXPECT_EQ(generator->OnParticleReachedTargetEvent.SubscriberCount(), particleHandlers + 1);
  EXPECT_EQ(generator->OnFXReachedTargetEvent.SubscriberCount(), endHandlers + 1);
  RunBurstToItsEnd();
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(generator->OnParticleReachedTargetEvent.SubscriberCount(), particleHandlers);
  EXPECT_EQ(generator->OnFXReachedTargetEvent.SubscriberCount(), endHandlers);
  // Pooled particles are reused, so a handler left on a flight would be called again in a later
  // burst.
  for (FXUIObject* particle : Particles()) {
    EXPECT_FALSE(particle->animation()->OnAnimationFinishedEvent.HasSubscribers());
  }
}

TEST_F(GeneratorTest, WithoutATweenTheCoinsStillArrive) {
  ExampleFXUIGenerator* generator = MakeExample();
  generator->tweenAnimation = nullptr;
  generator->MakeMoneyFX();
  RunBurstToItsEnd();
  EXPECT_EQ(bursts, 1);
  EXPECT_GE(arrivals, 3);
  // Exact equality holds because nothing starts the tween, so its setter does not write to glow.
  EXPECT_EQ(glow, 0.0f);
}

TEST_F(GeneratorTest, SwitchedOffMidBurstItTakesItsParticlesBackAndLaterBurstsCountEachArrivalOnce) {
  GeneratorSetup setup;
  setup.packCountMin = 3;
  setup.packCountMax = 3;
  ExampleFXUIGenerator* generator = MakeExample(setup);
  generator->MakeMoneyFX();
  // The launches fall in frames 1 to 3 and the first landing is due after frame 10, so frame 6
  // finds all three in the air.
  RunFrames(6);
  ASSERT_EQ(FlyingCount(), 3);
  generator->GetGameObject().SetActive(false);
  RunFrames(40);
  // Switched on again before counting, since under an inactive parent FlyingCount would be 0
  // whatever state the particles were in.
  generator->GetGameObject().SetActive(true);
  EXPECT_EQ(FlyingCount(), 0);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(bursts, 0);

  generator->MakeMoneyFX();
  // Holds the number of particles still flying when the end event comes, despite its name; -1
  // means that the event did not come.
  int arrivalsBeforeEnd = -1;
  generator->OnFXReachedTargetEvent.Subscribe(&arrivalsBeforeEnd,
                                              [&](FXUIGenerator&) { arrivalsBeforeEnd = FlyingCount(); });
  RunBurstToItsEnd();
  // The interrupted burst added nothing, so these totals belong to the second burst alone; a
  // handler surviving from the first could push them above 3.
  EXPECT_EQ(arrivals, 3);
  EXPECT_EQ(Pulses(), 3);
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(arrivalsBeforeEnd, 0) << "the burst ended with particles still flying";
}

}  // namespace
