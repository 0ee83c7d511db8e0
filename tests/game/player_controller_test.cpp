#include "game/player_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/collider.h"
#include "engine/follow_camera.h"
#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/ui/image.h"
#include "game/block.h"
#include "game/block_size.h"
#include "game/body_squash.h"
#include "game/game_controller.h"
#include "game/static_manager.h"
#include "game/timer_pariticle_life.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"
#include "scene/scene_values.h"

namespace {

constexpr float kTapSeconds = 0.18f;
constexpr float kPressGraceSeconds = 0.25f;
constexpr float kRearmSeconds = 0.2f;

// Frames of game time until a timer that adds one frame time per step first exceeds `seconds`.
int FramesToExceed(float seconds, float frameTime) {
  float sum = 0.0f;
  int frames = 0;
  while (!(sum > seconds)) {
    sum += frameTime;
    ++frames;
  }
  return frames;
}

int FramesOf(float seconds, float frameTime) { return static_cast<int>(std::lround(seconds / frameTime)); }

class PlayerControllerTest : public GameSceneTest {
 protected:
  static int Broken() { return Controller().CurrNumberBlock; }
  Engine::Input& Input() { return scene->GetInput(); }

  // Height of the character's centre when it stands on a block.
  static float RestHeightOn(const Block& block) {
    return block.GetTransform().Position().y + kBlockHeight * 0.5f + SceneValues::kCharacterRadius;
  }

  // Steps until the character stands on the block, pushing against it; gives the frames stepped.
  int StepUntilPressingOn(int id, int maxFrames = 120) {
    const float rest = RestHeightOn(BlockAt(id));
    return StepUntil([&] { return CurrentCharacter()->GetTransform().Position().y < rest + 0.02f; }, maxFrames);
  }

  // A burst that plays once removes itself: it is there while its shortest-lived particle lives
  // and gone once its longest-lived one has died.
  void ExpectRemovesItselfWhenDone(const Engine::Ref<Engine::GameObject>& burst) {
    ASSERT_TRUE(burst);
    const std::vector<Engine::Particle>& particles = burst->GetComponent<Engine::ParticleSystem>()->Particles();
    ASSERT_FALSE(particles.empty());
    float shortest = particles.front().lifetime;
    float longest = 0.0f;
    for (const Engine::Particle& particle : particles) {
      shortest = std::min(shortest, particle.lifetime - particle.age);
      longest = std::max(longest, particle.lifetime - particle.age);
    }
    const int whileAlive = static_cast<int>(std::floor(shortest / kFrameTime)) - 1;
    const int untilGone = static_cast<int>(std::ceil(longest / kFrameTime)) + 1;
    StepFrames(whileAlive);
    EXPECT_TRUE(burst) << "gone with particles still alive";
    StepFrames(untilGone - whileAlive);
    EXPECT_FALSE(burst) << "still there " << untilGone << " frames on";
  }

