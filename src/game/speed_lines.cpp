#include "game/speed_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/player_controller.h"
#include "presentation/settings_screen.h"

namespace {

// Below this the streaks are not seen, and are switched off.
constexpr float kUnseen = 0.01f;

}  // namespace

void SpeedLines::Awake() {
  for (Engine::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    streaks_.push_back({renderer, renderer->GetTransform().LocalPosition()});
  }
}

void SpeedLines::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  for (const Streak& streak : streaks_) {
    if (streak.renderer) streak.renderer->GetGameObject().SetActive(shown);
  }
}

void SpeedLines::Update() {
  const float deltaTime = Engine::Time::DeltaTime();
  const PlayerController* driven = character.Get();
  const float speed = driven != nullptr && driven->IsHeldDown() ? driven->DrivenSpeed() : 0.0f;
  const float wanted = SettingsScreen::ReducedMotion ? 0.0f : std::min(1.0f, speed / fullSpeed);
  const float blend = 1.0f - std::exp(-fadeRate * deltaTime);
  strength_ += (wanted - strength_) * blend;
  if (wanted == 0.0f && strength_ < kUnseen) strength_ = 0.0f;
  // The streaks move at an eased speed: the frame a block holds the character up, before it
  // breaks, would otherwise stop and shorten them eleven times a second.
  shownSpeed_ += (speed - shownSpeed_) * blend;
  Show(strength_ > 0.0f);
  if (!shown_) return;
  travelled_ = std::fmod(travelled_ + shownSpeed_ * rush * deltaTime, stretch);
  const float halfLength = shortest + lengthPerSpeed * shownSpeed_;
  for (const Streak& streak : streaks_) {
    Engine::MeshRenderer* renderer = streak.renderer.Get();
    if (renderer == nullptr || !renderer->material) continue;
    // Up through the stretch and round again from its bottom, faint at both ends.
    const float along = std::fmod(streak.place.y + travelled_, stretch) / stretch;
    renderer->GetTransform().SetLocalPosition({streak.place.x, lowest + along * stretch, streak.place.z});
    renderer->size = {halfWidth, halfLength, halfWidth};
    Engine::Color colour = renderer->material->GetMainColor();
    colour.a = brightest * strength_ * std::sin(along * 3.14159265f);
    renderer->material->SetMainColor(colour);
  }
}
