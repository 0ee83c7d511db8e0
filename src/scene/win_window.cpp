/*
 * Builds the win window's object tree once, hidden, and hands its live pieces to the WinScreen
 * component that runs it. The header, the total counter, the reward panel and the claim button are
 * made under one root, with confetti and a coin burst beside them. The burst links two of these
 * pieces: it needs the reward's coin, the total's coin and the tween on the total, so all three
 * are built before it.
 */
#include <string>

#include "engine/particle_system.h"
#include "engine/tween_animation.h"
#include "engine/ui/canvas_group.h"
#include "scene/coin_flight.h"
#include "scene/interface_layout.h"
#include "scene/interface_parts.h"
#include "scene/result_window_parts.h"
#include "ui/money_value.h"
#include "ui/win_screen.h"

namespace {

using namespace InterfaceParts;
using namespace ResultWindowParts;

// A warm, light peach over the play, so that a win reads as sunshine and not as dusk: the sky's
// clouds fade into it instead of greying behind the header.
constexpr Engine::Color kWarmBackdrop{1.0f, 0.87f, 0.62f, 0.97f};
constexpr Engine::Color32 kHeaderInk{51, 41, 77, 255};
constexpr Engine::Color32 kCheer{184, 13, 77, 255};
// On the peach the counter's pill is dark, so its white figure stays clear.
constexpr Engine::Color kCounterPill{0.2f, 0.16f, 0.3f, 0.85f};

// Paper bits in three colours, flung up from the top of the screen.
Engine::ParticleSystem* AddConfetti(Engine::Scene& scene, Engine::Transform& parent) {
  Engine::GameObject* root = Create(scene, parent, "Confetti");
  Place(*root, {0.5f, 1.0f}, {0.0f, -420.0f}, {10.0f, 10.0f});
  const Engine::Color colours[] = {
      {1.0f, 0.33f, 0.55f, 1.0f}, {1.0f, 0.84f, 0.16f, 1.0f}, {0.23f, 0.6f, 1.0f, 1.0f}, {0.2f, 0.82f, 0.5f, 1.0f}};
  Engine::ParticleSystem* first = nullptr;
  // The first colour's system sits on the root itself and the others on children of it, so the
  // single pointer returned leads to the whole set.
  for (const Engine::Color& colour : colours) {
    Engine::GameObject* object = first == nullptr ? root : Create(scene, root->GetTransform(), "Confetti Colour");
    auto* confetti = object->AddComponent<Engine::ParticleSystem>();
    confetti->burstCount = 30;
    confetti->lifetime = 2.6f;
    confetti->speed = 760.0f;
    confetti->speedJitter = 0.5f;
    confetti->gravity = 900.0f;
    confetti->size = 22.0f;
    confetti->sizeEndScale = 0.8f;
    confetti->startColor = colour;
    if (first == nullptr) first = confetti;
  }
  return first;
}

}  // namespace

// The caller gets the window as its base type; the concrete WinScreen stays owned by the root
// object.
Vantor::UI::CanvasGroupWindow* BuildWinWindow(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::GameObject* root = HiddenWindowObject(scene, canvas, "Win Window", kWarmBackdrop);
  Engine::Transform& at = root->GetTransform();
  Vantor::UI::WinScreen::Parts parts;
  parts.header = MakeHeader(scene, at, "COMPLETE!", kHeaderInk, kCheer, kCheer);

  // The coins fly to the total, whose figure pops as each one lands.
  MoneyValue* totalValue =
      AddMoneyCounter(scene, at, "Total Money", "TOTAL", {kTopRowInset, kTopRowY}, kCounterSize, false);
  Engine::GameObject* total = &totalValue->GetGameObject();
  total->GetComponent<Engine::UI::Image>()->color = kCounterPill;
  // Takes the counter's first child as its coin, so this depends on the order in which
  // AddMoneyCounter adds children.
  Engine::Transform& totalCoin = *total->GetTransform().GetChild(0);
  Engine::TweenAnimation::SceneValues pop;
  pop.target = Engine::TweenAnimationTarget::LocalScale;
  // The figure jumps to 1.3 times its size and settles at 1; OutBack carries it slightly below 1
  // before it comes to rest.
  pop.from = Engine::Vector3{1.3f, 1.3f, 1.0f};
  pop.to = {1.0f, 1.0f, 1.0f};
  pop.duration = 0.25f;
  pop.easing = Engine::Easing::OutBack;
  auto* popTween = total->AddComponent<Engine::TweenAnimation>(pop);

  Engine::GameObject* panel = Create(scene, at, "Reward Panel");
  Place(*panel, {0.5f, 0.5f}, {0.0f, 40.0f}, {460.0f, 200.0f});
  // Must follow Place, which would otherwise put the panel back at height 40: it starts lower, at
  // -140, and transparent.
  panel->GetTransform().SetLocalPosition({0.0f, -140.0f, 0.0f});
  auto* panelGroup = panel->AddComponent<Engine::UI::CanvasGroup>();
  panelGroup->SetAlpha(0.0f);
  AddImage(*panel, "Panel", Engine::Color::White());
  Engine::GameObject* rewardCoin = Create(scene, panel->GetTransform(), "Coin");
  Place(*rewardCoin, {0.0f, 0.5f}, {90.0f, 0.0f}, {110.0f, 110.0f});
  AddImage(*rewardCoin, "Coin", Engine::Color::White());
  Engine::UI::Label* rewardLabel = AddLabel(scene, panel->GetTransform(), "Reward", "0", 100.0f, kInk);
  rewardLabel->dropShadow = false;
  // Keeps the figure clear of the coin: in the 460-wide panel the label is 460 - 180 = 280 wide
  // and centred at 230 + 60 = 290, so it spans 150 to 430, while the coin ends at 90 + 55 = 145.
  rewardLabel->GetGameObject().GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {60.0f, 0.0f};
  rewardLabel->GetGameObject().GetComponent<Engine::UI::RectTransform>()->sizeDelta = {-180.0f, -20.0f};

  Vantor::UI::Reward::SceneValues rewardValues;
  rewardValues.confetti = AddConfetti(scene, at);
  rewardValues.fxuiGenerator = AddCoinBurst(scene, rewardCoin->GetTransform(), totalCoin, *popTween);
  rewardValues.ease = Engine::Easing::OutBack;
  rewardValues.baseDuration = 0.45f;
  rewardValues.delay = 0.15f;
  parts.reward = Vantor::UI::Reward(&panel->GetTransform(), panelGroup, rewardLabel, rewardValues);

  parts.claimButton = AddClaimButton(scene, at, kGreen, "CLAIM");
  // The parts are moved into the screen here, so each one has to be filled in before this line.
  return root->AddComponent<Vantor::UI::WinScreen>(ResultFade(), std::move(parts));
}
