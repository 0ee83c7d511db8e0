// Made-up rivals: the names text, the draws, and the generator's bars.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/haptics.h"
#include "engine/log_capture.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "scene/interface_layout.h"
#include "scene/scene_values.h"
#include "utils/random_user_generator.h"
#include "utils/random_user_so.h"

namespace {

using Vantor::Utils::RandomUserGenerator;

// Works on a copy, so the caller's list keeps its order. Loading shuffles the lists, so the tests
// compare contents through this.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RandomUserSO, NamesAreSplitAtLineFeedsOnlyAndShuffledWithTheFlags) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  // The text after the last line feed counts as a name even when empty, so "Ann\nBob\n" gives
  // three. A carriage return stays part of its name.
  const Case cases[] = {{"Ann\nBob\n", {"", "Ann", "Bob"}},
                        {"Ann\r\nBob\r\n", {"", "Ann\r", "Bob\r"}},
                        {"Solo", {"Solo"}},
                        {"", {""}},
                        {"\n\n", {"", "", ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RandomUserSO asset;
    asset.UsernamesAsset = c.text;
    asset.FlagsSprite = {"de", "fr", "it"};
    // This name is in none of the expected lists: loading must replace what was there, not add to
    // it.
    asset.Usernames = {"stale"};
    asset.LoadUsernamesAndShuffleLists();
    EXPECT_EQ(Sorted(asset.Usernames), Sorted(c.names));
    EXPECT_EQ(Sorted(asset.FlagsSprite), (std::vector<std::string>{"de", "fr", "it"}));
  }
  // An asset that was never given a names text throws, unlike one given an empty text, which loads
  // a single empty name.
  RandomUserSO none;
  EXPECT_THROW(none.LoadUsernamesAndShuffleLists(), std::invalid_argument);
}

TEST(RandomUserSO, GeneratedPlayerNamesAreAddedInTheirRange) {
  Engine::Random::InitState(9);
  RandomUserSO asset;
  asset.UsernamesAsset = "Ann\nBob";
  asset.addSimplePlayerName = true;
  asset.LoadUsernamesAndShuffleLists();
  // Two names from the text and 150 generated ones.
  ASSERT_EQ(asset.Usernames.size(), 152u);
  int generated = 0;
  for (const std::string& name : asset.Usernames) {
    if (name.rfind("Player", 0) != 0) continue;
    ++generated;
    // "Player" is six characters long, so the rest of the name has to be the number.
    const std::string digits = name.substr(6);
    ASSERT_FALSE(digits.empty());
    EXPECT_NE(digits[0], '0');
    const long number = std::stol(digits);
    EXPECT_GE(number, 1150);
    EXPECT_LT(number, 26516051);
    // std::stol stops at the first character that is not a digit, so "1200x" would pass the range
    // checks as 1200. Turning the number back into text catches that.
    EXPECT_EQ(std::to_string(number), digits);
  }
  EXPECT_EQ(generated, 150);
}

// A missing flag or name list throws. An empty optional means something else: there are names, but
// each is already listed.
TEST(RandomUserSO, ARivalNeedsAFlagAndAName) {
  RandomUserSO asset;
  asset.FlagsSprite = {"de"};
  EXPECT_THROW(asset.RandomUnlistedUser({}), std::out_of_range);
  asset.Usernames = {"Bob"};
  const std::optional<Vantor::Utils::RandomUser> rival = asset.RandomUnlistedUser({});
  ASSERT_TRUE(rival.has_value());
  EXPECT_EQ(rival->FlagSprite, "de");
  EXPECT_EQ(rival->Username, "Bob");
  asset.FlagsSprite.clear();
  EXPECT_THROW(asset.RandomUnlistedUser({}), std::out_of_range);
}

TEST(RandomUserSO, ADrawnNameIsNeverOneListedAndANameOnTwoLinesCountsOnce) {
  RandomUserSO asset;
  asset.FlagsSprite = {"de", "fr"};
  asset.Usernames = {"Ann", "Bob", "Ann", "Cid"};
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE(seed);
    Engine::Random::InitState(seed);
    std::vector<Vantor::Utils::RandomUser> listed{{"de", "Cid"}};
    // The loop ends on the empty optional, which comes once each distinct name is listed. With Cid
    // listed from the start, it adds Ann and Bob in some order and stops; the second "Ann" adds no
    // rival.
    while (const std::optional<Vantor::Utils::RandomUser> rival = asset.RandomUnlistedUser(listed)) {
      for (const Vantor::Utils::RandomUser& earlier : listed) EXPECT_NE(rival->Username, earlier.Username);
      listed.push_back(*rival);
    }
    std::vector<std::string> names;
    for (const Vantor::Utils::RandomUser& user : listed) names.push_back(user.Username);
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  }
}

class RandomUserGeneratorTest : public ::testing::Test {
 protected:
  // The generator's list of rivals and its no-repeat source are static and outlive a scene. They
  // are cleared before and after each test, so that no test sees another's rivals.
  RandomUserGeneratorTest() { RandomUserGenerator::ResetClassState(); }
  ~RandomUserGeneratorTest() override { RandomUserGenerator::ResetClassState(); }

