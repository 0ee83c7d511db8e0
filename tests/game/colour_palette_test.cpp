// The colour palettes of the settings panel in the real scene: chosen through the panel as a
// player taps it, every colour of the character and the tower changes at once, the choice is kept
// and the next start shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mesh_renderer.h"
#include "engine/ui/label.h"
#include "game_scene_fixture.h"
#include "presentation/settings_screen.h"
#include "scene/scene_values.h"

namespace {

using Screen = Engine::FrontEnd::Screen;

class ColourPaletteTest : public GameSceneTest {
 protected:
  static constexpr Screen kScreen{450.0f, 800.0f, 900, 1600};

  // The look a colour has in a palette.
  static Engine::Color LookOf(int palette, int colour) {
    return SceneValues::kPalettes[static_cast<std::size_t>(palette)].looks[static_cast<std::size_t>(colour)].ToColor();
  }
  // Whether the character and every block made show their colour's look in the palette.
  static ::testing::AssertionResult ShownIn(int palette) {
    const PlayerController* character = CurrentCharacter();
    if (character == nullptr || character->Mesh == nullptr) return ::testing::AssertionFailure() << "no character";
    for (const std::shared_ptr<LayerCake>& colour : Controller().AllLayersCakeInBlock) {
      if (colour->MaterialForPlayer->GetMainColor() != LookOf(palette, colour->NumberLayer)) {
        return ::testing::AssertionFailure()
               << "the character's colour " << colour->NumberLayer << " is not the palette's";
      }
    }
    return EveryMadeBlock(
        [palette](const Engine::Material& material, const LayerCake& colour) {
          return material.GetMainColor() == LookOf(palette, colour.NumberLayer);
        },
        "keeps another look");
  }
  std::string ChoiceShown() const {
    return FindObject("Colours Choice")->GetComponentsInChildren<Engine::UI::Label>(true).front()->Text();
  }
};

TEST_F(ColourPaletteTest, EachTapOnTheChoiceShowsTheNextPaletteAtOnceAndKeepsIt) {
  const std::unique_ptr<Engine::FrontEnd> playing = StartPlaying(kScreen);
  Engine::FrontEnd& host = *playing;
  ASSERT_EQ(State().gameStatus, GameStatus::Ride);
  ASSERT_TRUE(ShownIn(0));
  EXPECT_FALSE(store.HasKey(SettingsScreen::kPaletteKey));  // nothing chosen, nothing stored

  ASSERT_TRUE(Tap(host, CentreOf(host, "Settings Button")));
  EXPECT_EQ(ChoiceShown(), "NORMAL");
  const std::vector<std::string> names{"RED-WEAK", "GREEN-WEAK", "BLUE-WEAK", "NORMAL"};
  for (std::size_t tap = 0; tap < names.size(); ++tap) {
    SCOPED_TRACE(names[tap]);
    const int palette = static_cast<int>((tap + 1) % SceneValues::kPalettes.size());
    ASSERT_TRUE(Tap(host, CentreOf(host, "Colours Choice")));
    EXPECT_EQ(ChoiceShown(), names[tap]);
    EXPECT_EQ(store.GetInt(SettingsScreen::kPaletteKey, -1), palette);
    EXPECT_TRUE(ShownIn(palette));  // behind the panel, while the game stands still
  }
  ASSERT_TRUE(Tap(host, CentreOf(host, "Colours Choice")));
  ASSERT_TRUE(Tap(host, CentreOf(host, "Resume Button")));
  // Landings recolour the tower and the character in the chosen palette's looks.
  ASSERT_TRUE(StepUntilLanding());
  ASSERT_TRUE(StepUntilLanding());
  EXPECT_TRUE(ShownIn(1));
}

TEST_F(ColourPaletteTest, TheNextStartShowsTheStoredPaletteAndAnyOtherValueIsTheGamesOwn) {
  struct Case {
    const char* what;
    void (*store)(Engine::KeyValueStore&);
    int shown;
  };
  const Case cases[] = {
      {"green-weak stored", [](Engine::KeyValueStore& s) { s.SetInt("Palette", 2); }, 2},
      {"blue-weak stored", [](Engine::KeyValueStore& s) { s.SetInt("Palette", 3); }, 3},
      {"a palette past the last", [](Engine::KeyValueStore& s) { s.SetInt("Palette", 4); }, 0},
      {"a negative one", [](Engine::KeyValueStore& s) { s.SetInt("Palette", -1); }, 0},
      {"a string", [](Engine::KeyValueStore& s) { s.SetString("Palette", "2"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::MemoryStore stored;
    c.store(stored);
    StartSceneOn(stored);
    StepFrames(kFramesToFirstTower);
    EXPECT_TRUE(ShownIn(c.shown));
    EndScene();
  }
}

}  // namespace
