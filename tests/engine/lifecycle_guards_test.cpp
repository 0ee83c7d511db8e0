// What a lifecycle callback may do to the tree while the engine is walking it: every callback ×
// every change a component makes from inside one, through one life of a small hierarchy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"

namespace {

using EngineTest::Journal;
using EngineTest::Recorder;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The hierarchy of one case. "self" acts; it and "sibling" are children of "parent", which starts
// inactive; "shelf" is an inactive root and "other" an active one, places to move "self" to.
struct Tree {
  // These pointers stay set after their object is gone, so the test asks the matching Ref before
  // it follows one after a change. An Actor holds this struct by reference, which lets it reach
  // objects that are created after it.
  Engine::GameObject* parent = nullptr;
  Engine::GameObject* self = nullptr;
  Engine::GameObject* sibling = nullptr;
  Engine::GameObject* shelf = nullptr;
  Engine::GameObject* other = nullptr;
};

// The order must match kActionNames, because the test turns the value into an index to name the
// case in its trace.
enum class Action { SetActiveBack, SetParent, DestroySelf, DestroyParent, DestroySibling, AddComponent };
const char* const kActionNames[] = {"SetActiveBack", "SetParent",      "DestroySelf",
                                    "DestroyParent", "DestroySibling", "AddComponent"};

void Take(Action action, Tree& tree, Journal& journal) {
  Engine::Scene& scene = tree.self->GetScene();
  switch (action) {
    case Action::SetActiveBack:  // the parent's toggle is what triggers or surrounds every callback
      // Flips the state the parent has just taken. While the parent is being shown, ActiveSelf is
      // already true and this hides it; while it is being hidden, ActiveSelf is already false and
      // this shows it, hence the OnEnable straight after "acts" in the OnDisable row.
      tree.parent->SetActive(!tree.parent->ActiveSelf());
      break;
    case Action::SetParent:  // to a place where it takes the other state
      // In Awake during the first show self is active in the hierarchy, so it goes under shelf and
      // turns off. In OnDisable, when the parent is hidden, it is already inactive, so it goes
      // under other and turns on again.
      tree.self->GetTransform().SetParent(tree.self->ActiveInHierarchy() ? &tree.shelf->GetTransform()
                                                                         : &tree.other->GetTransform());
      break;
    case Action::DestroySelf:
      // The object outlives this call: after DestroySelf in Awake the expected calls still include
      // OnEnable, Start, Update and LateUpdate before OnDisable and OnDestroy, so the removal
      // waits for the end of the frame.
      scene.Destroy(tree.self);
      break;
    case Action::DestroyParent:
      scene.Destroy(tree.parent);
      break;
    case Action::DestroySibling:
      // Aimed at a neighbour in the same walk: self's own calls must be those of an undisturbed
      // life, with "acts" as the one extra entry.
      scene.Destroy(tree.sibling);
      break;
    case Action::AddComponent:
      // What the new component gets at once depends on when it is added. In Update it has Awake
      // and OnEnable before self's LateUpdate, but its Start waits for the next frame; in
      // OnDisable, when self is inactive, even its Awake waits until the parent is shown again.
      tree.self->AddComponent<Recorder>(journal, "added");
      break;
  }
}

// Notes its calls as "self" and takes the action the first time the chosen callback runs.
class Actor : public Engine::Component {
 public:
  // Keeps references to the journal and the tree, so both must still be there for the last
  // callback, OnDestroy.
  Actor(Journal& journal, Tree& tree, std::string trigger, Action action)
      : journal_(journal), tree_(tree), trigger_(std::move(trigger)), action_(action) {}

  void Awake() override { Run("Awake"); }
  void OnEnable() override { Run("OnEnable"); }
  void OnDisable() override { Run("OnDisable"); }
  void Start() override { Run("Start"); }
  void Update() override { Run("Update"); }
  void LateUpdate() override { Run("LateUpdate"); }
  void OnDestroy() override { Run("OnDestroy"); }