  // An asset whose every name is different, so each rival can be told apart.
  std::shared_ptr<RandomUserSO> Asset() {
    auto asset = std::make_shared<RandomUserSO>();
    asset->FlagsSprite = {"de", "fr", "jp"};
    for (int i = 0; i < 1000; ++i) asset->Usernames.push_back("Rival" + std::to_string(i));
    return asset;
  }

  // Runs one generator with its own root and a new asset, and returns the names on its bars in
  // child order. Only the static lists carry over between calls. No frame is run: the bars must be
  // there as soon as the component has been added.
  std::vector<std::string> Generate(int count) {
    Engine::GameObject* root = scene.CreateGameObject("Bars");
    RandomUserGenerator::SceneValues values;
    values.randomUserSO = Asset();
    values.usersCount = count;
    values.root = &root->GetTransform();
    // The image and the label sit on the bar object itself, which lets the loop below read the
    // name straight from each child of the root.
    values.roPrefab = Engine::Prefab<Vantor::UI::UserBar>([](Engine::Scene& s) {
      Engine::GameObject* bar = s.CreateGameObject("Bar");
      Vantor::UI::UserBar::SceneValues parts;
      parts._flagSprite = bar->AddComponent<Engine::UI::Image>();
      parts._username = bar->AddComponent<Engine::UI::Label>();
      return bar->AddComponent<Vantor::UI::UserBar>(parts);
    });
    scene.CreateGameObject("Generator")->AddComponent<RandomUserGenerator>(std::move(values));
    std::vector<std::string> names;
    for (const Engine::Transform* bar : root->GetTransform().Children()) {
      names.push_back(bar->GetGameObject().GetComponent<Engine::UI::Label>()->Text());
      EXPECT_EQ(bar->LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    }
    return names;
  }

  // Members are destroyed in reverse order, so the scene goes before the store, haptics and audio
  // it was built with. Keep them declared above it.
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  Engine::LogCapture log;
};

TEST_F(RandomUserGeneratorTest, TenRivalsGiveTenBarsAndLinesEachRivalOnce) {
  const std::vector<std::string> bars = Generate(10);
  ASSERT_EQ(bars.size(), 10u);
  std::vector<std::string> drawn;
  for (const auto& user : RandomUserGenerator::randomUsers) drawn.push_back(user.Username);
  EXPECT_EQ(Sorted(bars), Sorted(drawn));
  ASSERT_EQ(log.Messages().size(), 10u);
  // The lines must come in the order of the bars. Only the start of each is compared, because the
  // flag after it is drawn at random.
  for (std::size_t i = 0; i < bars.size(); ++i)
    EXPECT_EQ(log.Messages()[i].rfind("Name: " + bars[i] + " || Sprite: ", 0), 0u);
}

TEST_F(RandomUserGeneratorTest, NoRivalsGiveNothingAndALaterGeneratorDrawsFromAllOfThem) {
  EXPECT_TRUE(Generate(0).empty());
  EXPECT_TRUE(log.Messages().empty());
  const std::vector<std::string> first = Generate(10);
  // The new asset holds the same 1000 names, and the first ten rivals are still listed. This call
  // adds ten more, then picks its bars from all twenty, so they may repeat rivals the first
  // generator showed.
  const std::vector<std::string> second = Generate(10);
  ASSERT_EQ(RandomUserGenerator::randomUsers.size(), 20u);
  std::vector<std::string> all;
  for (const auto& user : RandomUserGenerator::randomUsers) all.push_back(user.Username);
  // The second's bars are ten different rivals of the twenty.
  EXPECT_EQ(std::set<std::string>(second.begin(), second.end()).size(), 10u);
  for (const std::string& name : second) EXPECT_NE(std::find(all.begin(), all.end(), name), all.end());
  // Its no-repeat source restarted over all twenty: ten handed out, ten still to come.
  EXPECT_EQ(RandomUserGenerator::randomNoRepeate.count, 20);
  EXPECT_EQ(RandomUserGenerator::randomNoRepeate.available.size(), 10u);
  EXPECT_EQ(first.size(), 10u);
}

// The menu's rivals as the scene builds them from a names text: over many starts, no name is
// listed twice, a name on two lines of the text (with either line end) included.
TEST(MenuRivals, OverManyStartsEachNameIsListedOnce) {
  struct Case {
    const char* what;
    const char* text;
    std::size_t listed;
  };
  // Here "Ann" and "Ann\r" count as one name, though loading the asset alone keeps them apart. The
  // second text gives exactly two rivals, Ann and Bob, so the empty piece after its last line feed
  // is not listed either.
  const Case cases[] = {
      {"more names than rivals", "Ann\nBob\nCid\nDee\nEve\nAnn\r\nBob\n", SceneValues::kRivalsOnMenu},
      {"fewer names than rivals", "Ann\nAnn\r\nBob\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
      SCOPED_TRACE(seed);
      // Each seed stands for a fresh start. Without the reset, the rivals of the previous round
      // would still be listed and their names could not be drawn again.
      RandomUserGenerator::ResetClassState();
      Engine::Random::InitState(seed);
      Engine::MemoryStore store;
      Engine::RecordingHaptics haptics;
      Engine::RecordingAudio audio;
      Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
      Engine::GameObject* menu = scene.CreateGameObject("Menu");
      menu->AddComponent<Engine::UI::RectTransform>();
      BuildRivalBars(scene, menu->GetTransform(), std::string(c.text));
      std::vector<std::string> names;
      // Searches the whole scene for labels on objects called "Name", so it depends on what
      // BuildRivalBars calls them.
      for (const auto& object : scene.Objects()) {
        if (object->Name() != "Name") continue;
        if (const auto* label = object->GetComponent<Engine::UI::Label>()) names.push_back(label->Text());
      }
      // With too few names the list gets shorter; it is not filled up with repeats.
      ASSERT_EQ(names.size(), c.listed);
      // A set drops duplicates, so equal sizes mean that no name came twice.
      EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
          << testing::PrintToString(names);
    }
  }
  // There is no fixture here to clear the static lists for the tests that follow.
  RandomUserGenerator::ResetClassState();
}

// With one flag and one name the draw has a single outcome, so the whole line can be compared. The
// bar is given neither an image nor a label, and the line must be written all the same.
TEST(UserBarLogLine, NamesTheRivalAndItsFlag) {
  RandomUserGenerator::ResetClassState();
  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  Engine::Scene scene(Engine::SceneServices{store, haptics, audio});
  auto asset = std::make_shared<RandomUserSO>();
  asset->FlagsSprite = {"de"};
  asset->Usernames = {"Bob"};
  RandomUserGenerator::SceneValues values;
  values.randomUserSO = asset;
  values.usersCount = 1;
  values.root = &scene.CreateGameObject("Bars")->GetTransform();
  values.roPrefab = Engine::Prefab<Vantor::UI::UserBar>([](Engine::Scene& s) {
    return s.CreateGameObject("Bar")->AddComponent<Vantor::UI::UserBar>(Vantor::UI::UserBar::SceneValues{});
  });
  // The capture has to exist before the generator is added, because the line is written during
  // that call.
  Engine::LogCapture log;
  scene.CreateGameObject("Generator")->AddComponent<RandomUserGenerator>(std::move(values));
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Name: Bob || Sprite: de"}));
  RandomUserGenerator::ResetClassState();
}

}  // namespace