  static Engine::Collision ContactWith(Block& block) {
    Engine::GameObject& object = block.GetGameObject();
    const Engine::Vector3 top = block.GetTransform().Position() + Engine::Vector3{0.0f, kBlockHeight * 0.5f, 0.0f};
    return Engine::Collision{object.GetComponent<Engine::Collider>(), &object, object.Tag(), top};
  }
};

TEST_F(PlayerControllerTest, APressThatStartsOnTheInterfaceNeverReachesTheCharacter) {
  StartAndBuildTower();
  StepFrames(30);
  PlayerController& character = *CurrentCharacter();
  ASSERT_TRUE(character.IsInputArmed());
  scene->GetInput().QueueFingerDown(0, 0.0f, 0.0f, true);
  StepFrames(1);
  EXPECT_FALSE(PlayerController::IsDescent);
  scene->GetInput().QueueFingerUp(0);
  StepFrames(1);
  EXPECT_TRUE(character.IsInputArmed()) << "a button's press does not disarm the character";
  PressFinger();
  StepFrames(1);
  EXPECT_TRUE(PlayerController::IsDescent);
}

// What the first contact of a press does, with the character's colour on the top block or not.
TEST_F(PlayerControllerTest, TheFirstBlockOfAPressBreaksOnItsOwnColourAndKillsOnAnother) {
  struct Case {
    const char* name;
    bool tap;
    bool ownColourOnTop;
    bool dies;
  };
  const Case cases[] = {
      {"tap on its own colour", true, true, false},
      {"tap on another colour", true, false, true},
      {"hold on another colour", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    // Only the top block has the character's colour, if any: a tap must stop at it.
    ArrangeColours(c.ownColourOnTop ? 1 : 0);
    const Engine::Ref<PlayerController> character = CurrentCharacter();
    const int breakSounds = Plays(Clips().destroyBlockClip);
    const int deathSounds = Plays(Clips().destroyPlayerClip);

    PressFinger();
    StepFrames(1);
    if (c.tap) LiftFinger();
    ASSERT_GT(StepUntil([&] { return !character || Broken() > 0; }, 120), 0);

    EXPECT_EQ(!character, c.dies);
    EXPECT_EQ(Broken(), c.dies ? 0 : 1);
    EXPECT_EQ(Standing(0), c.dies);
    EXPECT_TRUE(Standing(1));
    EXPECT_EQ(Plays(Clips().destroyBlockClip) - breakSounds, c.dies ? 0 : 1);
    EXPECT_EQ(Plays(Clips().destroyPlayerClip) - deathSounds, c.dies ? 1 : 0);
    EXPECT_EQ(CountObjects("Death Burst"), c.dies ? 1 : 0);
    // The lose screen replaces play.
    EXPECT_EQ(State().gameStatus, c.dies ? GameStatus::Menu : GameStatus::Ride);
    if (c.dies) continue;

    // A tap ends at the block it broke; what follows is bouncing on the next one.
    EXPECT_FALSE(PlayerController::IsDescent);
    StepFrames(240);
    EXPECT_TRUE(character);
    EXPECT_EQ(Broken(), 1);
    EXPECT_TRUE(Standing(1));
  }
}

TEST_F(PlayerControllerTest, AHoldBreaksEveryBlockOfItsColourOneByOne) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  SettingsScreen::IsActiveVibro = true;
  ArrangeColours(4);
  std::vector<int> raised;
  CurrentCharacter()->OnDestroyBlock.Subscribe(this, [&](int count) { raised.push_back(count); });
  const int breakSounds = Plays(Clips().destroyBlockClip);
  const int jumpSounds = Plays(Clips().jumpClip);

  PressFinger();
  ASSERT_GT(StepUntil([] { return Broken() == 4; }, 240), 0);
  ASSERT_GT(StepUntilPressingOn(4), 0);
  StepFrames(2);

  EXPECT_EQ(raised, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(CurrentCharacter()->BlocksBrokenThisPress(), 4);
  for (int id = 0; id < 4; ++id) EXPECT_FALSE(Standing(id)) << id;
  EXPECT_TRUE(Standing(4));
  EXPECT_EQ(Plays(Clips().destroyBlockClip) - breakSounds, 4);
  EXPECT_EQ(haptics.PulseCount(Engine::HapticType::HeavyImpact), 4);
  // Blocks met on the way down are not landings.
  EXPECT_EQ(Plays(Clips().jumpClip), jumpSounds);
}

TEST_F(PlayerControllerTest, AHoldBelongsToItsFingerAndAnotherFingersTouchNeverEndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(4);
  // The first touch of a phone's screen, then a second finger that taps while it holds.
  Input().QueueFingerDown(1);
  ASSERT_GT(StepUntil([] { return Broken() == 1; }, 240), 0);
  Input().QueueFingerDown(2);
  StepFrames(2);
  Input().QueueFingerUp(2);
  StepFrames(1);
  EXPECT_TRUE(PlayerController::IsDescent) << "the other finger's tap ended the hold";
  ASSERT_GT(StepUntil([] { return Broken() == 4; }, 240), 0) << "the hold stopped breaking";
  EXPECT_EQ(CurrentCharacter()->BlocksBrokenThisPress(), 4);
  // The holding finger's own release ends it.
  Input().QueueFingerUp(1);
  StepFrames(1);
  EXPECT_FALSE(PlayerController::IsDescent);
  EXPECT_FALSE(CurrentCharacter()->IsInputArmed());
}

TEST_F(PlayerControllerTest, WithoutVibrationABrokenBlockGivesNoPulse) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  SettingsScreen::IsActiveVibro = false;
  ArrangeColours(3);
  PressFinger();
  ASSERT_GT(StepUntil([] { return Broken() == 3; }, 240), 0);
  EXPECT_TRUE(haptics.Events().empty());
}

// A hold that has broken two or more blocks dies on another colour once it has pressed there for
// more than the grace; letting go before that jumps off it.
TEST_F(PlayerControllerTest, AfterTwoBrokenBlocksAnotherColourKillsOnlyAfterTheGrace) {
  const int graceFrames = FramesToExceed(kPressGraceSeconds, kFrameTime);
  struct Case {
    const char* name;
    int liftAfterFrames;  // of pressing on the other colour; -1 keeps the finger down
  };
  const Case cases[] = {{"finger kept down", -1}, {"finger lifted in time", graceFrames - 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    ArrangeColours(2);
    const Engine::Ref<PlayerController> character = CurrentCharacter();
    const int deathSounds = Plays(Clips().destroyPlayerClip);
    PressFinger();
    ASSERT_GT(StepUntil([] { return Broken() == 2; }, 240), 0);
    ASSERT_GT(StepUntilPressingOn(2), 0);
    // The timer counts the steps of pressing after the one that began the contact, which is the
    // step that brought the character down or the next one.
    if (c.liftAfterFrames < 0) {
      StepFrames(graceFrames - 1);
      EXPECT_TRUE(character) << "died before the grace was over";
      StepFrames(2);
      EXPECT_FALSE(character) << "still alive after the grace";
      EXPECT_EQ(State().gameStatus, GameStatus::Menu);
      EXPECT_EQ(Broken(), 2);
      EXPECT_TRUE(Standing(2));
      EXPECT_EQ(Plays(Clips().destroyPlayerClip) - deathSounds, 1);
      EXPECT_EQ(CountObjects("Death Burst"), 1);
      continue;
    }
    StepFrames(c.liftAfterFrames);
    ASSERT_TRUE(character);
    const float pressedAt = character->GetTransform().Position().y;
    LiftFinger();
    StepFrames(1);
    EXPECT_FALSE(PlayerController::IsDescent);
    EXPECT_EQ(character->Movement(), TypeMove::Up);
    StepFrames(6);
    EXPECT_GT(character->GetTransform().Position().y, pressedAt + 0.05f) << "the character did not jump off";
    StepFrames(240);
    EXPECT_TRUE(character);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
    EXPECT_EQ(Broken(), 2);
    EXPECT_TRUE(Standing(2));
    EXPECT_EQ(Plays(Clips().destroyPlayerClip), deathSounds);
  }
}

TEST_F(PlayerControllerTest, AfterOneBrokenBlockAnotherColourNeitherBreaksNorKills) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(1);
  const Engine::Ref<PlayerController> character = CurrentCharacter();
  PressFinger();
  ASSERT_GT(StepUntil([] { return Broken() == 1; }, 240), 0);
  ASSERT_GT(StepUntilPressingOn(1), 0);
  // Far longer than the grace of a press that broke two.
  StepFrames(FramesOf(1.0f, kFrameTime));
  ASSERT_TRUE(character);
  EXPECT_TRUE(PlayerController::IsDescent);
  EXPECT_EQ(Broken(), 1);
  EXPECT_TRUE(Standing(1));
  EXPECT_NEAR(character->GetTransform().Position().y, RestHeightOn(BlockAt(1)), 0.02f);
  EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  EXPECT_EQ(Plays(Clips().destroyPlayerClip), 0);
}

// A press that begins while the new character is still falling to its first landing, and ends
// pressed on another colour: the character springs up and bounces on, as after any other press.
// It used to stand still for good, for its jump aimed at a landing it had never made.
TEST_F(PlayerControllerTest, APressBeforeTheFirstLandingEndsInBouncingOn) {
  for (int broken : {1, 2, 3, 4}) {
    SCOPED_TRACE(broken);
    const int landings = Plays(Clips().jumpClip);
    StartAndBuildTower();
    SkipTutorial();
    State().gameStatus = GameStatus::Ride;
    ArrangeColours(broken);
    const Engine::Ref<PlayerController> character = CurrentCharacter();
    ASSERT_EQ(Plays(Clips().jumpClip), landings) << "the character has landed already";
    PressFinger();
    ASSERT_GT(StepUntil([&] { return Broken() == broken; }, 240), 0);
    ASSERT_GT(StepUntilPressingOn(broken), 0);
    StepFrames(2);
    LiftFinger();
    EXPECT_TRUE(StepUntilLanding()) << "the character stands still on the block";
    EXPECT_TRUE(character);
    EXPECT_EQ(Broken(), broken);
    EXPECT_EQ(State().gameStatus, GameStatus::Ride);
  }
}

// A charge breaks its budget of blocks of other colours; the next one ends it and stays.
TEST_F(PlayerControllerTest, AChargeBreaksItsBudgetOfOtherColoursAndTheNextBlockEndsIt) {
  struct Case {
    int budget;
    int liftAfterBlocks;  // -1 keeps the finger down
  };
  const Case cases[] = {{7, -1}, {7, 2}, {3, -1}, {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "budget " << c.budget << ", lift after " << c.liftAfterBlocks);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    ArrangeColours(0);
    const Engine::Ref<PlayerController> character = CurrentCharacter();
    character->countDestroyBlockUnderCharge = c.budget;
    character->ActiveCharge();
    ASSERT_TRUE(PlayerController::IsCharge);
    const Engine::GameObject* glow = FindObject("Charge");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->ActiveSelf());

    PressFinger();
    if (c.liftAfterBlocks >= 0) {
      ASSERT_GT(StepUntil([&] { return Broken() == c.liftAfterBlocks; }, 240), 0);
      LiftFinger();
      StepFrames(1);
      // Letting go during a charge neither stops the descent nor arms the input again.
      EXPECT_TRUE(PlayerController::IsDescent);
      EXPECT_FALSE(character->IsInputArmed());
    }
    ASSERT_GT(StepUntil([] { return !PlayerController::IsCharge; }, 360), 0);

    EXPECT_EQ(Broken(), c.budget);
    for (int id = 0; id < c.budget; ++id) EXPECT_FALSE(Standing(id)) << id;
    EXPECT_TRUE(Standing(c.budget));
    EXPECT_FALSE(PlayerController::IsDescent);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(character->IsInputArmed());
    // The input is armed again one re-arm wait after the charge ended.
    const int rearmFrames = FramesOf(kRearmSeconds, kFrameTime);
    StepFrames(rearmFrames - 1);
    EXPECT_FALSE(character->IsInputArmed());
    StepFrames(1);
    EXPECT_TRUE(character->IsInputArmed());
    EXPECT_EQ(FindObject("Boost Gauge")->GetTransform().LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}))
        << "the gauge pulses on after the charge";
    // The block that ended the charge holds the character up, and it lives.
    StepFrames(120);
    EXPECT_TRUE(character);
    EXPECT_EQ(Broken(), c.budget);
    EXPECT_TRUE(Standing(c.budget));
  }
}

