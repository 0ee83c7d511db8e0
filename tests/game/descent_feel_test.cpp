// What a finger's descent looks like in the real scene: streaks rushing past the character and the
// view running ahead of it while a hold drives it down, neither with reduced motion; a break's
// chips that never cover the character; a landing's colours, the game's at once, eased in on
// screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/follow_camera.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/time.h"
#include "game/layer_cake.h"
#include "game/speed_lines.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"
#include "scene/scene_values.h"

namespace {

float Apart(Engine::Color a, Engine::Color b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

class DescentFeelTest : public GameSceneTest {
 protected:
  // The streaks drawn now: how many are on, and the alpha of the brightest.
  struct Streaks {
    int shown = 0;
    float brightest = 0.0f;
  };
  Streaks StreaksDrawn() const {
    Streaks streaks;
    for (const Engine::MeshRenderer* streak :
         FindObject("Speed Lines")->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
      if (!streak->GetGameObject().ActiveInHierarchy()) continue;
      ++streaks.shown;
      streaks.brightest = std::max(streaks.brightest, streak->material->GetMainColor().a);
    }
    return streaks;
  }

  static const Engine::FollowCamera& Camera(const DescentFeelTest& test) {
    return *test.FindComponent<Engine::FollowCamera>();
  }
  // How far below its resting place behind the character the view is.
  float ViewAhead() const {
    const Engine::FollowCamera& camera = Camera(*this);
    return CurrentCharacter()->GetTransform().Position().y + camera.offset.y - camera.GetTransform().Position().y;
  }

  static int Broken() { return Controller().CurrNumberBlock; }

  static Engine::Color Drawn(const Engine::Material& material) {
    return material.ShownColor(Engine::Time::UnscaledTime());
  }
};

TEST_F(DescentFeelTest, AHoldStreaksPastTheCharacterAndRunsTheViewAheadOfItButNotWithReducedMotion) {
  struct Case {
    const char* name;
    bool reducedMotion;
  };
  float fullAhead = 0.0f;
  for (const Case& c : {Case{"full motion", false}, Case{"reduced motion", true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFalling());
    SettingsScreen::ReducedMotion = c.reducedMotion;
    ArrangeColours(60);
    const Engine::FollowCamera& camera = Camera(*this);
    EXPECT_EQ(StreaksDrawn().shown, 0) << "streaks while bouncing";
    EXPECT_EQ(camera.Lead().Magnitude(), 0.0f);

    PressFinger();
    // Half a second of the hold, its streaks' length never dropping sharply from one frame to the
    // next as a block holds the character for a frame before it breaks.
    const Engine::MeshRenderer& streak = *FindObject("Streak")->GetComponent<Engine::MeshRenderer>();
    float length = 0.0f;
    float sharpestDrop = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      StepFrames(1);
      if (frame > 10) sharpestDrop = std::max(sharpestDrop, 1.0f - streak.size.y / length);
      length = streak.size.y;
    }
    EXPECT_LT(sharpestDrop, 0.1f) << "the streaks stutter at the breaks";
    ASSERT_TRUE(CurrentCharacter()->IsHeldDown());
    ASSERT_GE(Broken(), 4) << "the hold did not drive the character down";
    const Streaks streaks = StreaksDrawn();
    if (c.reducedMotion) {
      EXPECT_EQ(streaks.shown, 0);
      EXPECT_EQ(camera.Lead().Magnitude(), 0.0f);
      EXPECT_LT(ViewAhead(), fullAhead - 0.5f) << "the view runs ahead even with reduced motion";
      continue;
    }
    EXPECT_GE(streaks.shown, 8);
    EXPECT_GT(streaks.brightest, 0.4f) << "streaks too faint to see";
    EXPECT_LT(camera.Lead().y, -0.5f) << "the view does not lead the descent";
    fullAhead = ViewAhead();
    EXPECT_GT(fullAhead, 0.2f) << "the view is not ahead of the character";
    EXPECT_LT(fullAhead, 1.3f) << "so far ahead that the character nears the HUD";

    // Let go: the character bounces again, the streaks fade out and the view settles back.
    LiftFinger();
    StepFrames(120);
    EXPECT_EQ(StreaksDrawn().shown, 0);
    EXPECT_LT(camera.Lead().Magnitude(), 0.05f);
  }
}

// The flashes of a hold's breaks, many a second, never repeat one white disc: after the first, each
// is dimmer than it, and of another shape or place than the one before.
TEST_F(DescentFeelTest, AHoldsFlashesDifferFromOneBreakToTheNext) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(60);
  struct Flash {
    float across, shape, alpha;
  };
  std::vector<Flash> flashes;
  PressFinger();
  int broken = Broken();
  for (int frame = 0; frame < 120 && flashes.size() < 8; ++frame) {
    StepFrames(1);
    if (Broken() == broken) continue;
    broken = Broken();
    // The newest flash is the lowest: each break is further down the tower.
    const Engine::GameObject* newest = nullptr;
    for (const auto& object : scene->Objects()) {
      if (!object->IsAlive() || object->Name() != "Block Flash") continue;
      if (newest == nullptr || object->GetTransform().Position().y < newest->GetTransform().Position().y) {
        newest = object.get();
      }
    }
    ASSERT_NE(newest, nullptr);
    const Engine::Vector3 scale = newest->GetTransform().LocalScale();
    flashes.push_back({newest->GetTransform().Position().x, scale.x / scale.y,
                       newest->GetComponent<Engine::MeshRenderer>()->material->GetMainColor().a});
  }
  ASSERT_EQ(flashes.size(), 8u);
  for (std::size_t i = 1; i < flashes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "break " << i + 1);
    EXPECT_LT(flashes[i].alpha, flashes[0].alpha * 0.8f);
    const float change = std::max(std::fabs(flashes[i].across - flashes[i - 1].across),
                                  std::fabs(flashes[i].shape - flashes[i - 1].shape));
    EXPECT_GT(change, 0.05f) << "the same flash as the break before";
  }
}

