/*
 * Builds the burst from three pieces: a template that makes one flying coin, a pool large enough
 * for a whole burst, and a generator placed under the starting object that sends the coins to the
 * target. A coin carries its own flight animation, and the FXUIObject the template returns points
 * to it.
 */
#include "scene/coin_flight.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scene/interface_parts.h"
#include "ui/fx/fx_ui_animation_distance_and_offset.h"
#include "ui/fx/fx_ui_object.h"

namespace {

using namespace Vantor::UI::FX;

// A burst of four to six coins; the pool holds the largest burst, so no burst ever runs short.
constexpr int kFewestCoins = 4;
constexpr int kMostCoins = 6;

Engine::Prefab<FXUIObject> MakeFlyingCoinTemplate() {
  return Engine::Prefab<FXUIObject>([](Engine::Scene& scene) {
    Engine::GameObject* coin = scene.CreateGameObject("Flying Coin");
    auto* rect = coin->AddComponent<Engine::UI::RectTransform>();
    rect->sizeDelta = {64.0f, 64.0f};
    InterfaceParts::AddImage(*coin, "Coin", Engine::Color::White());
    FXUIAnimation::SceneValues flight;
    flight.duration = 0.7f;
    flight.animationStartDelay = 0.05f;
    // A key reads as time, value, slope in, slope out. The distance runs from 0 to 1, and both
    // offsets are 0 at time 0 and at time 1, so they bend the path but the coin still ends on the
    // target.
    FXUIAnimationDistanceAndOffset::SceneValues curves;
    // Slow away from the panel, fast into the counter.
    curves.distanceLerp = Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.2f}, {1.0f, 1.0f, 2.2f, 0.0f}});
    // A lift that swells mid-flight and is gone on arrival, and a small swerve to the side.
    curves.offsetOverLifeTimeY = Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 600.0f}, {1.0f, 0.0f, -200.0f, 0.0f}});
    curves.offsetOverLifeTimeX = Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 250.0f}, {1.0f, 0.0f, -250.0f, 0.0f}});
    auto* animation = coin->AddComponent<FXUIAnimationDistanceAndOffset>(flight, curves);
    FXUIObject::SceneValues values;
    values.m_animation = animation;
    values.randomOffsetOnStart = true;
    values.offsetMin = 8.0f;
    values.offsetMax = 36.0f;
    return coin->AddComponent<FXUIObject>(values);
  });
}

}  // namespace

Engine::Ref<ExampleFXUIGenerator> AddCoinBurst(Engine::Scene& scene, Engine::Transform& from, Engine::Transform& target,
                                               Engine::TweenAnimation& pop) {
  Engine::GameObject* object = scene.CreateGameObject("Coin Burst", &from);
  auto* rect = object->AddComponent<Engine::UI::RectTransform>();
  // No size of its own: the object only marks the point the coins leave from.
  rect->sizeDelta = {0.0f, 0.0f};
  ExampleFXUIGenerator::FXGenerator::SceneValues pool;
  pool.prefab = MakeFlyingCoinTemplate();
  pool.poolCount = kMostCoins;
  FXUIGenerator::SceneValues burst;
  burst.transformTarget = Engine::Ref<Engine::Transform>(&target);
  burst.packCountMin = kFewestCoins;
  burst.packCountMax = kMostCoins;
  // Six coins start over 5 * 0.08 = 0.4 s, less than one flight of 0.7 s, so the whole burst is in
  // the air together for a moment.
  burst.timeBetweenParts = 0.08f;
  auto* generator = object->AddComponent<ExampleFXUIGenerator>(pool, burst, ExampleFXUIGenerator::SceneValues{true});
  generator->tweenAnimation = &pop;
  return generator;
}