TEST_F(PlayerControllerTest, AFingerUpDisarmsTheInputForTheWait) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(1);
  PlayerController& character = *CurrentCharacter();
  ASSERT_TRUE(character.IsInputArmed());
  PressFinger();
  StepFrames(1);
  LiftFinger();
  StepFrames(1);
  EXPECT_EQ(character.CurrStateDescent, StateDescent::Single);
  EXPECT_FALSE(character.IsInputArmed());
  // A finger-down during the wait is ignored: the tap's descent stays a one-block descent.
  PressFinger();
  StepFrames(1);
  EXPECT_EQ(character.CurrStateDescent, StateDescent::Single);
  const int rearmFrames = FramesOf(kRearmSeconds, kFrameTime);
  StepFrames(rearmFrames - 2);
  EXPECT_FALSE(character.IsInputArmed());
  StepFrames(1);
  EXPECT_TRUE(character.IsInputArmed());
}

// The descent speed closes half the gap to its target every frame and is never set back.
TEST_F(PlayerControllerTest, TheDescentSpeedIsNeverReset) {
  StartAndBuildTower();
  ArrangeColours(static_cast<int>(Controller().CurrListBlocks->size()));
  PlayerController& character = *CurrentCharacter();
  ASSERT_EQ(character.DescentSpeed(), 0.0f);
  const float target = SceneValues::kDescentSpeed;
  float expected = 0.0f;
  // Held long enough not to count as a tap, so lifting it stops the descent.
  const int heldFrames = FramesToExceed(kTapSeconds, kFrameTime);
  PressFinger();
  for (int frame = 1; frame <= heldFrames; ++frame) {
    StepFrames(1);
    expected = expected + (target - expected) * 0.5f;
    ASSERT_FLOAT_EQ(character.DescentSpeed(), expected) << "frame " << frame;
  }
  LiftFinger();
  StepFrames(1);
  ASSERT_FALSE(PlayerController::IsDescent);
  EXPECT_FLOAT_EQ(character.DescentSpeed(), expected);
  // Bounces in between change nothing.
  ASSERT_TRUE(StepUntilLanding());
  ASSERT_TRUE(StepUntilLanding());
  EXPECT_FLOAT_EQ(character.DescentSpeed(), expected);
  ASSERT_TRUE(character.IsInputArmed());
  PressFinger();
  StepFrames(1);
  ASSERT_TRUE(PlayerController::IsDescent);
  EXPECT_FLOAT_EQ(character.DescentSpeed(), expected + (target - expected) * 0.5f);
}

