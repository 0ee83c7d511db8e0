// A pad's buttons, triggers and stick as the keys they stand for, from either kind of front end:
// one that hears changes and one that samples the same state every frame.
#include "engine/gamepads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_test_support.h"
#include "engine/front_end.h"

namespace {

using Engine::KeyCode;
using Engine::PadAxis;
using Engine::PadButton;

// Pad changes go through the front end, whose next frame raises them as key events of the scene's
// input; the handlers set up here write those down as text. A test therefore alternates between
// feeding the pad and calling Raised.
class GamepadsTest : public EngineTest::SceneTest {
 protected:
  void SetUp() override {
    input.OnKeyDown.Subscribe(&seen, [this](KeyCode key) { seen.push_back("down " + Name(key)); });
    input.OnKeyUp.Subscribe(&input, [this](KeyCode key) { seen.push_back("up " + Name(key)); });
  }

  static std::string Name(KeyCode key) {
    switch (key) {
      case KeyCode::Space:
        return "Space";
      case KeyCode::Enter:
        return "Enter";
      case KeyCode::Escape:
        return "Escape";
      case KeyCode::Back:
        return "Back";
      case KeyCode::Up:
        return "Up";
      case KeyCode::Down:
        return "Down";
      case KeyCode::Left:
        return "Left";
      case KeyCode::Right:
        return "Right";
      // A key that no test expects still leaves an entry, so it fails the comparison instead of
      // going unnoticed.
      default:
        return "other";
    }
  }

  // What the front end's next frame raises.
  std::vector<std::string> Raised() {
    seen.clear();
    // One whole fixed frame, since input waits for a fixed frame and a shorter display frame may
    // run none.
    host.Frame(Engine::Scene::kFixedFrameTime);
    return seen;
  }

  Engine::FrontEnd host{scene};
  Engine::Input& input = scene.GetInput();
  Engine::Gamepads pads;
  std::vector<std::string> seen;
};

TEST_F(GamepadsTest, EachButtonIsItsKeyAndAStateSampledAgainRaisesNothing) {
  const std::vector<std::pair<PadButton, std::string>> buttons{
      {PadButton::South, "Enter"}, {PadButton::East, "Back"}, {PadButton::Start, "Escape"}, {PadButton::Up, "Up"},
      {PadButton::Down, "Down"},   {PadButton::Left, "Left"}, {PadButton::Right, "Right"}};
  for (const auto& [button, key] : buttons) {
    pads.Button(host, 0, button, true);
    // The repeated call stands for a front end that samples: the state is the same, so one "down"
    // is expected and not two.
    pads.Button(host, 0, button, true);
    EXPECT_EQ(Raised(), std::vector<std::string>{"down " + key});
    pads.Button(host, 0, button, false);
    pads.Button(host, 0, button, false);
    EXPECT_EQ(Raised(), std::vector<std::string>{"up " + key});
  }
}

TEST_F(GamepadsTest, TriggersAndTheStickPressPastHalfWayAndLetGoNearRest) {
  struct Step {
    PadAxis axis;
    float value;
    std::vector<std::string> raised;
  };
  // The rows run in order on one pad and build on each other. A trigger at 0.4 raises nothing on
  // the way up or on the way down from 0.6, so what it means depends on whether the key is already
  // held. The stick's jump from -0.9 to 0.9 must release Up before it presses Down, both in one
  // frame.
  const std::vector<Step> steps{
      {PadAxis::RightTrigger, 0.4f, {}},
      {PadAxis::RightTrigger, 0.6f, {"down Space"}},
      {PadAxis::RightTrigger, 0.4f, {}},  // still held: no chatter about the middle
      {PadAxis::RightTrigger, 0.2f, {"up Space"}},
      {PadAxis::LeftTrigger, 1.0f, {"down Space"}},
      {PadAxis::LeftTrigger, 0.0f, {"up Space"}},
      {PadAxis::LeftStickY, -0.9f, {"down Up"}},
      {PadAxis::LeftStickY, 0.9f, {"up Up", "down Down"}},
      {PadAxis::LeftStickY, 0.1f, {"up Down"}},
      {PadAxis::LeftStickX, -0.7f, {"down Left"}},
      {PadAxis::LeftStickX, 0.0f, {"up Left"}},
      {PadAxis::LeftStickX, 0.7f, {"down Right"}},
  };
  for (const Step& step : steps) {
    pads.Axis(host, 0, step.axis, step.value);
    EXPECT_EQ(Raised(), step.raised) << static_cast<int>(step.axis) << " at " << step.value;
  }
}

TEST_F(GamepadsTest, APadThatGoesLetsGoOfWhatItHeldAndLeavesTheOthers) {
  pads.Button(host, 1, PadButton::South, true);
  pads.Axis(host, 1, PadAxis::RightTrigger, 1.0f);
  // Pad 2 holds the same button as pad 1, so the test can tell whether the hold is kept for each
  // pad or only for each key.
  pads.Button(host, 2, PadButton::South, true);
  // Takes the presses out of the way, so that the next call returns only what the removal raises.
  Raised();
  pads.Removed(host, 1);
  const std::vector<std::string> released{"up Enter", "up Space"};
  EXPECT_EQ(Raised(), released);
  // Removing the pad again finds nothing held, so no key is released twice.
  pads.Removed(host, 1);
  EXPECT_EQ(Raised(), std::vector<std::string>{});
  // Enter already went up with pad 1, yet pad 2's own release still raises it: removing one pad
  // has not cleared the other's hold.
  pads.Button(host, 2, PadButton::South, false);
  EXPECT_EQ(Raised(), std::vector<std::string>{"up Enter"});
}

}  // namespace
