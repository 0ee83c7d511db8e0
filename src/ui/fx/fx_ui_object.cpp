#include "ui/fx/fx_ui_object.h"

#include <utility>

#include "engine/random.h"
#include "engine/ui/canvas_position.h"
#include "ui/fx/math.h"

namespace Vantor::UI::FX {

void FXUIObject::Go(Engine::Vector3 startPosition, Engine::Ref<Engine::Transform> targetPoint) {
  if (randomOffsetOnStart) {
    // The draws keep this order so that a seed gives the same offsets.
    const float a = Engine::Random::Range(offsetMin, offsetMax);
    const int sx = Math::RandomSign();
    const float b = Engine::Random::Range(offsetMin, offsetMax);
    const int sy = Math::RandomSign();
    startPosition.x += a * static_cast<float>(sx);
    startPosition.y += b * static_cast<float>(sy);
  }
  Engine::UI::SetCanvasPosition(GetTransform(), startPosition);
  m_animation->Play(startPosition, std::move(targetPoint));
}

}  // namespace Vantor::UI::FX