TEST_F(PlayerControllerTest, TheBlockBreakBurstStandsBesideTheTowerInTheCharactersColour) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  SkipTutorial();
  ArrangeColours(1);
  const Engine::Vector3 block = BlockAt(0).GetTransform().Position();
  const Engine::Color colour = CurrentCharacter()->CurrMaterial->GetMainColor();
  ASSERT_EQ(CountObjects("Block Break Burst"), 0);
  PressFinger();
  StepFrames(1);
  LiftFinger();
  ASSERT_GT(StepUntil([] { return Broken() == 1; }, 120), 0);

  ASSERT_EQ(CountObjects("Block Break Burst"), 1);
  const Engine::Ref<Engine::GameObject> burst = FindObject("Block Break Burst");
  const Engine::Vector3 position = burst->GetTransform().Position();
  // Out of the tower, just past its right-hand side, by the front face the camera looks at.
  EXPECT_GT(position.x - block.x, kBlockWidth * 0.5f);
  EXPECT_LT(position.x - block.x, kBlockWidth);
  EXPECT_LT(position.z - block.z, 0.0f);
  EXPECT_GT(position.z - block.z, -kBlockWidth * 0.5f);
  EXPECT_NEAR(position.y, block.y + kBlockHeight * 0.5f, 0.02f);
  auto* chips = burst->GetComponent<Engine::ParticleSystem>();
  EXPECT_EQ(chips->startColor, colour);
  ASSERT_FALSE(chips->Particles().empty());
  for (const Engine::Particle& particle : chips->Particles()) EXPECT_EQ(particle.color, colour);

  const float lifeSeconds = burst->GetComponent<TimerPariticleLife>()->TimeLife;
  const int lifeFrames = FramesOf(lifeSeconds, kFrameTime);
  StepFrames(lifeFrames - 1);
  EXPECT_TRUE(burst) << "gone before " << lifeSeconds << " s";
  StepFrames(1);
  EXPECT_FALSE(burst);
}

