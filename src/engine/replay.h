#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

namespace Engine {

// What reached the game from outside in one frame of a front end, in the order it came.
struct ReplayEvent {
  enum class Kind : std::uint8_t { FingerDown, FingerUp, KeyDown, KeyUp, Background, Screen };
  Kind kind = Kind::FingerDown;
  int finger = 0;  // FingerDown, FingerUp
  float x = 0.0f;  // the point of a finger; the screen's size in the units of presses
  float y = 0.0f;
  KeyCode key = KeyCode::Space;  // KeyDown, KeyUp
  int pixelWidth = 0;            // Screen: the size the front end draws at
  int pixelHeight = 0;
  // How long after its frame began it happened, in whole microseconds; a screen has no time.
  std::uint32_t micros = 0;

  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct ReplayFrame {
  float seconds = 0.0f;  // exactly as the front end gave it to the game
  std::vector<ReplayEvent> events;

  friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

// A stored value as the run found it when it first asked for its key: a number, a text, or none.
struct ReplayStoredValue {
  std::string key;
  std::optional<std::int32_t> number;
  std::optional<std::string> text;

  friend bool operator==(const ReplayStoredValue&, const ReplayStoredValue&) = default;
};

// Everything a run needs to be played again frame for frame, and nothing more: the game's version,
// the seed, the options the game was started with, the saved game as the run found it, and each
// frame's time and input; and a few figures of what it came to.
struct Replay {
  std::string gameVersion;
  std::uint64_t seed = 0;
  std::vector<ReplayStoredValue> options;
  // What the run came to (its results, its best), for choosing which replays to keep; playing it
  // needs none of it.
  std::vector<ReplayStoredValue> summary;
  std::vector<ReplayStoredValue> start;
  std::vector<ReplayFrame> frames;

  friend bool operator==(const Replay&, const Replay&) = default;
};

// A file that is no replay of this game's format, or a damaged one; what() is one line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Format 2 gives each event its time in its frame; format 1's events all came at their frame's
// start, as the game then took them, and still play so.
inline constexpr std::uint16_t kReplayFormat = 2;
inline constexpr std::uint16_t kOldestReplayFormat = 1;

// Frames packed as they come, so that a recording costs a few bytes a frame however long the run:
// a run of frames of the same time with no input takes a few bytes whatever its length.
class ReplayFrameWriter {
 public:
  void Add(const ReplayFrame& frame);
  void Add(float seconds, std::span<const ReplayEvent> events);
  std::uint64_t Count() const { return count_; }
  // The frames' bytes as a replay holds them.
  std::string Packed() const;

 private:
  void EndRun();

  std::string records_;
  std::uint64_t count_ = 0;
  std::uint64_t run_ = 0;  // frames like the last, not written yet
  float lastSeconds_ = 0.0f;
  std::int64_t lastMicros_ = 0;
};

// What the file's header holds of its body, to tell a damaged file from a whole one (FNV-1a).
std::uint32_t ReplayChecksum(std::string_view body);

// A measured frame time rounded to whole microseconds, as front ends with a clock hand it to the
// game: a replay keeps such a time in two or three bytes, any other in four.
float InWholeMicroseconds(double seconds);

// The file's bytes: a header naming the format and guarding the rest, the run's start, the frames.
std::string EncodeReplay(const Replay& replay);
std::string EncodeReplay(const Replay& start, const ReplayFrameWriter& frames);  // start's frames unused
// A replay's frames, unpacked one at a time as they are played: a long run's are millions, which
// would take a hundred megabytes unpacked at once.
class ReplayFrameReader {
 public:
  // Every frame is checked first: a damaged one throws ReplayError here, never while playing.
  explicit ReplayFrameReader(std::string packed = {}, std::uint16_t format = kReplayFormat);
  std::uint64_t Count() const { return count_; }
  // How many frames Next has given.
  std::uint64_t Position() const { return position_; }
  bool AtEnd() const { return position_ == count_; }
  // The next frame, not taken yet; only before the end.
  const ReplayFrame& Peek() const { return next_; }
  ReplayFrame Next();

 private:
  // Unpacks the frame after the one given last into next_.
  void Unpack();

  std::string packed_;
  std::size_t at_ = 0;  // into packed_, past the count
  std::uint64_t count_ = 0;
  std::uint64_t position_ = 0;
  std::uint64_t unpacked_ = 0;
  std::uint16_t format_;
  std::uint64_t run_ = 0;  // frames like the last still to come of a run
  std::int64_t micros_ = 0;
  ReplayFrame next_;
};

// A replay with its frames left packed, for playing it as it goes.
struct StreamedReplay {
  Replay start;  // all but the frames
  ReplayFrameReader frames;
};

// Throw ReplayError for bytes of another format or version, or damaged ones.
Replay DecodeReplay(std::string_view bytes);
StreamedReplay DecodeReplayStreamed(std::string_view bytes);
// The same checks, and all but the frames, which are left unread: what a replay says of its run
// without the memory its frames take once unpacked (a long run's are millions).
Replay DecodeReplayStart(std::string_view bytes);

}  // namespace Engine
