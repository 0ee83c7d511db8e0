/*
 * Plays clips through OpenAL, giving each source id its own voice and letting one-shots borrow
 * sources from a capped pool. A clip becomes a 16-bit mono buffer the first time it is played and
 * stays in buffers_ until the object is destroyed. Both kinds of play fetch the buffer, stop the
 * source, let MakeRoom rebalance the gains, start the source and then record what it plays. The
 * next MakeRoom sums those records, so they must match what the sources really hold. They point
 * into buffers_, a map whose entries do not move as others are added.
 */
#include "platform/al/openal_audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"

namespace OpenAl {

namespace {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float sample : samples) {
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Both ends scale by 32767, so -1.0 becomes -32767 and 0.5 becomes 16384; without the clamp, a
    // sample past full scale would not fit in 16 bits.
    pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
  }
  return pcm;
}

bool IsPlaying(ALuint source) {
  // Preset so that a failed query counts as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// The loudest sample from the start of each step of `step` samples to the end.
std::vector<float> FallingPeak(const std::vector<float>& samples, std::size_t step) {
  // Rounded up so that a partial last step has an entry: 600 samples in steps of 256 give 3.
  std::vector<float> peaks((samples.size() + step - 1) / step, 0.0f);
  float loudest = 0.0f;
  // Walking backwards lets one running maximum serve every step; 600 samples fill entries 2, 1 and
  // 0 at samples 512, 256 and 0. The limit of 1 matches the clamp in ToPcm16.
  for (std::size_t i = samples.size(); i-- > 0;) {
    loudest = std::max(loudest, std::min(std::fabs(samples[i]), 1.0f));
    if (i % step == 0) peaks[i / step] = loudest;
  }
  return peaks;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Engine::Log::Warning("Audio: no sound device could be opened; playing silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // Each failure undoes what was opened before it, as no object exists yet to close it.
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Engine::Log::Warning("Audio: the sound device gave no context; playing silent");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Engine::Log::Info(fmt::format("Audio: OpenAL on {}", name ? name : "the default device"));
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context));
}

OpenAlAudio::~OpenAlAudio() {
  for (const auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  for (const OneShot& oneShot : oneShots_) {
    alSourceStop(oneShot.source);
    alDeleteSources(1, &oneShot.source);
  }
  // Buffers can only go once no source holds them.
  for (const auto& [clip, buffer] : buffers_) {
    if (buffer.buffer != 0) alDeleteBuffers(1, &buffer.buffer);
  }
  // A context must not be current when it is destroyed, and the device can close only after its
  // context is gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudio::Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) {
  auto found = voices_.find(sourceId);
  // A voice is made on the first play of its id and then kept. If no source can be made nothing is
  // stored, so the next play tries again.
  if (found == voices_.end()) {
    const ALuint made = MakeSource();
    if (made == 0) return;
    found = voices_.emplace(sourceId, Voice{made, {}}).first;
  }
  Voice& voice = found->second;
  // A source's buffer can only change while it is stopped; stopping also starts it over.
  alSourceStop(voice.source);
  // Cleared before the early return, so a clip without sound leaves the voice silent and with no
  // record.
  voice.playing = {};
  const Buffer* buffer = BufferFor(clip);
  if (buffer == nullptr) return;
  const Playing playing{buffer, std::max(volume, 0.0f), loop};
  const float gain = MakeRoom(voice.source, playing);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer->buffer));
  alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice.source, AL_GAIN, gain);
  alSourcePlay(voice.source);
  voice.playing = playing;
  Failed("playing a voice");
}

void OpenAlAudio::PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume, float pitch) {
  // Looked up before a source is taken, so a clip without sound never cuts a one-shot that is
  // still playing.
  const Buffer* buffer = BufferFor(clip);
  if (buffer == nullptr) return;
  OneShot* oneShot = FreeOneShot();
  if (!oneShot) return;
  // Needed when the pool is full: the source handed back may still be sounding.
  alSourceStop(oneShot->source);
  const Playing playing{buffer, std::max(volume, 0.0f), false};
  const float gain = MakeRoom(oneShot->source, playing);
  alSourcei(oneShot->source, AL_BUFFER, static_cast<ALint>(buffer->buffer));
  alSourcef(oneShot->source, AL_GAIN, gain);
  // Set on every play: the pooled source keeps the pitch of whatever it played last.
  alSourcef(oneShot->source, AL_PITCH, pitch);
  alSourcePlay(oneShot->source);
  oneShot->ownerId = sourceId;
  oneShot->started = ++oneShotsStarted_;
  oneShot->playing = playing;
  Failed("playing a one-shot");
}

void OpenAlAudio::Stop(int sourceId) {
  // The voice keeps its source and its record; MakeRoom skips it because it no longer plays.
  if (auto found = voices_.find(sourceId); found != voices_.end()) alSourceStop(found->second.source);
  for (OneShot& oneShot : oneShots_) {
    if (oneShot.ownerId != sourceId) continue;
    alSourceStop(oneShot.source);
    oneShot.ownerId = 0;
  }
  Failed("stopping");
}

