#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/ui/vertical_layout.h"
#include "scene/interface_layout.h"
#include "scene/interface_parts.h"
#include "scene/scene_values.h"
#include "utils/random_user_generator.h"

namespace {

using namespace InterfaceParts;

constexpr float kBarHeight = 56.0f;
// The panel by the left edge, below the menu's level: as wide on a portrait window as the room
// beside the tower allows, wider with the room a wider window has to spare.
constexpr float kPanelTop = -430.0f;
constexpr float kPortraitWidth = 270.0f;
constexpr float kWidest = 420.0f;
// A name of the rivals' text: sixteen letters of two bytes each at most.
constexpr std::size_t kNameBytesAtMost = 32;

bool IsName(const std::string& line) {
  return line.size() <= kNameBytesAtMost && std::none_of(line.begin(), line.end(), [](char c) {
           const auto byte = static_cast<unsigned char>(c);
           return byte < 0x20 || byte == 0x7f;
         });
}

Engine::Prefab<Vantor::UI::UserBar> MakeUserBarTemplate() {
  return Engine::Prefab<Vantor::UI::UserBar>([](Engine::Scene& scene) {
    Engine::GameObject* bar = scene.CreateGameObject("Rival");
    bar->AddComponent<Engine::UI::RectTransform>();
    AddImage(*bar, "Pill", kShade);
    Engine::GameObject* flag = Create(scene, bar->GetTransform(), "Flag");
    Place(*flag, {0.0f, 0.5f}, {38.0f, 0.0f}, {48.0f, 32.0f});
    Vantor::UI::UserBar::SceneValues values;
    values._flagSprite = AddImage(*flag, "", Engine::Color::White());
    Engine::UI::Label* name = AddLabel(scene, bar->GetTransform(), "Name", "", kLeastTextSize);
    name->alignment = Engine::UI::TextAlignment::Left;
    name->overflow = Engine::UI::TextOverflow::Ellipsis;
    auto* rect = name->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    // Between the flag and the online dot: a name wider than that is cut short.
    rect->anchoredPosition = {20.0f, 0.0f};
    rect->sizeDelta = {-100.0f, 0.0f};
    values._username = name;
    Engine::GameObject* online = Create(scene, bar->GetTransform(), "Online");
    Place(*online, {1.0f, 0.5f}, {-20.0f, 0.0f}, {14.0f, 14.0f});
    AddImage(*online, "Circle", kGreen);
    return bar->AddComponent<Vantor::UI::UserBar>(values);
  });
}

}  // namespace

void BuildRivalBars(Engine::Scene& scene, Engine::Transform& menu, const std::optional<std::string>& usernames) {
  if (!usernames) return;
  auto asset = std::make_shared<RandomUserSO>();
  asset->UsernamesAsset = *usernames;
  asset->FlagsSprite.assign(SceneValues::kFlagCodes.begin(), SceneValues::kFlagCodes.end());
  // What the asset's authoring step leaves: the names of the text, shuffled with the flags.
  asset->LoadUsernamesAndShuffleLists();
  // Line ends of either kind are not part of a name, and an empty line is no name.
  for (std::string& name : asset->Usernames) {
    if (!name.empty() && name.back() == '\r') name.pop_back();
  }
  std::erase_if(asset->Usernames, [](const std::string& name) { return name.empty(); });
  // Nor is a line too long for a bar or holding control characters: the text is damaged there.
  const std::size_t notNames = std::erase_if(asset->Usernames, [](const std::string& name) { return !IsName(name); });
  const std::string notNamesText =
      fmt::format("lines longer than {} bytes or with control characters: {}", kNameBytesAtMost, notNames);
  if (asset->Usernames.empty()) {
    Engine::Log::Warning(fmt::format("The rivals' names text holds no names{}; the menu shows no rivals",
                                     notNames == 0 ? "" : " (" + notNamesText + ")"));
    return;
  }
  if (notNames != 0) {
    Engine::Log::Warning(fmt::format("The rivals' names text is damaged ({}); the menu leaves them out", notNamesText));
  }

  Engine::GameObject* panel = Create(scene, menu, "Rivals");
  auto* panelRect = Place(*panel, {0.0f, 1.0f}, {20.0f, kPanelTop}, {kPortraitWidth - 360.0f, 300.0f});
  panelRect->anchorMax = {0.5f, 1.0f};
  panelRect->pivot = {0.0f, 1.0f};
  panelRect->maxWidth = kWidest;
  Engine::UI::Label* title = AddLabel(scene, panel->GetTransform(), "Title", "PLAYING NOW", kLeastTextSize);
  Outline(*title);
  auto* titleRect = title->GetGameObject().GetComponent<Engine::UI::RectTransform>();
  titleRect->anchorMin = {0.0f, 1.0f};
  titleRect->anchoredPosition = {0.0f, 24.0f};
  titleRect->sizeDelta = {0.0f, 40.0f};
  Engine::GameObject* list = Create(scene, panel->GetTransform(), "Rival List");
  Stretch(*list);
  auto* layout = list->AddComponent<Engine::UI::VerticalLayout>();
  layout->childHeight = kBarHeight;
  layout->spacing = 8.0f;
  Vantor::Utils::RandomUserGenerator::SceneValues values;
  values.randomUserSO = asset;
  values.usersCount = SceneValues::kRivalsOnMenu;
  values.root = &list->GetTransform();
  values.roPrefab = MakeUserBarTemplate();
  list->AddComponent<Vantor::Utils::RandomUserGenerator>(std::move(values));
}
