#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"

// A real window with its GL context, for tests that draw: on the display when there is one, else
// on SDL's offscreen driver. Fails the test when none can be opened.
inline void OpenTestWindow(std::unique_ptr<Sdl::Window>& window, int width, int height) {
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string whyNot;
  window = Sdl::Window::Open(width, height, whyNot);
  ASSERT_NE(window, nullptr) << whyNot;
}
