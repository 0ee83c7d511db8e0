// The order of work within one frame, as written in frame_order.h.

#include "engine/frame_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/routine.h"
#include "engine_test_support.h"

namespace {

using EngineTest::Journal;
using ::testing::ElementsAre;

// Notes its Update and LateUpdate, and in its Update destroys the victim on the frame asked.
class FrameProbe : public Engine::Component {
 public:
  explicit FrameProbe(Journal& journal) : journal_(journal) {}

  void Update() override {
    journal_.push_back("Update");
    if (victim != nullptr) {
      Engine::Destroy(victim);
      victim = nullptr;
    }
  }
  void LateUpdate() override { journal_.push_back("LateUpdate"); }

  Engine::Routine EveryFrame() {
    for (;;) {
      journal_.push_back("routine");
      co_await Engine::NextFrame{};
    }
  }

  Engine::GameObject* victim = nullptr;

 private:
  Journal& journal_;
};

class Victim : public Engine::Component {
 public:
  explicit Victim(Journal& journal) : journal_(journal) {}
  void OnDestroy() override { journal_.push_back("OnDestroy"); }

 private:
  Journal& journal_;
};

class FrameOrderTest : public EngineTest::SceneTest {};

TEST_F(FrameOrderTest, EveryPhaseRunsInTheDocumentedOrder) {
  auto* probe = Create("probe")->AddComponent<FrameProbe>(journal);
  probe->StartCoroutine(probe->EveryFrame());
  Engine::GameObject* victim = Create("victim");
  victim->AddComponent<Victim>(journal);
  const Engine::Ref<Engine::GameObject> victimRef(victim);

  scene.AttachPhase(Engine::FramePhase::Render,
                    [&] { journal.push_back(victimRef ? "render (victim alive)" : "render (victim gone)"); });
  scene.AttachPhase(Engine::FramePhase::Tweens, [&] { journal.push_back("tweens"); });
  scene.AttachPhase(Engine::FramePhase::FixedPhysics, [&] { journal.push_back("fixed physics"); });
  scene.AttachPhase(Engine::FramePhase::Input, [&] { journal.push_back("input"); });

  // The routine's first step ran when it was started.
  ASSERT_THAT(journal, ElementsAre("routine"));
  journal.clear();

  // Work posted between frames (as a service's answer from another thread) runs first.
  scene.Post([&] { journal.push_back("posted"); });
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("posted", "input", "fixed physics", "Update", "routine", "tweens", "LateUpdate",
                                   "render (victim alive)"));

  journal.clear();
  probe->victim = victim;
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("input", "fixed physics", "Update", "routine", "tweens", "LateUpdate", "OnDestroy",
                                   "render (victim gone)"));
}

}  // namespace
