// The settings panel in the real scene: the switches, what they store and silence, and closing.

#include "presentation/settings_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/application.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_raycaster.h"
#include "game_scene_fixture.h"
#include "presentation/sound_manager.h"

namespace {

// Opens the panel over a running game and reaches its controls by type and name. Clicks are
// counted through the recorded plays of the button clip.
class SettingsScreenTest : public GameSceneTest {
 protected:
  // The time scale is global and an open panel holds it at 0. A test that ends with the panel open
  // would otherwise leave the next one paused.
  ~SettingsScreenTest() override { Engine::Time::SetTimeScale(1.0f); }

  // Builds the scene itself, so a test that wants stored settings must write them before calling
  // this. The game state is set directly, without going through the menu.
  void OpenPanel() {
    StartAndBuildTower();
    State().gameStatus = GameStatus::Ride;
    Hud().OpenPanelSettings();
    StepFrames(1);
  }
  template <class T>
  T& On(std::string_view name) {
    // Includes inactive children, so parts that are hidden at the moment are found as well.
    for (T* found : FindObject("Settings Panel")->GetComponentsInChildren<T>(true)) {
      if (found->GetGameObject().Name() == name) return *found;
    }
    throw std::runtime_error("nothing named " + std::string(name));
  }
  int Clicks() const { return Plays(Clips().buttonClip); }
};

TEST_F(SettingsScreenTest, OnAFirstRunBothSwitchesAreStoredAndShownOn) {
  OpenPanel();
  EXPECT_EQ(store.GetInt("Sound", -1), 1);
  EXPECT_EQ(store.GetInt("Vibro", -1), 1);
  EXPECT_TRUE(On<Engine::UI::Toggle>("Sound Switch").isOn);
  EXPECT_TRUE(On<Engine::UI::Toggle>("Vibration Switch").isOn);
  EXPECT_FALSE(FindObject("Off Mark")->ActiveSelf());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);  // the game is paused behind the panel
}

TEST_F(SettingsScreenTest, SoundOffSilencesEverythingAfterItAndItsReturnIsSilentForItsOwnClick) {
  OpenPanel();
  // Taken after the panel has opened, so that only the clicks made inside it are compared.
  const int clicksBefore = Clicks();
  On<Engine::UI::Toggle>("Sound Switch").Click();
  EXPECT_EQ(store.GetInt("Sound"), 0);
  EXPECT_FALSE(SettingsScreen::IsActiveMusic);
  EXPECT_FALSE(SoundManager::Instance->GetGameObject().ActiveSelf());
  EXPECT_EQ(Clicks(), clicksBefore);  // no click on the way off
  On<Engine::UI::Button>("Close Button").Click();
  EXPECT_EQ(Clicks(), clicksBefore);  // nor on closing: sound is off
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

  Hud().OpenPanelSettings();
  StepFrames(1);
  const int clicksWhileOff = Clicks();
  // The sound is on again when this returns, yet the flip itself stays unheard; the Resume press
  // that follows is the first click to count.
  On<Engine::UI::Toggle>("Sound Switch").Click();
  EXPECT_EQ(store.GetInt("Sound"), 1);
  EXPECT_TRUE(SoundManager::Instance->GetGameObject().ActiveSelf());
  EXPECT_EQ(Clicks(), clicksWhileOff);  // the flip back on is not heard
  On<Engine::UI::Button>("Resume Button").Click();
  EXPECT_EQ(Clicks(), clicksWhileOff + 1);
}

TEST_F(SettingsScreenTest, VibrationOffEndsEveryPulseUntilItIsSwitchedOnAgain) {
  OpenPanel();
  On<Engine::UI::Toggle>("Vibration Switch").Click();
  EXPECT_EQ(store.GetInt("Vibro"), 0);
  EXPECT_FALSE(SettingsScreen::IsActiveVibro);
  EXPECT_TRUE(SoundManager::Instance->GetGameObject().ActiveSelf());  // sound untouched
  // Closing the panel lets time run again, which the fall through the blocks below needs.
  On<Engine::UI::Button>("Close Button").Click();
  // Pulses from before the switch was turned off are dropped, so the empty list at the end speaks
  // only for the time after it.
  haptics.Clear();
  ArrangeColours(3);
  PressFinger();
  // At least two blocks must break, so that play has really passed moments that could pulse before
  // silence is checked.
  ASSERT_GT(StepUntil([] { return Controller().CurrNumberBlock >= 2; }, 240), 0);
  LiftFinger();
  // The coins, the result windows and the money counters pulse through the game state.
  for (void (*pulse)() :
       {&StaticManager::HeavyVibrate, &StaticManager::LightVibrate, &StaticManager::MediumVibrate,
        &StaticManager::SuccessVibrate, &StaticManager::FailureVibrate, &StaticManager::SelectionVibrate}) {
    pulse();
  }
  StaticManager::ValueChanged();
  EXPECT_TRUE(haptics.Events().empty());

  Hud().OpenPanelSettings();
  StepFrames(1);
  On<Engine::UI::Toggle>("Vibration Switch").Click();
  EXPECT_EQ(store.GetInt("Vibro"), 1);
  // The same call that was silent above now gives exactly one pulse, which shows that the switch
  // had held it back.
  StaticManager::SuccessVibrate();
  EXPECT_EQ(haptics.PulseCount(Engine::HapticType::Success), 1);
}

TEST_F(SettingsScreenTest, StoredSwitchesComeBackAtTheNextStartAndThePrivacyPageOpensThroughThePlatform) {
  store.SetInt("Sound", 0);
  store.SetInt("Vibro", 0);
  OpenPanel();
  EXPECT_FALSE(On<Engine::UI::Toggle>("Sound Switch").isOn);
  EXPECT_FALSE(On<Engine::UI::Toggle>("Vibration Switch").isOn);
  EXPECT_EQ(On<Engine::UI::Image>("Sound Icon").sprite, "SoundOff");

  // Stands in for the platform and keeps the address it was asked to open, so no browser is
  // started.
  struct Opener final : Engine::UrlOpener {
    bool Open(const std::string& url) override {
      opened = url;
      return true;
    }
    std::string opened;
  } opener;
  // Both installations are named locals, so they last until the test ends; unnamed temporaries
  // would be gone before the press. The opener is declared first and therefore outlives them.
  const Engine::Application::OpenerInstallation installed(opener);
  const Engine::Application::ShippedPageInstallation page("privacy.html", "file:///usr/share/huedrop/privacy.html");
  // Pressed as a finger presses it, through the hit test.
  Engine::UI::UIRaycaster& ui = *FindObject("Canvas")->GetComponent<Engine::UI::UIRaycaster>();
  ui.SetScreenSize(720.0f, 1280.0f);
  const Engine::UI::Vector2 at =
      ui.Canvas().CanvasToScreen(On<Engine::UI::RectTransform>("Privacy Button").WorldRect().Center());
  scene->GetInput().QueueFingerDownOnScreen(0, at.x, at.y);
  StepFrames(1);
  EXPECT_TRUE(ui.IsPressing(0));
  // The page opens on release, so the finger must go up at the same point before the recorded
  // address is read.
  scene->GetInput().QueueFingerUp(0, at.x, at.y);
  StepFrames(1);
  EXPECT_EQ(opener.opened, "file:///usr/share/huedrop/privacy.html");
}

}  // namespace