 private:
  void Run(const std::string& what) {
    // Noted before the action, so whatever the action sets off lands in the journal behind the
    // call that caused it.
    journal_.push_back("self:" + what);
    // Callbacks such as OnEnable and Update can run several times in one life, and the action
    // belongs to the first match alone.
    if (what != trigger_ || acted_) return;
    // Set before the action, because the action can lead into further callbacks of this same
    // component, and one with the trigger's name must not act again.
    acted_ = true;
    // Marks the moment of the action in the expected lists. It is not a callback, and
    // BrokenPromises skips it.
    journal_.push_back("self:acts");
    Take(action_, tree_, journal_);
  }

  Journal& journal_;
  Tree& tree_;
  std::string trigger_;
  Action action_;
  bool acted_ = false;
};

// The order every component's calls must keep, whatever happens around it.
std::vector<std::string> BrokenPromises(const Journal& journal) {
  struct Life {
    bool awake = false, enabled = false, started = false, destroyed = false;
  };
  std::map<std::string, Life> lives;
  std::vector<std::string> broken;
  for (const std::string& line : journal) {
    const std::string who = line.substr(0, line.find(':'));
    const std::string what = line.substr(line.find(':') + 1);
    if (what == "acts") continue;
    Life& life = lives[who];
    // Reports the journal line itself and carries on, so one line can be listed twice: an Update
    // after OnDestroy fails both the check made for every line and the one for Update.
    auto expect = [&](bool holds) {
      if (!holds) broken.push_back(line);
    };
    // Holds for every kind of call: nothing comes after OnDestroy, and nothing but Awake comes
    // before Awake.
    expect(!life.destroyed && (life.awake || what == "Awake"));
    if (what == "Awake") {
      expect(!life.awake);
      // Here and below the state is updated even when a check fails, so later lines are judged
      // against the calls that really came.
      life.awake = true;
    } else if (what == "OnEnable") {
      expect(!life.enabled);
      life.enabled = true;
    } else if (what == "OnDisable") {
      expect(life.enabled);
      life.enabled = false;
    } else if (what == "Start") {
      // Start needs an enabled component and comes once per life, so hiding and showing the object
      // must not bring a second one.
      expect(life.enabled && !life.started);
      life.started = true;
    } else if (what == "Update" || what == "LateUpdate") {
      // Being enabled is not enough: a component added in Update has its OnEnable in one frame and
      // must get its Start in the next before its first Update.
      expect(life.enabled && life.started);
    } else if (what == "OnDestroy") {
      // An enabled component must get OnDisable first. One that never was enabled may go directly
      // from Awake to OnDestroy, as self does after SetParent in Awake.
      expect(!life.enabled);
      life.destroyed = true;
    }
  }
  // Catches lives left open at the end. The map holds just the names that made a call, so a
  // component that never woke is not reported.
  for (const auto& [who, life] : lives) {
    if (!life.destroyed) broken.push_back(who + " was never destroyed");
  }
  return broken;
}

// Where each object stands: gone, or active ("on") or not ("off"), and where "self" hangs.
std::string Standing(const Tree& tree, const std::vector<Engine::Ref<Engine::GameObject>>& refs) {
  // Index for index the same as refs, which the test fills with parent, self and sibling, so refs
  // may hold at most three entries.
  const char* names[] = {"parent", "self", "sibling"};
  std::string standing;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (!standing.empty()) standing += ", ";
    standing += std::string(names[i]) + (!refs[i] ? " gone" : refs[i]->ActiveInHierarchy() ? " on" : " off");
    // Adds the parent's name for self alone. Self hangs under parent, shelf or other in these
    // cases, so Parent() is followed without a check. A full result reads "parent on, self off
    // under shelf, sibling on".
    if (refs[i] && refs[i].Get() == tree.self) {
      standing += " under " + tree.self->GetTransform().Parent()->GetGameObject().Name();
    }
  }
  return standing;
}

