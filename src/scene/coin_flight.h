#pragma once

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween_animation.h"
#include "ui/fx/example_fx_ui_generator.h"

// The win window's coin burst: coins leave `from`, curve up and away, and land on `target`,
// where `pop` runs again at each arrival.
Engine::Ref<Vantor::UI::FX::ExampleFXUIGenerator> AddCoinBurst(Engine::Scene& scene, Engine::Transform& from,
                                                               Engine::Transform& target, Engine::TweenAnimation& pop);
