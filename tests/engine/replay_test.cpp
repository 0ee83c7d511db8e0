// Replays as bytes: every kind of frame and event reads back as it was written, a long run of
// still frames costs a few bytes, and a file of another kind, another format or a damaged one is
// refused with one line saying which.
#include "engine/replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/memory_store.h"
#include "engine/replay_recorder.h"

namespace {

using Engine::ReplayEvent;
using Kind = Engine::ReplayEvent::Kind;

// One recording that takes in each shape the format has to carry: frames with no event, one event
// and two, a frame of zero length, and events that leave some fields at their defaults. The stored
// values come as a number alone, a text alone and, in "Both", the two together.
Engine::Replay ARun() {
  Engine::Replay replay;
  replay.gameVersion = "1.2.3";
  replay.seed = 0xfedcba9876543210ULL;
  replay.options = {{"debugLevel", 4, {}}, {"rivals", {}, "Dash\nPip\n"}};
  replay.summary = {{"results", 2, {}}};
  replay.start = {{"LevelID", -7, {}}, {"PlayerData", {}, "{\"money\":10}"}, {"Both", 1, "one"}};
  // 1/120 has no exact float form, so the round trip also shows that frame times come back bit for
  // bit, since the tests compare whole replays with ==.
  const float tick = 1.0f / 120.0f;
  replay.frames = {
      {tick, {{.kind = Kind::Screen, .x = 450.0f, .y = 800.0f, .pixelWidth = 900, .pixelHeight = 1600}}},
      {tick, {}},
      {tick, {}},
      {0.016667f, {{.kind = Kind::FingerDown, .finger = 3, .x = 12.5f, .y = 700.25f, .micros = 9000}}},
      {0.015f,
       {{.kind = Kind::FingerUp, .finger = 3, .x = 13.0f, .y = 701.0f, .micros = 14999},
        {.kind = Kind::KeyDown, .key = Engine::KeyCode::Enter, .micros = 15000}}},
      {0.015f, {{.kind = Kind::KeyUp, .key = Engine::KeyCode::E}, {.kind = Kind::Background, .micros = 1}}},
      {0.0f, {}},
      {tick, {}},
  };
  return replay;
}

TEST(Replay, EveryKindOfFrameAndEventReadsBackAsWritten) {
  const Engine::Replay replay = ARun();
  EXPECT_EQ(Engine::DecodeReplay(Engine::EncodeReplay(replay)), replay);
  // Written frame by frame, as a recording is, it is the same file.
  Engine::ReplayFrameWriter frames;
  for (const Engine::ReplayFrame& frame : replay.frames) frames.Add(frame);
  EXPECT_EQ(Engine::EncodeReplay(replay, frames), Engine::EncodeReplay(replay));
  // Its start alone, the frames left unread.
  Engine::Replay start = replay;
  // The expected value keeps the version, seed, options, summary and start values and drops the
  // frames, which is what a start-only read should give.
  start.frames.clear();
  EXPECT_EQ(Engine::DecodeReplayStart(Engine::EncodeReplay(replay)), start);
}

TEST(Replay, StillFramesCostAFewBytesAndClockTimesTwoOrThree) {
  Engine::Replay still;
  still.frames.assign(100'000, Engine::ReplayFrame{1.0f / 120.0f, {}});
  // The size of a replay without frames is the baseline, so the limits below measure the frames
  // alone: under 16 bytes for 100,000 equal ones.
  const std::size_t empty = Engine::EncodeReplay(Engine::Replay{}).size();
  EXPECT_LT(Engine::EncodeReplay(still).size(), empty + 16);
  // A window's frames, rounded to whole microseconds, each a little longer or shorter than the last.
  Engine::Replay window;
  for (int i = 0; i < 1000; ++i) {
    // i % 7 - 3 runs from -3 to 3, so times go from about 15,467 to 17,867 microseconds. They rise
    // by 400 six times and then drop by 2,400, so no frame equals the one before it and runs of
    // equal frames cannot help here.
    window.frames.push_back({Engine::InWholeMicroseconds(1.0 / 60.0 + (i % 7 - 3) * 0.0004), {}});
  }
  const std::string bytes = Engine::EncodeReplay(window);
  EXPECT_LE(bytes.size(), empty + 3 * window.frames.size() + 4);  // the first time whole, and the count
  EXPECT_EQ(Engine::DecodeReplay(bytes), window);
}

// The bytes with the body changed and the header made to match, so that only the body is wrong.
std::string Resealed(std::string bytes, std::size_t bodyAt, const std::string& body) {
  // Cuts the file back to its header before the new body goes on. The checksum and size must then
  // be rewritten, or the reader would stop at them and the fault in the body would go untested.
  bytes.resize(bodyAt);
  bytes += body;
  const std::uint32_t sum = Engine::ReplayChecksum(body);
  // Four bytes from offset 10, lowest first: i = 0 stores bits 0 to 7 and i = 3 bits 24 to 31. The
  // size follows in the same order at offset 14, which ends the header at 18.
  for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<char>(sum >> (8 * i));
  const auto size = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) bytes[14 + i] = static_cast<char>(size >> (8 * i));
  return bytes;
}

TEST(Replay, AFileOfAnotherKindFormatOrDamagedIsRefusedInOneLine) {
  const std::string good = Engine::EncodeReplay(ARun());
  constexpr std::size_t kBodyAt = 18;
  const std::string body = good.substr(kBodyAt);
  std::string otherFormat = good;
  // The format number starts right after the eight letters of the name. The checksum is left
  // alone, so the refusal must come from the format.
  otherFormat[8] = 3;
  std::string flipped = good;
  // Flipping one bit with XOR changes the byte whatever it held, while the header keeps the old
  // checksum.
  flipped[kBodyAt + 20] = static_cast<char>(flipped[kBodyAt + 20] ^ 0x10);
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // Each text is the start of the expected message, so "cut short" leaves the exact reason open.
  // The body with zero bytes is built with its length, 17, because a plain literal would end at
  // the first zero.
  const std::vector<Case> cases{
      {"nothing", "", "it is not a Huedrop replay"},
      {"a picture", "\x89PNG\r\n\x1a\n....", "it is not a Huedrop replay"},
      {"only the name", "HDREPLAY", "it is damaged: it ends too soon"},
      {"another format", otherFormat, "it was recorded in replay format 3; this game plays formats 1 to 2"},
      {"cut short", good.substr(0, good.size() - 5), "it is damaged: "},
      {"a byte changed", flipped, "it is damaged: its checksum does not match"},
      {"a body cut short", Resealed(good, kBodyAt, body.substr(0, body.size() - 3)), "it is damaged: it ends too soon"},
      {"bytes after the last frame", Resealed(good, kBodyAt, body + "x"), "it is damaged: bytes follow its last frame"},
      {"a frame count past any run",
       Resealed(good, kBodyAt, std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff\x0f", 17)),
       "it is damaged: a count of frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Engine::DecodeReplay(c.bytes);
      // Reached when the damaged bytes were accepted. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const Engine::ReplayError& error) {
      const std::string message = error.what();
      // rfind with position 0 can match at the very start alone, which makes it a prefix test.
      EXPECT_EQ(message.rfind(c.says, 0), 0u) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

TEST(FirstReadStore, KeepsWhatTheStoreHeldWhenEachKeyWasFirstTouchedAndAStoreInMemoryStartsThere) {
  Engine::MemoryStore player;
  player.SetInt("LevelID", 5);
  player.SetString("PlayerData", "{\"money\":3}");
  player.SetInt("Untouched", 1);
  Engine::FirstReadStore store(player);
  EXPECT_EQ(store.GetInt("LevelID"), 5);
  store.SetInt("LevelID", 6);
  // PlayerData is touched first by a write, so the wrapper has to fetch the old text before the
  // new one replaces it.
  store.SetString("PlayerData", "{\"money\":9}");
  store.SetInt("New", 2);
  EXPECT_FALSE(store.HasKey("Never"));
  EXPECT_EQ(player.GetInt("LevelID"), 6) << "the writes reach the store";
  // In the order the keys were first touched. "New" and "Never" had no value to keep, and
  // "Untouched" was not asked for through the wrapper.
  const std::vector<Engine::ReplayStoredValue> first{{"LevelID", 5, {}}, {"PlayerData", {}, "{\"money\":3}"}};
  EXPECT_EQ(store.FirstValues(), first);

  Engine::MemoryStore again;
  Engine::LoadReplayStart(again, store.FirstValues());
  EXPECT_EQ(again.GetInt("LevelID"), 5);
  EXPECT_EQ(again.GetString("PlayerData"), "{\"money\":3}");
  EXPECT_FALSE(again.HasKey("New"));
  EXPECT_FALSE(again.HasKey("Untouched"));
}

}  // namespace
