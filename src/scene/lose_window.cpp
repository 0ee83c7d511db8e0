/*
 * Assembles the window for a failed level: a root that starts hidden, with the header, skull, coin
 * figure and button as its children. The pieces the screen works with are gathered in a Parts
 * value and handed to the LoseScreen on the root.
 */
#include "scene/interface_layout.h"
#include "scene/interface_parts.h"
#include "scene/result_window_parts.h"
#include "ui/lose_screen.h"

using namespace InterfaceParts;
using namespace ResultWindowParts;

Vantor::UI::CanvasGroupWindow* BuildLoseWindow(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::GameObject* root = HiddenWindowObject(scene, canvas, "Lose Window", kBackdrop);
  Engine::Transform& at = root->GetTransform();
  Vantor::UI::LoseScreen::Parts parts;
  constexpr Engine::Color32 kLightPink{255, 120, 150, 255};
  parts.header = MakeHeader(scene, at, "FAILED", {255, 255, 255, 255}, kLightPink, kLightPink);
  // The backdrop lets the game show through.
  Outline(*parts.header.levelLabel);
  Outline(*parts.header.actionLabel);
  Engine::GameObject* skull = Create(scene, at, "Skull");
  Place(*skull, {0.5f, 0.5f}, {0.0f, 40.0f}, {260.0f, 260.0f});
  // Alpha 0 keeps the skull unseen at first, even once the window itself is opaque.
  parts.skullImage = AddImage(*skull, "Skull", {1.0f, 1.0f, 1.0f, 0.0f});
  // What the loss pays: the coins picked up on the way, credited by TRY AGAIN.
  parts.coinsLabel = AddCoinsPill(scene, at, "Level Coins", {0.0f, -170.0f}, {300.0f, 96.0f});
  parts.claimButton = AddClaimButton(scene, at, kAccent, "TRY AGAIN");
  // Comes last because it moves `parts` away.
  return root->AddComponent<Vantor::UI::LoseScreen>(ResultFade(), std::move(parts));
}
