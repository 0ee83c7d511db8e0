/*
 * Runs coroutines on behalf of components. Each await_suspend notes in the routine's state what it
 * waits for; Step resumes those whose time or frame has come, and Finish resumes those that waited
 * for the finished routine. active_ shares ownership of the states, while owners and waiters hold
 * weak references.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace Engine {
namespace {

// A wait of whole frames in floating time must not miss its frame by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

RoutineState& StateOf(Routine::Handle handle) { return *handle.promise().state; }

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
  RoutineState& state = StateOf(handle);
  state.wait = RoutineWait::Seconds;
  state.resumeAtGameTime = Time::GameTime() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  RoutineState& state = StateOf(handle);
  state.wait = RoutineWait::NextFrame;
  // Step wants a later frame than this, so a routine resumed in a Step is not resumed again in the
  // same frame.
  state.resumeAfterFrame = Time::FrameCount();
}

void WaitForRoutine::await_suspend(Routine::Handle handle) const {
  RoutineState& state = StateOf(handle);
  state.wait = RoutineWait::OtherRoutine;
  if (auto awaited = other.State()) awaited->waiters.push_back(state.self);
}

RoutineScheduler::~RoutineScheduler() {
  for (const auto& state : active_) {
    if (state->handle) state->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = &owner;
  state->self = state;
  state->handle.promise().state = state.get();
  auto& owned = owner.routines_;
  owned.erase(std::remove_if(owned.begin(), owned.end(), [](const auto& weak) { return weak.expired(); }), owned.end());
  owned.push_back(state);
  active_.push_back(state);
  // Runs the routine at once up to its first wait, and may even finish it; it is listed with its
  // owner and in active_ beforehand, so it can be stopped from within.
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->finished || state->stopRequested) return;
  state->wait = RoutineWait::None;
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->handle.done() || state->stopRequested) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  // The promise lives in the coroutine's frame, so the error is taken out before destroy.
  const std::exception_ptr error = state->handle.promise().error;
  state->handle.destroy();
  state->handle = nullptr;
  state->finished = true;
  if (error) {
    RunGuarded("a routine", state->owner->GetGameObject(), [&] { std::rethrow_exception(error); });
  }
  // Taken out first, so nothing a resumed waiter does can change the list being walked. Waiters go
  // on here, without waiting for the next Step.
  const auto waiters = std::move(state->waiters);
  for (const auto& weak : waiters) {
    if (auto waiter = weak.lock(); waiter && waiter->wait == RoutineWait::OtherRoutine) Resume(waiter);
  }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->finished) return;
  state->stopRequested = true;
  // A routine that stops itself (or its caller) is finished once it suspends.
  if (!state->running) Finish(state);
}

void RoutineScheduler::StopAllOf(Component& owner) {
  // Taken out before the loop: Stop can resume a waiter, and Start would change the owner's list
  // if that waiter began a routine here.
  const auto owned = std::move(owner.routines_);
  owner.routines_.clear();
  for (const auto& weak : owned) Stop(weak.lock());
}

void RoutineScheduler::Step() {
  // Routines started during the pass are added past count and wait for the next Step. Finished
  // ones are erased after the loop, so the indices hold.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, not a reference: a routine started by Resume may make active_ move its storage.
    const std::shared_ptr<RoutineState> state = active_[i];
    if (state->finished || state->running) continue;
    const bool ready =
        (state->wait == RoutineWait::Seconds && Time::GameTime() + kTimeEpsilon >= state->resumeAtGameTime) ||
        (state->wait == RoutineWait::NextFrame && Time::FrameCount() > state->resumeAfterFrame);
    if (ready) Resume(state);
  }
  active_.erase(std::remove_if(active_.begin(), active_.end(), [](const auto& state) { return state->finished; }),
                active_.end());
}

}  // namespace Engine
