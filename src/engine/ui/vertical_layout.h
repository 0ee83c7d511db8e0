#pragma once

#include "engine/component.h"

namespace Engine::UI {

// Stacks the active children that have a RectTransform from the top of this element down, each
// as wide as it and `childHeight` tall, `spacing` apart; children added later go below.
class VerticalLayout : public Component {
 public:
  float childHeight = 48.0f;
  float spacing = 8.0f;

  void LateUpdate() override;
  // Places the children now.
  void Arrange();
};

}  // namespace Engine::UI