struct GuardCase {
  // Must be spelled exactly like a name Actor passes to Run; otherwise the action never happens
  // and the list lacks "acts".
  const char* trigger;
  Action action;
  std::vector<std::string> selfCalls;  // the calls of "self" and of a component added to it
  const char* standing;                // after the parent has been hidden, shown and a frame run
};

// Seven callbacks by six actions give 42 rows. Undisturbed, self goes through Awake, OnEnable,
// Start, Update, LateUpdate, then OnDisable and OnEnable for the hide and show, Update and
// LateUpdate for the second frame, and Update, LateUpdate, OnDisable, OnDestroy for the frame that
// tears the scene down. A row differs where the action bites: when the parent is hidden in Awake,
// self skips the first frame and gets its one OnEnable from the later show, so Start falls in the
// second frame.
const std::vector<GuardCase> kCases = {
    {"Awake",
     Action::SetActiveBack,
     {"Awake", "acts", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"Awake", Action::SetParent, {"Awake", "acts", "OnDestroy"}, "parent on, self off under shelf, sibling on"},
    {"Awake",
     Action::DestroySelf,
     {"Awake", "acts", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self gone, sibling on"},
    {"Awake",
     Action::DestroyParent,
     {"Awake", "acts", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent gone, self gone, sibling gone"},
    {"Awake",
     Action::DestroySibling,
     {"Awake", "acts", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling gone"},
    {"Awake",
     Action::AddComponent,
     {"Awake",
      "acts",
      "added:Awake",
      "added:OnEnable",
      "OnEnable",
      "added:Start",
      "Start",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "added:OnDisable",
      "OnEnable",
      "added:OnEnable",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "OnDestroy",
      "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"OnEnable",
     Action::SetActiveBack,
     {"Awake", "OnEnable", "acts", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate",
      "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"OnEnable",
     Action::SetParent,
     {"Awake", "OnEnable", "acts", "OnDisable", "OnDestroy"},
     "parent on, self off under shelf, sibling on"},
    {"OnEnable",
     Action::DestroySelf,
     {"Awake", "OnEnable", "acts", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self gone, sibling on"},
    {"OnEnable",
     Action::DestroyParent,
     {"Awake", "OnEnable", "acts", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent gone, self gone, sibling gone"},
    {"OnEnable",
     Action::DestroySibling,
     {"Awake", "OnEnable", "acts", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling gone"},
    {"OnEnable",
     Action::AddComponent,
     {"Awake",
      "OnEnable",
      "acts",
      "added:Awake",
      "added:OnEnable",
      "added:Start",
      "Start",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "added:OnDisable",
      "OnEnable",
      "added:OnEnable",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "OnDestroy",
      "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"Start",
     Action::SetActiveBack,
     {"Awake", "OnEnable", "Start", "acts", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update", "LateUpdate",
      "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"Start",
     Action::SetParent,
     {"Awake", "OnEnable", "Start", "acts", "OnDisable", "OnDestroy"},
     "parent on, self off under shelf, sibling on"},
    {"Start",
     Action::DestroySelf,
     {"Awake", "OnEnable", "Start", "acts", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self gone, sibling on"},
    {"Start",
     Action::DestroyParent,
     {"Awake", "OnEnable", "Start", "acts", "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent gone, self gone, sibling gone"},
    {"Start",
     Action::DestroySibling,
     {"Awake", "OnEnable", "Start", "acts", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling gone"},
    {"Start",
     Action::AddComponent,
     {"Awake",
      "OnEnable",
      "Start",
      "acts",
      "added:Awake",
      "added:OnEnable",
      "added:Start",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "added:OnDisable",
      "OnEnable",
      "added:OnEnable",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "OnDestroy",
      "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"Update",
     Action::SetActiveBack,
     {"Awake", "OnEnable", "Start", "Update", "acts", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"Update",
     Action::SetParent,
     {"Awake", "OnEnable", "Start", "Update", "acts", "OnDisable", "OnDestroy"},
     "parent on, self off under shelf, sibling on"},
    {"Update",
     Action::DestroySelf,
     {"Awake", "OnEnable", "Start", "Update", "acts", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self gone, sibling on"},
    {"Update",
     Action::DestroyParent,
     {"Awake", "OnEnable", "Start", "Update", "acts", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent gone, self gone, sibling gone"},
    {"Update",
     Action::DestroySibling,
     {"Awake", "OnEnable", "Start", "Update", "acts", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling gone"},
    {"Update",
     Action::AddComponent,
     {"Awake",
      "OnEnable",
      "Start",
      "Update",
      "acts",
      "added:Awake",
      "added:OnEnable",
      "LateUpdate",
      "OnDisable",
      "added:OnDisable",
      "OnEnable",
      "added:OnEnable",
      "added:Start",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "OnDestroy",
      "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"LateUpdate",
     Action::SetActiveBack,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "acts", "OnDisable", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"LateUpdate",
     Action::SetParent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "acts", "OnDisable", "OnDestroy"},
     "parent on, self off under shelf, sibling on"},
    {"LateUpdate",
     Action::DestroySelf,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "acts", "OnDisable", "OnDestroy"},
     "parent on, self gone, sibling on"},
    {"LateUpdate",
     Action::DestroyParent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "acts", "OnDisable", "OnDestroy"},
     "parent gone, self gone, sibling gone"},
    {"LateUpdate",
     Action::DestroySibling,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "acts", "OnDisable", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling gone"},
    {"LateUpdate",
     Action::AddComponent,
     {"Awake",           "OnEnable",         "Start",
      "Update",          "LateUpdate",       "acts",
      "added:Awake",     "added:OnEnable",   "OnDisable",
      "added:OnDisable", "OnEnable",         "added:OnEnable",
      "added:Start",     "Update",           "added:Update",
      "LateUpdate",      "added:LateUpdate", "Update",
      "added:Update",    "LateUpdate",       "added:LateUpdate",
      "OnDisable",       "OnDestroy",        "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"OnDisable",
     Action::SetActiveBack,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "acts", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"OnDisable",
     Action::SetParent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "acts", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under other, sibling on"},
    {"OnDisable",
     Action::DestroySelf,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "acts", "OnEnable", "Update", "LateUpdate",
      "OnDisable", "OnDestroy"},
     "parent on, self gone, sibling on"},
    {"OnDisable",
     Action::DestroyParent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "acts", "OnEnable", "Update", "LateUpdate",
      "OnDisable", "OnDestroy"},
     "parent gone, self gone, sibling gone"},
    {"OnDisable",
     Action::DestroySibling,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "acts", "OnEnable", "Update", "LateUpdate",
      "Update", "LateUpdate", "OnDisable", "OnDestroy"},
     "parent on, self on under parent, sibling gone"},
    {"OnDisable",
     Action::AddComponent,
     {"Awake",
      "OnEnable",
      "Start",
      "Update",
      "LateUpdate",
      "OnDisable",
      "acts",
      "OnEnable",
      "added:Awake",
      "added:OnEnable",
      "added:Start",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "Update",
      "added:Update",
      "LateUpdate",
      "added:LateUpdate",
      "OnDisable",
      "OnDestroy",
      "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
    {"OnDestroy",
     Action::SetActiveBack,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy", "acts"},
     "parent on, self on under parent, sibling on"},
    {"OnDestroy",
     Action::SetParent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy", "acts"},
     "parent on, self on under parent, sibling on"},
    {"OnDestroy",
     Action::DestroySelf,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy", "acts"},
     "parent on, self on under parent, sibling on"},
    {"OnDestroy",
     Action::DestroyParent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy", "acts"},
     "parent on, self on under parent, sibling on"},
    {"OnDestroy",
     Action::DestroySibling,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy", "acts"},
     "parent on, self on under parent, sibling on"},
    {"OnDestroy",
     Action::AddComponent,
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable", "Update", "LateUpdate", "Update",
      "LateUpdate", "OnDisable", "OnDestroy", "acts", "added:Awake", "added:OnEnable", "added:OnDisable",
      "added:OnDestroy"},
     "parent on, self on under parent, sibling on"},
};

TEST(LifecycleGuardsTest, ACallbackChangingTheTreeLeavesEveryComponentInStep) {
  for (const GuardCase& guard : kCases) {
    SCOPED_TRACE(std::string(guard.trigger) + " × " + kActionNames[static_cast<int>(guard.action)]);
    // Declared before the scene and so destroyed after it, because the components write to it by
    // reference.
    Journal journal;
    Engine::MemoryStore store;
    Engine::RecordingHaptics haptics;
    Engine::RecordingAudio audio;
    Engine::Scene scene{Engine::SceneServices{store, haptics, audio}};

    // Declared after the scene and so destroyed before it; the teardown below empties the scene
    // while the Actor's reference to the tree still holds.
    Tree tree;
    tree.parent = scene.CreateGameObject("parent");
    // Hidden before anything is added, so self does not wake while the tree is being built. Its
    // Awake waits for the SetActive(true) below, when sibling, shelf and other are set for the
    // action to use.
    tree.parent->SetActive(false);
    tree.parent->AddComponent<Recorder>(journal, "parent");
    tree.self = scene.CreateGameObject("self", &tree.parent->GetTransform());
    tree.self->AddComponent<Actor>(journal, tree, guard.trigger, guard.action);
    tree.sibling = scene.CreateGameObject("sibling", &tree.parent->GetTransform());
    tree.sibling->AddComponent<Recorder>(journal, "sibling");
    tree.shelf = scene.CreateGameObject("shelf");
    tree.shelf->SetActive(false);
    tree.other = scene.CreateGameObject("other");
    // Refs notice when their object is gone, unlike the pointers in tree. The order is the one
    // Standing names them in.
    const std::vector<Engine::Ref<Engine::GameObject>> refs = {tree.parent, tree.self, tree.sibling};

    // One life: shown (Awake, OnEnable), a frame (Start, Update, LateUpdate), hidden (OnDisable),
    // shown again and a frame, then everything destroyed (OnDisable, OnDestroy).
    tree.parent->SetActive(true);
    scene.Frame(Engine::Scene::kFixedFrameTime);
    // After a DestroyParent during the first show or frame the parent is already gone here, and
    // the pointer must not be followed.
    if (refs[0]) tree.parent->SetActive(false);
    // Changes nothing when SetActiveBack has already shown the parent again from OnDisable, so
    // that row has a single OnEnable at this point.
    if (refs[0]) tree.parent->SetActive(true);
    scene.Frame(Engine::Scene::kFixedFrameTime);
    // Taken before the teardown, so in the OnDestroy rows the action has not happened yet and
    // everything stands as if undisturbed.
    EXPECT_EQ(Standing(tree, refs), guard.standing);

    // Destroying while walking the scene's own list relies on removal being left to the next
    // frame. Children are asked for as well as their parents, and each must still get a single
    // OnDestroy.
    for (const auto& object : scene.Objects()) scene.Destroy(object.get());
    // This frame still updates the objects before it removes them, which is where the closing
    // Update, LateUpdate, OnDisable, OnDestroy of the lists comes from.
    scene.Frame(Engine::Scene::kFixedFrameTime);
    EXPECT_EQ(scene.ObjectCount(), 0u);

    Journal selfCalls;
    for (const std::string& line : journal) {
      // Drops the five characters of "self:", while added lines keep their prefix so that the two
      // components can be told apart. Lines of parent and sibling are left out of this comparison.
      if (line.starts_with("self:")) selfCalls.push_back(line.substr(5));
      if (line.starts_with("added:")) selfCalls.push_back(line);
    }
    EXPECT_THAT(selfCalls, ElementsAreArray(guard.selfCalls));
    // The whole journal goes in, so parent and sibling are held to the same rules as self.
    EXPECT_THAT(BrokenPromises(journal), IsEmpty()) << ::testing::PrintToString(journal);
  }
}

}  // namespace
