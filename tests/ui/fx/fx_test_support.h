/*
 * Gives the particle tests a scene of their own and coin templates to launch in it. A CoinSetup is
 * moved into the factory held by a prefab; instantiating that prefab builds the object, adds the
 * flight its kind selects and hands the flight to the FXUIObject. Tests then advance time by hand
 * and read positions in canvas space. Random numbers and class-wide game state outlive a scene, so
 * the fixture resets them before each test body.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "engine/animation_curve.h"
#include "engine/audio_output.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/math_types.h"
#include "engine/memory_store.h"
#include "engine/prefab.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/canvas_position.h"
#include "game/static_manager.h"
#include "presentation/settings_screen.h"
#include "ui/fx/fx_ui_animation.h"
#include "ui/fx/fx_ui_animation_distance.h"
#include "ui/fx/fx_ui_animation_distance_and_offset.h"
#include "ui/fx/fx_ui_animation_offset.h"
#include "ui/fx/fx_ui_object.h"

namespace Engine {

// This sits in the namespace of Vector3 because googletest finds PrintTo by argument-dependent
// lookup.
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

}  // namespace Engine

namespace FxTest {

using Vantor::UI::FX::FXUIAnimation;
using Vantor::UI::FX::FXUIObject;

// A power of two, so that sums of frames are exact and a flight's steps land on whole fractions.
inline constexpr float kFrame = 1.0f / 8.0f;

// The tolerance limits the straight-line distance, not each axis, and a distance exactly equal to
// it still passes.
inline ::testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
  if (Engine::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not near "
                                       << ::testing::PrintToString(expected);
}

enum class FlightKind { Distance, Offset, DistanceAndOffset };

// A coin template: one object with its flight and its FXUIObject.
struct CoinSetup {
  FlightKind kind = FlightKind::Distance;
  FXUIAnimation::SceneValues timing{};
  Engine::AnimationCurve distanceLerp = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Engine::AnimationCurve offsetX;
  Engine::AnimationCurve offsetY;
  bool randomOffsetOnStart = false;
  float offsetMin = 0.05f;
  float offsetMax = 0.1f;
  Engine::Placement placement{};
};

// The offset flights take the y curve before the x curve, so swapping the two would compile and
// bend the path the wrong way.
inline FXUIAnimation* AddFlight(Engine::GameObject& coin, const CoinSetup& setup) {
  using namespace Vantor::UI::FX;
  switch (setup.kind) {
    case FlightKind::Distance:
      return coin.AddComponent<FXUIAnimationDistance>(setup.timing,
                                                      FXUIAnimationDistance::SceneValues{setup.distanceLerp});
    case FlightKind::Offset:
      return coin.AddComponent<FXUIAnimationOffset>(setup.timing,
                                                    FXUIAnimationOffset::SceneValues{setup.offsetY, setup.offsetX});
    case FlightKind::DistanceAndOffset:
      return coin.AddComponent<FXUIAnimationDistanceAndOffset>(
          setup.timing, FXUIAnimationDistanceAndOffset::SceneValues{setup.offsetY, setup.offsetX, setup.distanceLerp});
  }
  return nullptr;
}

inline Engine::Prefab<FXUIObject> CoinTemplate(CoinSetup setup = {}) {
  // Copied out first because setup is moved into the lambda below, and the order in which the
  // arguments are evaluated isn't fixed.
  const Engine::Placement placement = setup.placement;
  return Engine::Prefab<FXUIObject>(
      [setup = std::move(setup)](Engine::Scene& scene) {
        Engine::GameObject* coin = scene.CreateGameObject("Coin");
        // The flight has to exist before the FXUIObject, which receives its pointer.
        FXUIAnimation* flight = AddFlight(*coin, setup);
        return coin->AddComponent<FXUIObject>(
            FXUIObject::SceneValues{flight, setup.randomOffsetOnStart, setup.offsetMin, setup.offsetMax});
      },
      placement);
}

// A scene of its own for every test, with a canvas root at the origin, recorded haptics and the
// game's class-wide state fresh.
class FxSceneTest : public ::testing::Test {
 protected:
  // Members are initialized before this body runs, so the scene and canvas already exist when the
  // seed and class state are set.
  FxSceneTest() {
    Engine::Random::InitState(7);
    StaticManager::ResetClassState();
    SettingsScreen::ResetClassState();
  }

  // Without a parent the object hangs under the canvas root, so its local position is also its
  // canvas position.
  Engine::GameObject* Create(const std::string& name, Engine::Vector3 localPosition = {},
                             Engine::Transform* parent = nullptr) {
    Engine::GameObject* object = scene.CreateGameObject(name, parent != nullptr ? parent : &canvas->GetTransform());
    object->GetTransform().SetLocalPosition(localPosition);
    return object;
  }

  void RunFrames(int count, float frameTime = kFrame) {
    for (int i = 0; i < count; ++i) scene.Frame(frameTime);
  }

  static Engine::Vector3 CanvasPositionOf(const Engine::Component& component) {
    return Engine::UI::CanvasPosition(component.GetTransform());
  }

  Engine::MemoryStore store;
  Engine::RecordingHaptics haptics;
  Engine::RecordingAudio audio;
  // Member order matters: the services come before the scene built from them, and the canvas comes
  // after the scene that creates it.
  Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};
  Engine::GameObject* canvas = scene.CreateGameObject("Canvas");
};

}  // namespace FxTest