// A held press breaks block after block; each burst stands at the same spot beside the tower, at
// the height where its block broke.
TEST_F(PlayerControllerTest, EveryBreaksBurstStandsAtOneSpotAtTheHeightOfItsBlock) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  SkipTutorial();
  ArrangeColours(3);
  const float tops[] = {BlockAt(0).GetTransform().Position().y + kBlockHeight * 0.5f,
                        BlockAt(1).GetTransform().Position().y + kBlockHeight * 0.5f};
  const auto bursts = [&] {
    std::vector<Engine::Vector3> positions;
    for (const auto& object : scene->Objects()) {
      if (object->IsAlive() && object->Name() == "Block Break Burst") {
        positions.push_back(object->GetTransform().Position());
      }
    }
    return positions;
  };
  PressFinger();
  ASSERT_GT(StepUntil([] { return Broken() == 1; }, 240), 0);
  const std::vector<Engine::Vector3> first = bursts();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_GT(StepUntil([] { return Broken() == 2; }, 240), 0);
  std::vector<Engine::Vector3> both = bursts();
  ASSERT_EQ(both.size(), 2u) << "the first burst was gone before the second break";
  std::ranges::sort(both, [](const Engine::Vector3& a, const Engine::Vector3& b) { return a.y > b.y; });
  EXPECT_EQ(both[0], first[0]);
  EXPECT_NEAR(both[0].y, tops[0], 0.02f);
  EXPECT_NEAR(both[1].y, tops[1], 0.02f);
  EXPECT_EQ(both[1].x, both[0].x);
  EXPECT_EQ(both[1].z, both[0].z);
}

