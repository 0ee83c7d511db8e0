// The colours' symbols in the real scene: off until the player switches them on through the
// settings panel, then on the character and every block at once, following every recolouring and
// palette, kept in the store and shown from the next start; a stored value of neither 0 nor 1 is
// named in the log and shows none.

#include <gtest/gtest.h>

#include <string>

#include "engine/mesh_renderer.h"
#include "engine/ui/label.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"
#include "scene/scene_values.h"

namespace {

using Screen = Engine::FrontEnd::Screen;

class ColourShapesTest : public GameSceneTest {
 protected:
  static constexpr Screen kScreen{450.0f, 800.0f, 900, 1600};

  // Whether the character and every block made wear their colour's symbol (or, unmarked, none).
  static ::testing::AssertionResult Marked(bool marked) {
    const auto expected = [marked](const LayerCake& colour) { return marked ? MarkOf(colour) : Engine::Mark::None; };
    const PlayerController* character = CurrentCharacter();
    if (character == nullptr || character->Mesh == nullptr) return ::testing::AssertionFailure() << "no character";
    // The character's colour, found by its look in the palette shown.
    const auto& looks = SceneValues::kPalettes[static_cast<std::size_t>(SettingsScreen::ChosenPalette)].looks;
    LayerCake worn;
    while (worn.NumberLayer < static_cast<int>(looks.size()) &&
           looks[static_cast<std::size_t>(worn.NumberLayer)].ToColor() != character->Mesh->material->GetMainColor()) {
      ++worn.NumberLayer;
    }
    if (worn.NumberLayer == static_cast<int>(looks.size())) {
      return ::testing::AssertionFailure() << "the character wears none of the colours";
    }
    if (character->Mesh->material->GetMark() != expected(worn)) {
      return ::testing::AssertionFailure() << "the character's symbol is not its colour's";
    }
    return EveryMadeBlock([&](const Engine::Material& material,
                              const LayerCake& colour) { return material.GetMark() == expected(colour); },
                          "wears another symbol");
  }
  std::string ChoiceShown() const {
    return FindObject("Shapes Choice")->GetComponentsInChildren<Engine::UI::Label>(true).front()->Text();
  }
};

TEST_F(ColourShapesTest, TheShapesChoiceShowsTheSymbolsAtOnceTheyFollowEveryColourAndTheNextStartKeepsThem) {
  const std::unique_ptr<Engine::FrontEnd> playing = StartPlaying(kScreen);
  Engine::FrontEnd& host = *playing;
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  EXPECT_TRUE(Marked(false)) << "symbols before they are asked for";
  EXPECT_FALSE(store.HasKey(SettingsScreen::kShapesKey));

  ASSERT_TRUE(Tap(host, CentreOf(host, "Settings Button")));
  EXPECT_EQ(ChoiceShown(), "OFF");
  ASSERT_TRUE(Tap(host, CentreOf(host, "Shapes Choice")));
  EXPECT_EQ(ChoiceShown(), "ON");
  EXPECT_EQ(store.GetInt(SettingsScreen::kShapesKey, -1), 1);
  EXPECT_TRUE(Marked(true));  // behind the panel, while the game stands still
  ASSERT_TRUE(Tap(host, CentreOf(host, "Shapes Choice")));
  EXPECT_EQ(ChoiceShown(), "OFF");
  EXPECT_EQ(store.GetInt(SettingsScreen::kShapesKey, -1), 0);
  EXPECT_TRUE(Marked(false));
  ASSERT_TRUE(Tap(host, CentreOf(host, "Shapes Choice")));
  // Another palette keeps them.
  ASSERT_TRUE(Tap(host, CentreOf(host, "Colours Choice")));
  EXPECT_TRUE(Marked(true)) << "after the palette changed";
  ASSERT_TRUE(Tap(host, CentreOf(host, "Resume Button")));
  // Landings recolour the tower and the character: the symbols go with their colours.
  for (int landing = 0; landing < 3; ++landing) {
    ASSERT_TRUE(StepUntilLanding());
    EXPECT_TRUE(Marked(true)) << "after landing " << landing + 1;
  }

  StartAndBuildTower();
  EXPECT_TRUE(SettingsScreen::ShowShapes) << "the choice is kept";
  EXPECT_TRUE(Marked(true)) << "the next start's first tower";
}

TEST_F(ColourShapesTest, TheNextStartShowsSymbolsOnlyWhenTheStoreSaysOn) {
  struct Case {
    const char* what;
    void (*store)(Engine::KeyValueStore&);
    bool marked;
    bool named;  // in a warning
  };
  const Case cases[] = {
      {"nothing stored", [](Engine::KeyValueStore&) {}, false, false},
      {"on stored", [](Engine::KeyValueStore& s) { s.SetInt("Shapes", 1); }, true, false},
      {"off stored", [](Engine::KeyValueStore& s) { s.SetInt("Shapes", 0); }, false, false},
      {"a number of neither", [](Engine::KeyValueStore& s) { s.SetInt("Shapes", 2); }, false, true},
      {"a negative one", [](Engine::KeyValueStore& s) { s.SetInt("Shapes", -1); }, false, true},
      {"a string", [](Engine::KeyValueStore& s) { s.SetString("Shapes", "1"); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::MemoryStore stored;
    c.store(stored);
    log.Clear();
    StartSceneOn(stored);
    StepFrames(kFramesToFirstTower);
    EXPECT_EQ(SettingsScreen::ShowShapes, c.marked);
    EXPECT_TRUE(Marked(c.marked));
    EXPECT_EQ(log.Contains("The stored \"Shapes\" is neither 0 nor 1; the colours wear no symbols"), c.named);
    EndScene();
  }
}

}  // namespace
