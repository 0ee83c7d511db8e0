// Coins on the towers: a few spread down each tower, picked up by the character only.

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "game/money_collection_trigger.h"
#include "game_scene_fixture.h"

namespace {

class CoinsTest : public GameSceneTest {
 protected:
  // Lists the coins still to be picked up. A collected coin is only deactivated, and a destroyed
  // object can stay in the scene's list for a while, so both kinds are filtered out.
  std::vector<Vantor::Level::MoneyCollectionTrigger*> Coins() const {
    std::vector<Vantor::Level::MoneyCollectionTrigger*> coins;
    for (const auto& object : scene->Objects()) {
      if (!object->IsAlive() || object->IsDestroyQueued() || !object->ActiveSelf()) continue;
      if (auto* coin = object->GetComponent<Vantor::Level::MoneyCollectionTrigger>()) coins.push_back(coin);
    }
    return coins;
  }
};

TEST_F(CoinsTest, EachTowerGetsAFewCoinsInFrontOfItsBlocksAndTheOldOnesGo) {
  struct Case {
    int level;
    std::size_t coins;
  };
  for (const Case& c : {Case{0, 3}, Case{3, 5}, Case{100, 8}}) {
    SCOPED_TRACE(c.level);
    store.SetInt(StaticManager::kLevelKey, c.level);
    StartAndBuildTower();
    ASSERT_EQ(Coins().size(), c.coins);
    for (const auto* coin : Coins()) {
      const Engine::Vector3 at = coin->GetTransform().Position();
      EXPECT_LT(at.z, -0.9f);  // on the camera's side of the tower's face
      EXPECT_LT(at.y, BlockAt(0).GetTransform().Position().y);
    }
    EndScene();
  }
}

// The generator reuses one block list for every tower, so a new tower must be told from the old
// by more than its list: the next level and a retry each get coins of their own, the ones the
// character took included.
TEST_F(CoinsTest, EveryLaterTowerAndEveryRetryGetsItsCoinsAfresh) {
  StartAndBuildTower();
  for (int tower = 1; tower <= 4; ++tower) {
    SCOPED_TRACE(tower);
    const std::vector<Vantor::Level::MoneyCollectionTrigger*> coins = Coins();
    ASSERT_FALSE(coins.empty());
    std::vector<Engine::Ref<Engine::GameObject>> before;
    for (auto* coin : coins) before.emplace_back(&coin->GetGameObject());
    coins.front()->OnTriggerEnter(*CurrentCharacter()->GetGameObject().GetComponent<Engine::CircleCollider>());
    const bool retry = tower % 2 == 0;
    if (!retry) StaticManager::levelID += 1;
    const std::size_t picked = coins.size() - 1;
    Generator().RestartLevel();
    StepFrames(2);
    for (const auto& coin : before) EXPECT_FALSE(coin) << "a coin of the tower before stayed";
    EXPECT_GE(Coins().size(), picked + 1);
  }
}

TEST_F(CoinsTest, OnlyThePlayerPicksACoinUp) {
  StartAndBuildTower();
  State().gameStatus = GameStatus::Ride;
  Vantor::Level::MoneyCollectionTrigger* coin = Coins().front();
  Engine::GameObject* stranger = scene->CreateGameObject("Stranger");
  auto* strangerCollider = stranger->AddComponent<Engine::CircleCollider>();
  // The trigger is called directly, so positions don't matter. The stranger has the same collider
  // type as the character, so the shape cannot be what tells them apart.
  coin->OnTriggerEnter(*strangerCollider);
  EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 0);
  coin->OnTriggerEnter(*CurrentCharacter()->GetGameObject().GetComponent<Engine::CircleCollider>());
  EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
  EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 10);
}

TEST_F(CoinsTest, BreakingThroughTheTowerCollectsTheCoinsOnTheWay) {
  StartAndBuildTower();
  SkipTutorial();
  State().gameStatus = GameStatus::Ride;
  // Puts the whole tower in the character's colour, so that a held finger breaks every block down
  // to the platform.
  ArrangeColours(BlockCount());
  PressFinger();
  ASSERT_GT(StepUntil([] { return GameController::IsWin; }, 120 * 10), 0);
  // The remaining coins are checked rather than the money, because a win replaces the amount
  // picked up on the way.
  EXPECT_TRUE(Coins().empty());
}

}  // namespace