// What a break shows at the block itself: a white flash on its face that grows and fades away,
// and chips of the block's own colour, lightened so that they show against the rest of its run,
// also when a charge breaks a colour not the character's.
TEST_F(PlayerControllerTest, ABreakFlashesOnTheBlockAndShedsLightChipsOfTheBlocksColour) {
  struct Case {
    const char* name;
    bool charged;
  };
  const Case cases[] = {{"own colour", false}, {"another colour under a charge", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    ArrangeColours(c.charged ? 0 : 1);
    if (c.charged) {
      CurrentCharacter()->countDestroyBlockUnderCharge = 1;
      CurrentCharacter()->ActiveCharge();
    }
    const Engine::Vector3 face =
        BlockAt(0).GetTransform().Position() + Engine::Vector3{0.0f, 0.0f, -kBlockWidth * 0.5f};
    const Engine::Color blockColour = BlockAt(0).CurrLayerCake()->MaterialForBlock->GetMainColor();
    ASSERT_EQ(CountObjects("Block Flash"), 0);
    PressFinger();
    StepFrames(1);
    LiftFinger();
    ASSERT_GT(StepUntil([] { return Broken() == 1; }, 120), 0);

    ASSERT_EQ(CountObjects("Block Flash"), 1);
    const Engine::Ref<Engine::GameObject> flash = FindObject("Block Flash");
    EXPECT_EQ(flash->GetTransform().Position(), face);
    const std::vector<Engine::MeshRenderer*> lenses = flash->GetComponentsInChildren<Engine::MeshRenderer>();
    ASSERT_FALSE(lenses.empty());
    auto alpha = [&] { return lenses.front()->material->GetMainColor().a; };
    for (const Engine::MeshRenderer* lens : lenses) {
      const Engine::Color colour = lens->material->GetMainColor();
      EXPECT_EQ(lens->shape, Engine::MeshShape::Glow) << "see-through, so the character shows";
      EXPECT_EQ((Engine::Color{colour.r, colour.g, colour.b, 1.0f}), Engine::Color::White());
      EXPECT_GT(colour.a, 0.5f);
    }
    const float firstAlpha = alpha();
    const float firstScale = flash->GetTransform().LocalScale().x;
    StepFrames(4);
    ASSERT_TRUE(flash);
    EXPECT_LT(alpha(), firstAlpha) << "the flash fades";
    EXPECT_GT(flash->GetTransform().LocalScale().x, firstScale) << "the flash grows";
    StepFrames(FramesOf(0.1f, kFrameTime));
    EXPECT_FALSE(flash) << "the flash lasts about a tenth of a second";

    // The chips leave from the block's face, while the burst beside the tower stays where it was.
    const Engine::Ref<Engine::GameObject> chips = FindObject("Block Chips");
    ASSERT_TRUE(chips);
    EXPECT_EQ(CountObjects("Block Break Burst"), 1);
    const auto* system = chips->GetComponent<Engine::ParticleSystem>();
    const Engine::Color chip = system->startColor;
    EXPECT_GT(chip.r + chip.g + chip.b, blockColour.r + blockColour.g + blockColour.b + 0.3f) << "not lighter";
    const auto apart = [](Engine::Color a, Engine::Color b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); };
    for (int other = 0; other < 3; ++other) {
      const Engine::Color otherColour =
          Controller().AllLayersCakeInBlock.at(static_cast<std::size_t>(other))->MaterialForBlock->GetMainColor();
      if (otherColour == blockColour) continue;
      EXPECT_LT(apart(chip, blockColour), apart(chip, otherColour)) << "the chips read as another colour";
    }
    ASSERT_FALSE(system->Particles().empty());
    for (const Engine::Particle& particle : system->Particles()) EXPECT_EQ(particle.color, chip);
    if (c.charged) {
      EXPECT_NE(blockColour, CurrentCharacter()->CurrMaterial->GetMainColor());
    }
    ExpectRemovesItselfWhenDone(chips);
  }
}

