// The --touches script reader on any bytes: it gives events or throws a TouchScriptError that
// names the script, the line and what was expected, and nothing else. The events it gives keep
// its promises (times of 0 or more that never go back, points of 0 or more), and a script written
// back from them reads as the same events.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/touch_script.h"
#include "fuzz_check.h"

namespace {

std::string Number(int digits, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// The events as a script, each number with the digits that read back to the same value.
std::string Script(const std::vector<ScriptedTouch>& touches) {
  std::string script = "# written back\n";
  for (const ScriptedTouch& touch : touches) {
    script += Number(17, touch.time) + (touch.down ? " down" : " up");
    if (touch.at) script += " " + Number(9, touch.at->x) + " " + Number(9, touch.at->y);
    script += "\n";
  }
  return script;
}

bool SameTouches(const std::vector<ScriptedTouch>& a, const std::vector<ScriptedTouch>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].time != b[i].time || a[i].down != b[i].down || a[i].at != b[i].at) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  std::vector<ScriptedTouch> touches;
  try {
    touches = ParseTouchScript(text, "fuzz.txt");
  } catch (const TouchScriptError& error) {
    const std::string message = error.what();
    FUZZ_CHECK(message.rfind("fuzz.txt:", 0) == 0);
    FUZZ_CHECK(message.find(": expected ") != std::string::npos);
    return 0;
  }

  double last = 0.0;
  for (const ScriptedTouch& touch : touches) {
    FUZZ_CHECK(std::isfinite(touch.time) && touch.time >= 0.0);
    FUZZ_CHECK(touch.time >= last);
    last = touch.time;
    if (touch.at) {
      FUZZ_CHECK(std::isfinite(touch.at->x) && touch.at->x >= 0.0f);
      FUZZ_CHECK(std::isfinite(touch.at->y) && touch.at->y >= 0.0f);
    }
  }

  const std::vector<ScriptedTouch> again = ParseTouchScript(Script(touches), "again.txt");
  FUZZ_CHECK(SameTouches(again, touches));
  return 0;
}
