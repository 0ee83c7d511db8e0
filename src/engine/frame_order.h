#pragma once

#include <array>

namespace Engine {

// The order of work in one frame, the same on every front end:
//
//  1. Input        touch and key events of the frame reach their handlers. Components that have
//                  not started yet get Start first.
//  2. FixedPhysics fixed physics steps; after each step its contact-begin, contact-persist and
//                  trigger callbacks are dispatched (never from inside the physics engine).
//  3. Update       Start for components created since, then every Update.
//  4. Routines     timed routines whose wait is over are resumed.
//  5. Tweens       tweens advance and run their callbacks.
//  6. LateUpdate   late work, such as the follow camera.
//  7. Destruction  objects destroyed during the frame go: OnDisable, OnDestroy, then their handles
//                  test false.
//  8. Render       the front end draws what the scene holds.
//
// Objects created or destroyed while a phase walks its list are queued for the next walk.
enum class FramePhase { Input, FixedPhysics, Update, Routines, Tweens, LateUpdate, Destruction, Render };

inline constexpr std::array<FramePhase, 8> kFrameOrder = {
    FramePhase::Input,   FramePhase::FixedPhysics, FramePhase::Update,      FramePhase::Routines,
    FramePhase::Tweens,  FramePhase::LateUpdate,   FramePhase::Destruction, FramePhase::Render,
};

inline constexpr std::size_t kFramePhaseCount = kFrameOrder.size();

}  // namespace Engine