// Every contact squashes the visible body, its bottom kept where it touches, and it springs back to
// its own shape; the collider is never touched.
TEST_F(PlayerControllerTest, TheBodySquashesOnEachContactAndSpringsBack) {
  struct Case {
    const char* name;
    bool breaks;
  };
  const Case cases[] = {{"landing", false}, {"break", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    ArrangeColours(c.breaks ? 2 : 0);
    PlayerController& character = *CurrentCharacter();
    Engine::Transform& body = FindObject("Body")->GetTransform();
    const auto* collider = character.GetGameObject().GetComponent<Engine::CircleCollider>();
    ASSERT_EQ(body.LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    if (c.breaks) {
      PressFinger();
      ASSERT_GT(StepUntil([] { return Broken() == 1; }, 120), 0);
    } else {
      ASSERT_TRUE(StepUntilLanding());
    }

    const Engine::Vector3 squashed = body.LocalScale();
    EXPECT_LT(squashed.y, 0.9f);
    EXPECT_GT(squashed.x, 1.0f);
    EXPECT_EQ(squashed.x, squashed.z);
    const float radius = SceneValues::kCharacterRadius;
    EXPECT_NEAR(body.Position().y - radius * squashed.y, character.GetTransform().Position().y - radius, 1e-4f)
        << "the bottom of the body moved";
    EXPECT_EQ(collider->radius, radius);
    EXPECT_EQ(FindObject("Body")->GetComponent<Engine::Collider>(), nullptr);

    if (c.breaks) LiftFinger();
    // Contacts that follow (the next block, the next landing) squash it afresh; once the last
    // one has sprung back, the body is as it was.
    const BodySquash& squash = *FindComponentOn<BodySquash>("Body");
    const int toRest = StepUntil([&] { return !squash.IsSquashing(); }, 120);
    ASSERT_GT(toRest, 0);
    if (!c.breaks) {
      EXPECT_LE(toRest, FramesOf(squash.seconds, kFrameTime) + 1) << "a squash springs back in its time";
    }
    EXPECT_EQ(body.LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(body.LocalPosition(), (Engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(collider->radius, radius);
  }
}

// A hold's breaks jolt the view a little, a tap's break less, neither with reduced motion; the
// jolt dies away to nothing and the follow goes on as before.
TEST_F(PlayerControllerTest, ABreakKicksTheViewAndTheKickDiesAway) {
  struct Case {
    const char* name;
    bool tap;
    bool reducedMotion;
  };
  const Case cases[] = {{"hold", false, false},
                        {"tap", true, false},
                        {"hold with reduced motion", false, true},
                        {"tap with reduced motion", true, true}};
  float holdKick = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    SettingsScreen::ReducedMotion = c.reducedMotion;
    ArrangeColours(3);
    const Engine::FollowCamera& camera = *FindComponent<Engine::FollowCamera>();
    ASSERT_EQ(camera.KickOffset().Magnitude(), 0.0f);
    PressFinger();
    StepFrames(1);
    if (c.tap) LiftFinger();
    ASSERT_GT(StepUntil([] { return Broken() == 1; }, 120), 0);
    const Engine::Vector3 kick = camera.KickOffset();
    if (c.reducedMotion) {
      EXPECT_EQ(kick.Magnitude(), 0.0f);
      continue;
    }
    EXPECT_LT(kick.y, 0.0f) << "the view dips with the break";
    EXPECT_LT(kick.Magnitude(), 0.15f) << "small, so the tower stays in view";
    if (c.tap) {
      EXPECT_LT(kick.Magnitude(), holdKick * 0.6f) << "a tap's single break jolts less than a hold's";
      EXPECT_GT(kick.Magnitude(), 0.03f) << "too small to be felt";
    } else {
      holdKick = kick.Magnitude();
      ASSERT_GT(StepUntil([] { return Broken() == 3; }, 240), 0);
      LiftFinger();
    }
    float previous = camera.KickOffset().Magnitude();
    const int toNothing = StepUntil(
        [&] {
          const float now = camera.KickOffset().Magnitude();
          EXPECT_LE(now, previous);
          previous = now;
          return now == 0.0f;
        },
        60);
    EXPECT_GT(toNothing, 0) << "the kick never died away";
    const Engine::Vector3 view = camera.GetTransform().Position();
    const Engine::Vector3 goal = CurrentCharacter()->GetTransform().Position() + camera.offset;
    EXPECT_LT(Engine::Vector3::Distance(view, goal), 1.0f) << "the view left the character";
  }
}

TEST_F(PlayerControllerTest, LandingAndDeathBurstsRemoveThemselves) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ASSERT_TRUE(StepUntilLanding());
  ASSERT_EQ(CountObjects("Landing Burst"), 1);
  ExpectRemovesItselfWhenDone(FindObject("Landing Burst"));

  ArrangeColours(0);
  PressFinger();
  ASSERT_GT(StepUntil([] { return !CurrentCharacter(); }, 240), 0);
  ASSERT_EQ(CountObjects("Death Burst"), 1);
  ExpectRemovesItselfWhenDone(FindObject("Death Burst"));
}

TEST_F(PlayerControllerTest, ALongBounceLeavesNoObjectsBehind) {
  StartAndBuildTower();
  SkipScenery();
  ASSERT_TRUE(StepUntilLanding());
  const std::size_t atFirstLanding = scene->ObjectCount();
  std::size_t most = atFirstLanding;
  int landings = 0;
  while (landings < 40) {
    ASSERT_TRUE(StepUntilLanding());
    ++landings;
    most = std::max(most, scene->ObjectCount());
  }
  // One landing burst at a time at the most.
  EXPECT_LE(most, atFirstLanding);
}

TEST_F(PlayerControllerTest, EveryLandingOfPlayPlaysTheJumpSoundOnce) {
  StartAndBuildTower();
  SkipTutorial();
  State().gameStatus = GameStatus::Ride;
  const int before = Plays(Clips().jumpClip);
  // Landings seen from the outside: the fall stops at the block.
  int landings = 0;
  float previous = CurrentCharacter()->GetTransform().Position().y;
  bool falling = false;
  for (int frame = 0; frame < FramesOf(12.0f, kFrameTime); ++frame) {
    StepFrames(1);
    const float y = CurrentCharacter()->GetTransform().Position().y;
    if (falling && y >= previous - 1e-4f) ++landings;
    falling = y < previous - 1e-3f;
    previous = y;
  }
  EXPECT_GE(landings, 12);
  EXPECT_EQ(Plays(Clips().jumpClip) - before, landings);
}

// The death rules end a character once, whatever else its contacts of the same step would do.
TEST_F(PlayerControllerTest, TwoKillingContactsInOneStepKillOnce) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(0);
  PlayerController& character = *CurrentCharacter();
  PressFinger();
  StepFrames(1);
  ASSERT_TRUE(PlayerController::IsDescent);
  const int deathSounds = Plays(Clips().destroyPlayerClip);
  character.OnCollisionEnter(ContactWith(BlockAt(0)));
  character.OnCollisionEnter(ContactWith(BlockAt(1)));
  character.OnCollisionStay(ContactWith(BlockAt(0)));
  EXPECT_EQ(Plays(Clips().destroyPlayerClip) - deathSounds, 1);
  EXPECT_EQ(CountObjects("Death Burst"), 1);
  EXPECT_EQ(Broken(), 0);
  StepFrames(1);
  EXPECT_FALSE(Controller().CurrPlayerController);
  EXPECT_EQ(State().gameStatus, GameStatus::Menu);
}

TEST_F(PlayerControllerTest, APressThatGoesOnPressingKillsOnce) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(2);
  PlayerController& character = *CurrentCharacter();
  PressFinger();
  ASSERT_GT(StepUntil([] { return Broken() == 2; }, 240), 0);
  // Enough pressing for the grace to run out several times over, all before the frame ends.
  const int calls = 4 * FramesToExceed(kPressGraceSeconds, kFrameTime);
  for (int i = 0; i < calls; ++i) character.OnCollisionStay(ContactWith(BlockAt(2)));
  EXPECT_EQ(Plays(Clips().destroyPlayerClip), 1);
  EXPECT_EQ(CountObjects("Death Burst"), 1);
  EXPECT_EQ(Broken(), 2);
}

}  // namespace