// A hold's chips, the block's and those beside the tower in the character's colour, fade to nothing
// over the character's body, so that its outline and face always show among them; away from it
// they are seen.
TEST_F(DescentFeelTest, AHoldsChipsFadeOutOverTheCharacterAndShowAwayFromIt) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  ArrangeColours(60);
  PressFinger();
  int seen = 0;
  int frames = 0;
  for (; frames < 90; ++frames) {
    StepFrames(1);
    const Engine::Vector3 character = CurrentCharacter()->GetTransform().Position();
    for (const char* name : {"Block Chips", "Block Break Burst"}) {
      for (const auto& object : scene->Objects()) {
        if (!object->IsAlive() || object->Name() != name) continue;
        for (const Engine::Particle& chip : object->GetComponent<Engine::ParticleSystem>()->Particles()) {
          const float across = std::hypot(chip.position.x - character.x, chip.position.y - character.y);
          if (across < SceneValues::kCharacterRadius) {
            EXPECT_LT(chip.alpha, 0.05f) << name << " drawn over the character, " << across << " from its middle";
          }
          seen += chip.alpha > 0.5f ? 1 : 0;
        }
      }
    }
  }
  ASSERT_GE(Broken(), 6);
  EXPECT_GT(seen, 20 * frames) << "the chips are hardly seen";
}

// At a landing the runs and the character are their new colours for the game at once; on screen
// each eases from its old colour into the new one within kRecolourSeconds.
TEST_F(DescentFeelTest, ALandingsColoursAreTheGamesAtOnceAndEaseInOnScreen) {
  ASSERT_NO_FATAL_FAILURE(StartFalling());
  const Block& top = *TopBlock();
  const Engine::Material& run = *top.GetGameObject().GetComponent<Engine::MeshRenderer>()->material;
  const Engine::Color runBefore = Drawn(run);
  const Engine::MaterialPtr characterBefore = CurrentCharacter()->CurrMaterial;
  const Engine::Color characterColourBefore = Drawn(*characterBefore);
  ASSERT_TRUE(StepUntilLanding());

  const Engine::Color runNew = top.CurrLayerCake()->MaterialForBlock->GetMainColor();
  ASSERT_GT(Apart(runNew, runBefore), 0.1f) << "the landing did not recolour the run";
  EXPECT_EQ(run.GetMainColor(), runNew) << "the game reads the old colour";
  EXPECT_LT(Apart(Drawn(run), runBefore), 1e-4f) << "the landing's own frame shows the colour of the frame before";
  const PlayerController& character = *CurrentCharacter();
  const bool characterChanged = character.CurrMaterial != characterBefore;
  const Engine::Color characterNew = character.CurrMaterial->GetMainColor();

  StepFrames(1);
  const Engine::Color runShown = Drawn(run);
  EXPECT_GT(Apart(runShown, runBefore), 0.03f) << "the change has not begun a frame after the landing";
  EXPECT_GT(Apart(runShown, runNew), 0.05f) << "the change is done in one frame";
  EXPECT_EQ(run.GetMainColor(), runNew);
  if (characterChanged) {
    const Engine::Color characterShown = Drawn(*character.CurrMaterial);
    EXPECT_GT(Apart(characterShown, characterColourBefore), 0.03f);
    EXPECT_GT(Apart(characterShown, characterNew), 0.05f);
  }

  StepFrames(static_cast<int>(std::ceil(kRecolourSeconds / kFrameTime)));
  EXPECT_EQ(Drawn(run), runNew);
  EXPECT_EQ(Drawn(*character.CurrMaterial), characterNew);
}

}  // namespace
