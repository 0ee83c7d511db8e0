/*
 * Packs a recorded run into bytes and reads it back, refusing bytes that are damaged or of an
 * unknown format. Writer and Reader hold the primitive encodings, and each write has a read that
 * must take the same fields in the same order. ReplayFrameWriter and ReplayFrameReader keep
 * matching state, the last time, the last whole microseconds and the current run, because a frame
 * is stored as its difference from the one before. EncodeReplay wraps the body in a header with
 * its size and checksum, and Decode checks that header before it parses anything behind it.
 */
#include "engine/replay.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace Engine {
namespace {

constexpr std::string_view kMagic = "HDREPLAY";
// 8 + 2 + 4 + 4 = 18 bytes, which Decode skips to reach the body.
constexpr std::size_t kHeaderSize = kMagic.size() + 2 + 4 + 4;  // magic, format, checksum, body size
// Far past any real run, so that a damaged count cannot ask for the machine's memory.
constexpr std::uint64_t kMostFrames = 100'000'000;
constexpr std::uint64_t kMostEvents = 1024;
constexpr std::uint64_t kMostStoredValues = 100'000;
constexpr std::uint64_t kMostText = 16 * 1024 * 1024;
// The highest key byte that ReadEvent accepts.
constexpr int kLastKey = static_cast<int>(KeyCode::E);
// A frame of its own: its header's low bit is set; then whether its time changed, whether the new
// time is written as its bits (else as whole microseconds, from the last such time), and past them
// how many events follow.
constexpr std::uint64_t kOwnFrame = 1;
constexpr std::uint64_t kNewTime = 2;
constexpr std::uint64_t kTimeInBits = 4;
constexpr int kEventsShift = 3;

// A float's bits and back, as they are kept (the web's library has no std::bit_cast).
std::uint32_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsFloat(std::uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The writer tests a time with this same conversion that the reader restores it with, so a time
// kept as microseconds comes back bit for bit.
float MicrosecondsToSeconds(std::int64_t micros) { return static_cast<float>(static_cast<double>(micros) * 1e-6); }

// Appends to the string it is given, or to its own.
class Writer {
 public:
  // Here out_ refers to the object's own member, so a copied Writer would go on writing into the
  // one it came from; hence no copies.
  Writer() : out_(own_) {}
  explicit Writer(std::string& out) : out_(out) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
  // 0x02. Values below 128 take one byte.
  void Varint(std::uint64_t value) {
    while (value >= 0x80) {
      Byte(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    Byte(static_cast<std::uint8_t>(value));
  }
  // Folds the sign into the lowest bit, so that small numbers of either sign stay short as a
  // varint: 0, -1, 1, -2 become 0, 1, 2, 3.
  void Signed(std::int64_t value) {
    Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  // Lowest byte first by shifting, so the file doesn't depend on the machine's byte order.
  void Fixed(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void Float(float value) { Fixed(FloatBits(value), 4); }
  void Text(std::string_view text) {
    Varint(text.size());
    out_.append(text);
  }
  std::string& Bytes() { return out_; }

 private:
  std::string own_;
  std::string& out_;
};

// Holds only a view, so the bytes must outlive it. Each read either stays within them or throws
// ReplayError.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}

  std::uint8_t Byte() {
    if (at_ >= in_.size()) throw ReplayError("it ends too soon");
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::uint64_t Varint() {
    std::uint64_t value = 0;
    // Ten bytes are enough for 64 bits; if the tenth still asks for more, the loop ends and the
    // number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t byte = Byte();
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    throw ReplayError("a number runs on too long");
  }
  std::uint64_t Varint(std::uint64_t most, const char* what) {
    const std::uint64_t value = Varint();
    if (value > most) throw ReplayError(fmt::format("{} {} is out of range", what, value));
    return value;
  }
  std::int64_t Signed() {
    const std::uint64_t value = Varint();
    // Undoes Writer::Signed: 3 gives 1 ^ -1 = -2.
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
  }
  std::uint64_t Fixed(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return value;
  }
  float Float(const char* what) {
    const float value = BitsFloat(static_cast<std::uint32_t>(Fixed(4)));
    if (!std::isfinite(value)) throw ReplayError(fmt::format("{} is not a number", what));
    return value;
  }
  std::string Text() {
    const std::uint64_t size = Varint(kMostText, "a text of length");
    // Compared with what is left rather than by adding to at_, and before the text is allocated.
    if (size > in_.size() - at_) throw ReplayError("it ends too soon");
    std::string text(in_.substr(at_, size));
    at_ += size;
    return text;
  }
  bool AtEnd() const { return at_ == in_.size(); }
  std::size_t At() const { return at_; }
  void Seek(std::size_t at) { at_ = at; }

 private:
  std::string_view in_;
  std::size_t at_ = 0;
};

void WriteValues(Writer& out, const std::vector<ReplayStoredValue>& values) {
  out.Varint(values.size());
  for (const ReplayStoredValue& value : values) {
    out.Text(value.key);
    // Bit 0 says a number follows, bit 1 a text; 0 is a key that had neither. With both, the
    // number comes first, as ReadValues expects.
    out.Byte(static_cast<std::uint8_t>((value.number ? 1 : 0) | (value.text ? 2 : 0)));
    if (value.number) out.Signed(*value.number);
    if (value.text) out.Text(*value.text);
  }
}

std::vector<ReplayStoredValue> ReadValues(Reader& in) {
  // The count is bounded before the vector is sized from it.
  std::vector<ReplayStoredValue> values(in.Varint(kMostStoredValues, "a count of stored values"));
  for (ReplayStoredValue& value : values) {
    value.key = in.Text();
    const std::uint8_t kinds = in.Byte();
    if (kinds > 3) throw ReplayError(fmt::format("a stored value of kind {} is unknown", kinds));
    if ((kinds & 1) != 0) {
      const std::int64_t number = in.Signed();
      // Checked while still 64 bits wide, since the cast below would otherwise quietly turn it
      // into another number.
      if (number < INT32_MIN || number > INT32_MAX) throw ReplayError("a stored number is out of range");
      value.number = static_cast<std::int32_t>(number);
    }
    if ((kinds & 2) != 0) value.text = in.Text();
  }
  return values;
}

// Far past the longest frame the game runs.
constexpr std::uint64_t kMostEventMicros = 1'000'000;

ReplayEvent ReadEvent(Reader& in, std::uint16_t format) {
  ReplayEvent event;
  const std::uint8_t kind = in.Byte();
  // Screen is the last kind in the enum, so a greater byte names none; a kind added after it must
  // move this bound.
  if (kind > static_cast<std::uint8_t>(ReplayEvent::Kind::Screen)) {
    throw ReplayError(fmt::format("an event of kind {} is unknown", kind));
  }
  event.kind = static_cast<ReplayEvent::Kind>(kind);
  switch (event.kind) {
    case ReplayEvent::Kind::FingerDown:
    case ReplayEvent::Kind::FingerUp:
      event.finger = static_cast<int>(in.Varint(1 << 20, "a finger"));
      event.x = in.Float("a finger's point");
      event.y = in.Float("a finger's point");
      break;
    case ReplayEvent::Kind::KeyDown:
    case ReplayEvent::Kind::KeyUp: {
      const std::uint8_t key = in.Byte();
      if (key > kLastKey) throw ReplayError(fmt::format("a key {} is unknown", key));
      event.key = static_cast<KeyCode>(key);
      break;
    }
    case ReplayEvent::Kind::Background:
      break;
    case ReplayEvent::Kind::Screen:
      event.x = in.Float("a screen's size");
      event.y = in.Float("a screen's size");
      event.pixelWidth = static_cast<int>(in.Varint(1 << 16, "a screen's width"));
      event.pixelHeight = static_cast<int>(in.Varint(1 << 16, "a screen's height"));
      break;
  }
  // Format 1 has no time here, so micros stays 0, the frame's start. Reading one anyway would take
  // the next record's bytes.
  if (format >= 2 && event.kind != ReplayEvent::Kind::Screen) {
    event.micros = static_cast<std::uint32_t>(in.Varint(kMostEventMicros, "an event's time"));
  }
  return event;
}

}  // namespace

std::uint32_t ReplayChecksum(std::string_view body) {
  std::uint32_t hash = 2166136261u;
  // The cast matters where char is signed: a byte from 0x80 up would otherwise be widened with its
  // sign and change the sum from platform to platform.
  for (const char c : body) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash;
}

float InWholeMicroseconds(double seconds) { return MicrosecondsToSeconds(std::llround(seconds * 1e6)); }

ReplayFrameReader::ReplayFrameReader(std::string packed, std::uint16_t format)
    : packed_(std::move(packed)), format_(format) {
  // An empty string is what the default constructor passes; count_ stays 0 and AtEnd holds at
  // once.
  if (packed_.empty()) return;  // no frames
  Reader in(packed_);
  count_ = in.Varint(kMostFrames, "a count of frames");
  at_ = in.At();
  // The loop below unpacks all the frames once only to check them, keeping none but the latest.
  // Everything Unpack carries from frame to frame is then put back: a micros_ left over, for
  // instance, would shift each later time that is stored as a difference.
  const std::size_t first = at_;
  while (unpacked_ < count_) Unpack();
  if (at_ != packed_.size()) throw ReplayError("bytes follow its last frame");
  at_ = first;
  unpacked_ = 0;
  run_ = 0;
  micros_ = 0;
  next_ = {};
  // Keeps one frame unpacked ahead, which is what Peek shows and Next hands out.
  if (count_ > 0) Unpack();
}

ReplayFrame ReplayFrameReader::Next() {
  // Copied first, because Unpack overwrites next_. Call it only while AtEnd is false.
  ReplayFrame frame = next_;
  ++position_;
  if (!AtEnd()) Unpack();
  return frame;
}

void ReplayFrameReader::Unpack() {
  ++unpacked_;
  // Only the events are cleared. The time stays, since a frame in a run, or one without kNewTime,
  // repeats the last one.
  next_.events.clear();
  if (run_ > 0) {
    --run_;
    return;
  }
  // A new Reader each time, as one kept as a member would hold a view of packed_ that goes stale
  // when this object is copied or moved.
  Reader in(packed_);
  in.Seek(at_);
  const std::uint64_t header = in.Varint();
  if ((header & kOwnFrame) == 0) {
    const std::uint64_t run = header >> 1;
    // This frame is already counted in unpacked_, hence the 1: with 10 frames and unpacked_ at 4,
    // a run may cover frames 4 to 10, which is 7.
    if (run == 0 || run > count_ - unpacked_ + 1) throw ReplayError("a run of frames is out of range");
    // The frame being unpacked is the first of the run.
    run_ = run - 1;
    at_ = in.At();
    return;
  }
  if ((header & kNewTime) != 0) {
    if ((header & kTimeInBits) != 0) {
      next_.seconds = in.Float("a frame's time");
    } else {
      // The difference is from the last time stored in microseconds; times stored as bits in
      // between leave micros_ alone, as the writer leaves lastMicros_.
      micros_ += in.Signed();
      next_.seconds = MicrosecondsToSeconds(micros_);
    }
    // Written as a negated range so that a NaN would fail it too.
    if (!(next_.seconds >= 0.0f && next_.seconds <= 60.0f))
      throw ReplayError(fmt::format("a frame of {} s is out of range", next_.seconds));
  }
  const std::uint64_t events = header >> kEventsShift;
  if (events > kMostEvents) throw ReplayError(fmt::format("a frame of {} events is out of range", events));
  for (std::uint64_t i = 0; i < events; ++i) next_.events.push_back(ReadEvent(in, format_));
  at_ = in.At();
}

// A run of frames of the same time with no input is one header: its length, shifted past a clear
// low bit. A frame of its own sets the low bit, then says whether its time changed and how many
// events follow.
void ReplayFrameWriter::EndRun() {
  // A run of 5 is written as 10. An empty one must not be written, as the reader refuses a length
  // of 0.
  if (run_ == 0) return;
  Writer(records_).Varint(run_ << 1);
  run_ = 0;
}

void ReplayFrameWriter::Add(const ReplayFrame& frame) { Add(frame.seconds, frame.events); }

void ReplayFrameWriter::Add(float seconds, std::span<const ReplayEvent> events) {
  ++count_;
  // Compared as bits, so that 0 and -0 count as different times and each is restored exactly. The
  // first frame is compared with 0, which is also where the reader starts.
  const bool sameTime = FloatBits(seconds) == FloatBits(lastSeconds_);
  if (sameTime && events.empty()) {
    ++run_;
    return;
  }
  // The waiting run came before this frame, so it has to be written first.
  EndRun();
  const auto micros = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
  // True when rounding to microseconds would lose something of the float. A time of 0.016 s is
  // exactly what 16000 microseconds convert to, so it goes as a difference.
  const bool inBits = MicrosecondsToSeconds(micros) != seconds;
  Writer out(records_);
  // A new time in microseconds with two events gives 1 | 2 | (2 << 3) = 19.
  out.Varint(kOwnFrame | (sameTime ? 0 : kNewTime) | (!sameTime && inBits ? kTimeInBits : 0) |
             (std::uint64_t{events.size()} << kEventsShift));
  if (!sameTime && inBits) {
    out.Float(seconds);
  } else if (!sameTime) {
    out.Signed(micros - lastMicros_);
    lastMicros_ = micros;
  }
  if (!sameTime) lastSeconds_ = seconds;
  for (const ReplayEvent& event : events) {
    out.Byte(static_cast<std::uint8_t>(event.kind));
    switch (event.kind) {
      case ReplayEvent::Kind::FingerDown:
      case ReplayEvent::Kind::FingerUp:
        out.Varint(static_cast<std::uint64_t>(event.finger));
        out.Float(event.x);
        out.Float(event.y);
        break;
      case ReplayEvent::Kind::KeyDown:
      case ReplayEvent::Kind::KeyUp:
        out.Byte(static_cast<std::uint8_t>(event.key));
        break;
      case ReplayEvent::Kind::Background:
        break;
      case ReplayEvent::Kind::Screen:
        out.Float(event.x);
        out.Float(event.y);
        out.Varint(static_cast<std::uint64_t>(event.pixelWidth));
        out.Varint(static_cast<std::uint64_t>(event.pixelHeight));
        break;
    }
    // Written for format 2, and last in the record, where ReadEvent looks for it.
    if (event.kind != ReplayEvent::Kind::Screen) out.Varint(event.micros);
  }
}

std::string ReplayFrameWriter::Packed() const {
  Writer out;
  out.Varint(count_);
  out.Bytes().append(records_);
  // The run still open is added to the copy only, leaving the writer unchanged, so frames can be
  // added after this call and the run goes on growing.
  if (run_ > 0) out.Varint(run_ << 1);
  return std::move(out.Bytes());
}

std::string EncodeReplay(const Replay& replay) {
  ReplayFrameWriter frames;
  for (const ReplayFrame& frame : replay.frames) frames.Add(frame);
  return EncodeReplay(replay, frames);
}

std::string EncodeReplay(const Replay& start, const ReplayFrameWriter& frames) {
  Writer body;
  body.Text(start.gameVersion);
  body.Fixed(start.seed, 8);
  WriteValues(body, start.options);
  WriteValues(body, start.summary);
  WriteValues(body, start.start);
  // The frames go last and carry no length in bytes: they reach to the end of the body, and the
  // reader refuses anything after them.
  body.Bytes().append(frames.Packed());

  // The header can only be made once the body is complete, since it holds the body's checksum and
  // size.
  Writer file;
  file.Bytes().append(kMagic);
  file.Fixed(kReplayFormat, 2);
  file.Fixed(ReplayChecksum(body.Bytes()), 4);
  file.Fixed(body.Bytes().size(), 4);
  file.Bytes().append(body.Bytes());
  return std::move(file.Bytes());
}

namespace {

// The header checked; the body's start read, and its frames when asked for.
StreamedReplay Decode(std::string_view bytes, bool withFrames) {
  // Checked before the length, so a short file of another sort is told apart from a replay cut off
  // early.
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    throw ReplayError("it is not a Huedrop replay");
  }
  if (bytes.size() < kHeaderSize) throw ReplayError("it is damaged: it ends too soon");
  Reader header(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
  const auto format = static_cast<std::uint16_t>(header.Fixed(2));
  // Comes before the size and checksum, so a replay from an unsupported format is reported as that
  // and not as damage.
  if (format < kOldestReplayFormat || format > kReplayFormat) {
    throw ReplayError(fmt::format("it was recorded in replay format {}; this game plays formats {} to {}", format,
                                  kOldestReplayFormat, kReplayFormat));
  }
  const auto checksum = static_cast<std::uint32_t>(header.Fixed(4));
  const std::uint64_t size = header.Fixed(4);
  const std::string_view body = bytes.substr(kHeaderSize);
  if (body.size() != size) throw ReplayError(fmt::format("it is damaged: {} bytes of {}", body.size(), size));
  // Covers the frames as well, so DecodeReplayStart also notices a change in the part it leaves
  // unread.
  if (ReplayChecksum(body) != checksum) throw ReplayError("it is damaged: its checksum does not match");
  try {
    Reader in(body);
    StreamedReplay replay;
    replay.start.gameVersion = in.Text();
    replay.start.seed = in.Fixed(8);
    replay.start.options = ReadValues(in);
    replay.start.summary = ReadValues(in);
    replay.start.start = ReadValues(in);
    if (!withFrames) return replay;
    // A replay has its count of frames, if only a nought.
    if (in.AtEnd()) throw ReplayError("it ends too soon");
    // The reader gets its own copy of the frames' bytes, so the result stays usable after the
    // caller's bytes are gone.
    replay.frames = ReplayFrameReader(std::string(body.substr(in.At())), format);
    return replay;
  } catch (const ReplayError& error) {
    // Adds the prefix to whatever the Reader or the frame check threw, so the caller gets one
    // complete line.
    throw ReplayError(fmt::format("it is damaged: {}", error.what()));
  }
}

}  // namespace

Replay DecodeReplay(std::string_view bytes) {
  StreamedReplay streamed = Decode(bytes, true);
  Replay replay = std::move(streamed.start);
  replay.frames.reserve(streamed.frames.Count());
  while (!streamed.frames.AtEnd()) replay.frames.push_back(streamed.frames.Next());
  return replay;
}

StreamedReplay DecodeReplayStreamed(std::string_view bytes) { return Decode(bytes, true); }

Replay DecodeReplayStart(std::string_view bytes) { return std::move(Decode(bytes, false).start); }

}  // namespace Engine