// Looping sounds keep their volume and take their room first; the others share what is left by one
// factor. Gains are worked out from the asked volumes, not the current gains, so sounds turned
// down earlier come back up once there is room.
float OpenAlAudio::MakeRoom(ALuint starting, const Playing& adding) {
  // The loudest sample a source has still to play, at full volume; a loop plays all of it again.
  const auto stillToPlay = [](ALuint source, const Playing& playing) {
    const std::vector<float>& peaks = playing.buffer->fallingPeak;
    ALint offset = 0;
    if (!playing.loop) alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // Rounds down to the step's start, so the peak may be too high but never too low: offset 600
    // reads step 2, which covers sample 512 onwards.
    const std::size_t step = static_cast<std::size_t>(std::max(offset, 0)) / kPeakStep;
    return step < peaks.size() ? peaks[step] : 0.0f;
  };
  std::vector<std::pair<ALuint, const Playing*>> ending;
  float looped = 0.0f;
  float shared = 0.0f;
  const auto add = [&](ALuint source, const Playing& playing) {
    // The starting source is left out because its new sound is added separately below.
    if (source == starting || playing.buffer == nullptr || !IsPlaying(source)) return;
    const float room = playing.volume * stillToPlay(source, playing);
    if (playing.loop) {
      looped += room;
    } else {
      shared += room;
      ending.emplace_back(source, &playing);
    }
  };
  for (const auto& [id, voice] : voices_) add(voice.source, voice.playing);
  for (const OneShot& oneShot : oneShots_) add(oneShot.source, oneShot.playing);
  // The new sound has its whole clip ahead, so the first entry, the peak of the entire clip,
  // applies.
  const float adds = adding.volume * (adding.buffer->fallingPeak.empty() ? 0.0f : adding.buffer->fallingPeak.front());
  (adding.loop ? looped : shared) += adds;
  // With 0.4 looped and 0.95 shared, the factor is (0.97 - 0.4) / 0.95 = 0.6. Loops that fill the
  // headroom alone bring it to 0, and a sum that fits leaves it at 1.
  const float factor = shared > 0.0f ? std::clamp((kHeadroom - looped) / shared, 0.0f, 1.0f) : 1.0f;
  // Turned down before the new sound starts, so that the sum never overshoots on the way.
  for (const auto& [source, playing] : ending) alSourcef(source, AL_GAIN, playing->volume * factor);
  return adding.loop ? adding.volume : adding.volume * factor;
}

const OpenAlAudio::Buffer* OpenAlAudio::BufferFor(const Engine::AudioClipPtr& clip) {
  if (!clip) return nullptr;
  if (auto found = buffers_.find(clip.get()); found != buffers_.end()) {
    return found->second.buffer != 0 ? &found->second : nullptr;
  }

  // Entered before the checks, so a clip that is empty or fails to load is remembered with buffer
  // 0 and not tried again.
  Buffer& entry = buffers_[clip.get()];
  entry.clip = clip;
  if (clip->Samples().empty() || clip->SampleRate() <= 0) return nullptr;
  const std::vector<std::int16_t> pcm = ToPcm16(clip->Samples());
  alGenBuffers(1, &entry.buffer);
  if (Failed("making a buffer")) {
    entry.buffer = 0;
    return nullptr;
  }
  alBufferData(entry.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip->SampleRate());
  if (Failed("loading a clip")) {
    alDeleteBuffers(1, &entry.buffer);
    entry.buffer = 0;
    return nullptr;
  }
  entry.fallingPeak = FallingPeak(clip->Samples(), kPeakStep);
  return &entry;
}

ALuint OpenAlAudio::MakeSource() {
  ALuint source = 0;
  alGenSources(1, &source);
  if (Failed("making a source")) return 0;
  // Sound is not placed in space: every source sits on the listener, at full level.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

// Prefers a finished source, then a new one, then the one started longest ago. The pointer holds
// only until the pool next grows, as push_back may move the entries.
OpenAlAudio::OneShot* OpenAlAudio::FreeOneShot() {
  for (OneShot& oneShot : oneShots_) {
    if (!IsPlaying(oneShot.source)) return &oneShot;
  }
  if (oneShots_.size() < kMaxOneShots) {
    const ALuint source = MakeSource();
    if (source != 0) {
      oneShots_.push_back({source, 0, 0, {}});
      return &oneShots_.back();
    }
  }
  // Empty here means that not even a first source could be made.
  if (oneShots_.empty()) return nullptr;
  return &*std::min_element(oneShots_.begin(), oneShots_.end(),
                            [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
}

bool OpenAlAudio::Failed(const char* what) {
  // Reading the error also clears it, so this covers the calls since the last check, not just the
  // latest one.
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR) return false;
  if (!warned_) {
    const ALchar* text = alGetString(error);
    Engine::Log::Warning(fmt::format("Audio: OpenAL failed {}: {}", what, text ? text : "unknown error"));
    warned_ = true;
  }
  return true;
}

}  // namespace OpenAl
