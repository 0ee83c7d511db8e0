#pragma once

#include <array>

namespace Engine {

// The order of work in one frame, the same on every front end:
//
//  1. Posted       work posted from other threads or the browser (Scene::Post) since the last
//                  frame runs, on the main thread, in the order it was posted.
//  2. Input        touch and key events of the frame reach their handlers. Components that have
//                  not started yet get Start first.
//  3. FixedPhysics fixed physics steps; after each step its contact-begin, contact-persist and
//                  trigger callbacks are dispatched (never from inside the physics engine).
//  4. Update       Start for components created since, then every Update.
//  5. Routines     timed routines whose wait is over are resumed.
//  6. Tweens       tweens advance and run their callbacks.
//  7. LateUpdate   late work, such as the follow camera.
//  8. Destruction  objects destroyed during the frame go: OnDisable, OnDestroy, then their handles
//                  test false.
//  9. Render       the front end draws what the scene holds: the drawing given to its FrontEnd.
//
// Objects created or destroyed while a phase walks its list are queued for the next walk.
//
// A front end's frames take what time they take (a window or a browser on a slow device, 1/20 s
// or more; a fast display, 1/240 s); the game's frames do not. Scene::Advance adds up the front
// end's time and runs it as fixed frames of 1/120 s, the physics step, through phases 1 to 8, as
// many as the time holds (none in a short frame, several in a long one), then Render once. The
// game's code only ever sees frames of 1/120 s, one physics step each, so it plays the same at
// any frame rate. Input queued by the front end, and work posted, wait for the next fixed frame.
enum class FramePhase { Posted, Input, FixedPhysics, Update, Routines, Tweens, LateUpdate, Destruction, Render };

inline constexpr std::array<FramePhase, 9> kFrameOrder = {
    FramePhase::Posted, FramePhase::Input,      FramePhase::FixedPhysics, FramePhase::Update, FramePhase::Routines,
    FramePhase::Tweens, FramePhase::LateUpdate, FramePhase::Destruction,  FramePhase::Render,
};

inline constexpr std::size_t kFramePhaseCount = kFrameOrder.size();

}  // namespace Engine
