/*
 * Wraps one SDL window and its OpenGL ES context, and turns SDL's event queue into calls on the
 * engine's front end. Open starts SDL, makes the window and context, and hands both to a Window,
 * whose destructor takes everything down again. From then on PumpEvents empties the queue, timing
 * each event against the previous call, and sends it to the front end, to the controllers or,
 * during a replay, to the watcher's keys. TakeInEvents only adds to that queue. Drawing is done
 * elsewhere: here frames are shown, measured and read back.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "platform/sdl/sdl_game_controllers.h"

namespace Sdl {
namespace {

// Touch fingers after the first are numbered from here, past the mouse's finger 0.
constexpr int kFirstTouchFinger = 1;

// Keeps the id's low byte, so the result stays within 1 to 256 and never meets the mouse's 0: id
// 0x105 gives 1 + 5 = 6. Press and release must both go through here to name the same finger.
int FingerIndex(SDL_FingerID id) { return kFirstTouchFinger + static_cast<int>(id & 0xff); }

// The keys the game hears; held arrows repeat, as they move through the interface.
std::optional<Engine::KeyCode> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return Engine::KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Engine::KeyCode::Enter;
    case SDLK_ESCAPE:
      return Engine::KeyCode::Escape;
    case SDLK_UP:
      return Engine::KeyCode::Up;
    case SDLK_DOWN:
      return Engine::KeyCode::Down;
    case SDLK_LEFT:
      return Engine::KeyCode::Left;
    case SDLK_RIGHT:
      return Engine::KeyCode::Right;
    case SDLK_w:
      return Engine::KeyCode::W;
    case SDLK_e:
      return Engine::KeyCode::E;
    default:
      return std::nullopt;
  }
}

bool Repeats(Engine::KeyCode key) {
  return key == Engine::KeyCode::Up || key == Engine::KeyCode::Down || key == Engine::KeyCode::Left ||
         key == Engine::KeyCode::Right;
}

}  // namespace

// No Window exists until the last line, so no destructor helps on failure: each early return must
// itself undo what was made before it, and leave its reason in whyNot. SDL_GetError is read before
// the clean-up, which could change it.
std::unique_ptr<Window> Window::Open(int width, int height, std::string& whyNot) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  // The game plays without pads when SDL cannot look for them.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Engine::Log::Warning(std::string("Game controllers are not heard: ") + SDL_GetError());
  }
  // SDL falls back to an invisible window when there is no display; that is only wanted when
  // asked for by name (SDL_VIDEODRIVER=offscreen, for tests and screenshots).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // The null test must come first, as a std::string cannot be compared with a null pointer. With
  // the variable unset, "offscreen" is refused; with it set to "offscreen", the window opens.
  if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
    whyNot = "no display";
    SDL_Quit();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("Huedrop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    whyNot = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, Engine::UI::kSmallestScreenWidth, Engine::UI::kSmallestScreenHeight);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    whyNot = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach. From here the Window owns
  // both handles.
  return std::unique_ptr<Window>(new Window(window, context));
}

// The clock starts here, so the first PumpEvents measures from construction; events stamped
// earlier, while the window was opening, get negative times.
Window::Window(SDL_Window* window, void* context)
    : window_(window),
      context_(context),
      controllers_(std::make_unique<GameControllers>()),
      lastPumpTicks_(SDL_GetTicks()) {}

// The controllers are reset by hand because members are destroyed after this body, when SDL_Quit
// would already have run. The context goes before the window it was made for.
Window::~Window() {
  controllers_.reset();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Window::SetSwapInterval(int interval) { SDL_GL_SetSwapInterval(interval); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

int Window::DrawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(window_, &width, nullptr);
  return width;
}

int Window::DrawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &height);
  return height;
}

void Window::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The first pair is in window coordinates, the second in pixels: on a display scaled by two, a 400
// by 800 window gives 400, 800, 800, 1600.
Engine::FrontEnd::Screen Window::GetScreen() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height), DrawableWidth(), DrawableHeight()};
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

namespace {

// Adds to what keys already holds and clears nothing, so several events in one pump combine: Up
// twice and minus once leave faster one higher.
void Watch(const SDL_Event& event, Window::WatchKeys& keys) {
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) keys.leave = true;
  if (event.type != SDL_KEYDOWN) return;
  switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      keys.leave = true;
      break;
    case SDLK_SPACE:
      // Without the repeat test, holding Space would flip the pause over and over. The arrows have
      // no such test, so holding Right keeps stepping.
      if (event.key.repeat == 0) keys.pause = !keys.pause;
      break;
    case SDLK_RIGHT:
      ++keys.steps;
      break;
    case SDLK_UP:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
    case SDLK_EQUALS:
      ++keys.faster;
      break;
    case SDLK_DOWN:
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      --keys.faster;
      break;
    default:
      break;
  }
}

}  // namespace

void Window::TakeInEvents() { SDL_PumpEvents(); }

bool Window::PumpEvents(Engine::FrontEnd& host, WatchKeys* watching) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // Takes the previous call's time and stores the present one in a single step. With 5000 stored,
  // an event stamped 5012 comes at 0.012 seconds; across the wrap, 0xFFFFFFF0 to 0x10 is still 32
  // milliseconds. The signed cast below keeps events older than the stored time slightly negative
  // instead of huge.
  const std::uint32_t since = std::exchange(lastPumpTicks_, SDL_GetTicks());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Tested before the watching branch, so closing the window works during a replay too. Events
    // behind it stay in the queue.
    if (event.type == SDL_QUIT) return false;
    if (watching) {
      Watch(event, *watching);
      continue;
    }
    // SDL's clock wraps after 49 days; the difference does not.
    const double at = static_cast<std::int32_t>(event.common.timestamp - since) / 1000.0;
    switch (event.type) {
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) host.WentToBackground(at);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive on their own; their copies as mouse events are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          host.FingerDown(0, static_cast<float>(event.button.x), static_cast<float>(event.button.y), at);
        } else {
          host.FingerUp(0, static_cast<float>(event.button.x), static_cast<float>(event.button.y), at);
        }
        break;
      // Touch positions come as fractions of the window.
      case SDL_FINGERDOWN:
        // Scaling by the window's size puts touches in the same units as the mouse: 0.5 across a
        // 400 wide window is 200.
        host.FingerDown(FingerIndex(event.tfinger.fingerId), event.tfinger.x * width, event.tfinger.y * height, at);
        break;
      case SDL_FINGERUP:
        host.FingerUp(FingerIndex(event.tfinger.fingerId), event.tfinger.x * width, event.tfinger.y * height, at);
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
          if (event.key.repeat == 0) ToggleFullscreen();
        } else if (const auto key = KeyOf(event.key.keysym.sym)) {
          // A held Space reaches the host once, a held Left once for each repeat.
          if (event.key.repeat == 0 || Repeats(*key)) host.KeyDown(*key, at);
        }
        break;
      case SDL_KEYUP:
        if (const auto key = KeyOf(event.key.keysym.sym)) host.KeyUp(*key, at);
        break;
      default:
        controllers_->Handle(event, host, at);
        break;
    }
  }
  return true;
}

// With the default framebuffer bound, this reads the back buffer, whose contents are undefined
// after a swap: call it once the frame is drawn and before Present, with the context current.
void Window::SaveScreenshot(const std::filesystem::path& file) const {
  const int width = DrawableWidth();
  const int height = DrawableHeight();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom to top; PNG's top to bottom.
  const int stride = width * 4;
  std::vector<unsigned char> flipped(pixels.size());
  // With a height of 3, output row 0 comes from row 2, row 1 from itself and row 2 from row 0.
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                flipped.data() + static_cast<std::size_t>(y) * stride);
  }
  if (stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), stride) == 0) {
    throw std::runtime_error("The screenshot " + file.string() + " cannot be written");
  }
}

// The null parent means no Window is needed, so this can also report why Open failed.
void ShowMessage(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

}  // namespace Sdl
