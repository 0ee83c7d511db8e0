#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui/canvas_group_window.h"
#include "ui/header.h"

// What the win and lose windows share: their fade, their backdrop, their header, their claim
// button.
namespace ResultWindowParts {

// Result windows wait a moment before they fade in, so that the landing or the fall is seen.
Vantor::UI::CanvasGroupWindow::SceneValues ResultFade();
// A window object covering the canvas over its backdrop, starting hidden.
Engine::GameObject* HiddenWindowObject(Engine::Scene& scene, Engine::Transform& canvas, const std::string& name,
                                       Engine::Color backdrop);
// The level label slides in from the left, the action label from the right; the level's number
// shows in its own colour.
Vantor::UI::Header MakeHeader(Engine::Scene& scene, Engine::Transform& parent, const std::string& action,
                              Engine::Color32 levelColour, Engine::Color32 actionColour,
                              Engine::Color32 levelNumberColour);
// A white pill with a coin and a figure: the coins a result pays. Returns the figure's label.
Engine::UI::Label* AddCoinsPill(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                                Engine::UI::Vector2 position, Engine::UI::Vector2 size);
// The big claim button near the bottom, at scale zero until the window scales it in.
Engine::UI::Button* AddClaimButton(Engine::Scene& scene, Engine::Transform& parent, Engine::Color colour,
                                   const std::string& text);

}  // namespace ResultWindowParts
