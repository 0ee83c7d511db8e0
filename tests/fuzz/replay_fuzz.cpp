// The replay reader on any bytes: it gives a replay or throws a ReplayError of one line, and
// nothing else. A replay it gives keeps its promises (finite points, frame times within a minute,
// event times within a second), and written back it reads as the same replay.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/replay.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  Engine::Replay replay;
  try {
    replay = Engine::DecodeReplay(data);
  } catch (const Engine::ReplayError& error) {
    const std::string message = error.what();
    FUZZ_CHECK(!message.empty() && message.find('\n') == std::string::npos);
    return 0;
  }
  for (const Engine::ReplayFrame& frame : replay.frames) {
    FUZZ_CHECK(std::isfinite(frame.seconds) && frame.seconds >= 0.0f && frame.seconds <= 60.0f);
    for (const Engine::ReplayEvent& event : frame.events) {
      FUZZ_CHECK(std::isfinite(event.x) && std::isfinite(event.y) && event.micros <= 1'000'000);
    }
  }
  FUZZ_CHECK(Engine::DecodeReplay(Engine::EncodeReplay(replay)) == replay);
  return 0;
}
