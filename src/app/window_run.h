#pragma once

#include <filesystem>
#include <optional>

#include "app/headless_session.h"
#include "engine/scene.h"

struct WindowRunSettings {
  int width = 450;
  int height = 800;
  // Render the session's frames at the fixed headless step, save the last one and stop.
  std::optional<std::filesystem::path> screenshot;
};

// Plays the session in a window; returns the exit code. Without a display it says how to run
// without one and gives a non-zero code.
int RunInWindow(Engine::Scene& scene, HeadlessSession& session, const WindowRunSettings& settings);
