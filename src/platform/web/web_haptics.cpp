/*
 * Pulse types become buzz and pause lengths in milliseconds, sent to the browser as a single
 * length when the second buzz is zero and as a three-part list otherwise.
 */
#include "platform/web/web_haptics.h"

#include <emscripten.h>

namespace Web {
namespace {

// The bodies below are JavaScript, which the formatter would break.
// clang-format off
EM_JS(void, VibratePattern, (int first, int pause, int second), {
  if (!navigator.vibrate) return;
  navigator.vibrate(second > 0 ? [ first, pause, second ] : first);
});
// clang-format on

}  // namespace

void WebHaptics::Pulse(Engine::HapticType type) {
  switch (type) {
    case Engine::HapticType::LightImpact:
      VibratePattern(10, 0, 0);
      break;
    case Engine::HapticType::MediumImpact:
      VibratePattern(20, 0, 0);
      break;
    case Engine::HapticType::HeavyImpact:
      VibratePattern(35, 0, 0);
      break;
    case Engine::HapticType::Success:
      // Buzzes 20 ms, rests 60, buzzes 30: 110 ms in all.
      VibratePattern(20, 60, 30);
      break;
    case Engine::HapticType::Failure:
      VibratePattern(40, 50, 40);
      break;
  }
}

void WebHaptics::Vibrate(int milliseconds) {
  // Zero stops here, since navigator.vibrate(0) would cut off a buzz still running.
  if (milliseconds > 0) VibratePattern(milliseconds, 0, 0);
}

}  // namespace Web
