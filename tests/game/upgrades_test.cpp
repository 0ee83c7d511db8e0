// Upgrades bought on the menu's cards, as a player taps them, and what each buys in play: a
// faster descent (SPEED), larger coin credits (COINS), a faster boost gauge (BOOST).

#include "game/upgrades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"
#include "game/money_collection_trigger.h"
#include "game/player_data_json.h"
#include "game_scene_fixture.h"
#include "scene/scene_values.h"
#include "scene/starting_record.h"

namespace {

// What one purchase adds to a track's strength.
constexpr float kStepPerPurchase = 0.02f;
// Level 1's tower fills the gauge in seven blocks.
constexpr float kBoostStepsAtLevelOne = 7.0f;

// What a play through a tower of the character's own colour showed.
struct Play {
  float fastestDescent = 0.0f;
  int coinsPerPickup = 0;
  int winCoins = 0;
  float largestBoostRise = 0.0f;
};

class UpgradesTest : public GameSceneTest {
 protected:
  // A fresh record with coins for a few purchases, on level 1 (level 0 shows no gauge).
  void StoreFreshRecordOnLevelOne() {
    std::shared_ptr<PlayerData> record = StartingPlayerRecord();
    record->money = 1000;
    store.SetString(StaticManager::kPlayerDataKey, PlayerDataToJson(*record));
    store.SetInt(StaticManager::kLevelKey, 1);
  }

  // A finger's tap on the middle of the object, through the interface's hit test.
  void Tap(std::string_view name) {
    Engine::UI::UIRaycaster& ui = *FindObject("Canvas")->GetComponent<Engine::UI::UIRaycaster>();
    ui.SetScreenSize(720.0f, 1280.0f);
    const Engine::UI::Vector2 at =
        ui.Canvas().CanvasToScreen(FindObject(name)->GetComponent<Engine::UI::RectTransform>()->WorldRect().Center());
    scene->GetInput().QueueFingerDownOnScreen(0, at.x, at.y);
    StepFrames(1);
    ASSERT_TRUE(ui.IsPressing(0)) << name;
    scene->GetInput().QueueFingerUp(0, at.x, at.y);
    StepFrames(1);
  }

  int ActiveCoins() const {
    int coins = 0;
    for (const auto& object : scene->Objects()) {
      if (object->IsAlive() && !object->IsDestroyQueued() && object->ActiveSelf() &&
          object->GetComponent<Vantor::Level::MoneyCollectionTrigger>()) {
        ++coins;
      }
    }
    return coins;
  }

  // Starts play from the menu and holds the finger down through the whole tower to the win.
  Play PlayThroughTheTower() {
    Tap("Start Button");
    ArrangeColours(BlockCount());
    const int coins = ActiveCoins();
    Play play;
    int pickedUp = 0;
    PressFinger();
    const int frames = StepUntil(
        [&] {
          if (const PlayerController* character = CurrentCharacter()) {
            play.fastestDescent = std::max(play.fastestDescent, character->DescentSpeed());
          }
          if (!GameController::IsWin) pickedUp = StaticManager::moneyCollectedOnLevel;
          return GameController::IsWin;
        },
        120 * 20);
    EXPECT_GT(frames, 0) << "no win";
    EXPECT_EQ(ActiveCoins(), 0);
    play.coinsPerPickup = coins > 0 ? pickedUp / coins : 0;
    play.winCoins = StaticManager::moneyCollectedOnLevel;
    play.largestBoostRise = Hud().LargestBoostRise();
    return play;
  }
};

// Each card buys its own track's effect and nothing of the others'. A pickup of 10 coins gains
// its first coin at the third COINS purchase (10 × 1.06 = 10.6, rounded to 11).
TEST_F(UpgradesTest, EachCardBuysItsOwnEffectInPlay) {
  struct Case {
    const char* bought;
    std::vector<const char*> cards;
    float speedFactor;
    int coinsPerPickup;
    int winCoins;
    float boostFactor;
  };
  const Case cases[] = {
      {"nothing", {}, 1.0f, 10, 500, 1.0f},
      {"SPEED", {"Upgrade 1"}, 1.0f + kStepPerPurchase, 10, 500, 1.0f},
      {"COINS", {"Upgrade 2"}, 1.0f, 10, 510, 1.0f},
      {"BOOST", {"Upgrade 3"}, 1.0f, 10, 500, 1.0f + kStepPerPurchase},
      {"COINS three times", {"Upgrade 2", "Upgrade 2", "Upgrade 2"}, 1.0f, 11, 530, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bought);
    StoreFreshRecordOnLevelOne();
    StartAndBuildTower();
    for (const char* card : c.cards) Tap(card);
    int levels = 1;
    for (const PlayerUpgradeData& track : State().playerData->playerUpgradeData) levels += track.upgradeLevel - 1;
    ASSERT_EQ(levels, 1 + static_cast<int>(c.cards.size())) << "every tap buys one level";

    const Play play = PlayThroughTheTower();
    EXPECT_FLOAT_EQ(play.fastestDescent, SceneValues::kDescentSpeed * c.speedFactor);
    EXPECT_EQ(play.coinsPerPickup, c.coinsPerPickup);
    EXPECT_EQ(play.winCoins, c.winCoins);
    EXPECT_NEAR(play.largestBoostRise, c.boostFactor / kBoostStepsAtLevelOne, 1e-6f);
    EndScene();
  }
}

TEST(UpgradeStrength, IsTheStoredStepUpToTheStrongestAndNoneForATrackTheRecordLacks) {
  PlayerData record;
  record.playerUpgradeData.assign(2, PlayerUpgradeData{});
  record.playerUpgradeData[0].Upgrade();
  record.playerUpgradeData[0].Upgrade();
  // A step no purchases reach, as an edited record may hold.
  record.playerUpgradeData[1].stepUpgrade = 1e30f;
  EXPECT_FLOAT_EQ(UpgradeStrength(record, UpgradeTrack::Speed), 2.0f * kStepPerPurchase);
  EXPECT_EQ(UpgradeStrength(record, UpgradeTrack::Coins), kStrongestUpgrade);
  EXPECT_EQ(UpgradeStrength(record, UpgradeTrack::Boost), 0.0f);
  EXPECT_EQ(UpgradeStrength(PlayerData{}, UpgradeTrack::Speed), 0.0f);
}

}  // namespace
