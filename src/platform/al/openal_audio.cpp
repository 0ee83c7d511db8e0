/*
 * Plays clips through OpenAL in two ways: a voice that stays with its source id and starts over on
 * each Play, and one-shots that borrow sources from a pool. Both take their sound from BufferFor,
 * which converts a clip to 16-bit mono on first use and remembers the outcome. Open makes the
 * context current, and the other methods rely on that. AL errors are read after groups of calls,
 * and only the first one is logged.
 */
#include "platform/al/openal_audio.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace OpenAl {

namespace {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(samples.size());
  for (float sample : samples) {
    // Without the clamp a sample past full scale would not fit 16 bits. 1.0 becomes 32767, -1.0
    // becomes -32767, and 0.5 gives 16383.5, rounded to 16384.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    pcm.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
  }
  return pcm;
}

bool IsPlaying(ALuint source) {
  // Preset because a failed query leaves the value untouched; the source then counts as free.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Engine::Log::Warning("Audio: no sound device could be opened; playing silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // A context can be created and still refuse to become current, so it is destroyed here before
    // its device is closed.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Engine::Log::Warning("Audio: the sound device gave no context; playing silent");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Engine::Log::Info(fmt::format("Audio: OpenAL on {}", name ? name : "the default device"));
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(device, context));
}

OpenAlAudio::~OpenAlAudio() {
  for (const auto& [id, source] : voices_) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  for (const OneShot& oneShot : oneShots_) {
    alSourceStop(oneShot.source);
    alDeleteSources(1, &oneShot.source);
  }
  // Buffers can only go once no source holds them.
  for (const auto& [clip, buffer] : buffers_) {
    if (buffer.buffer != 0) alDeleteBuffers(1, &buffer.buffer);
  }
  // The context has to stop being current before it is destroyed, and the device closes last
  // because the context belongs to it.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudio::Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) {
  auto found = voices_.find(sourceId);
  if (found == voices_.end()) {
    const ALuint made = MakeSource();
    if (made == 0) return;
    found = voices_.emplace(sourceId, made).first;
  }
  const ALuint source = found->second;
  // A source's buffer can only change while it is stopped; stopping also starts it over.
  alSourceStop(source);
  const ALuint buffer = BufferFor(clip);
  // The voice is already stopped by now, so a clip without a buffer leaves this id silent rather
  // than playing its previous sound.
  if (buffer == 0) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // OpenAL rejects a negative gain and would keep the old one.
  alSourcef(source, AL_GAIN, std::max(volume, 0.0f));
  alSourcePlay(source);
  Failed("playing a voice");
}

void OpenAlAudio::PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume, float pitch) {
  const ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  OneShot* oneShot = FreeOneShot();
  if (!oneShot) return;
  // FreeOneShot may hand over a source that is still sounding, and OpenAL refuses a new buffer on
  // a playing source.
  alSourceStop(oneShot->source);
  alSourcei(oneShot->source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(oneShot->source, AL_GAIN, std::max(volume, 0.0f));
  // Set on every play: the pooled source keeps the pitch of whatever it played last.
  alSourcef(oneShot->source, AL_PITCH, pitch);
  alSourcePlay(oneShot->source);
  oneShot->ownerId = sourceId;
  oneShot->started = ++oneShotsStarted_;
  Failed("playing a one-shot");
}

void OpenAlAudio::Stop(int sourceId) {
  if (auto found = voices_.find(sourceId); found != voices_.end()) alSourceStop(found->second);
  // One id can own several one-shots at once, so the whole pool is searched.
  for (OneShot& oneShot : oneShots_) {
    if (oneShot.ownerId != sourceId) continue;
    alSourceStop(oneShot.source);
    oneShot.ownerId = 0;
  }
  Failed("stopping");
}

ALuint OpenAlAudio::BufferFor(const Engine::AudioClipPtr& clip) {
  if (!clip) return 0;
  if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.buffer;

  // The entry is stored before the clip is checked, so a clip that is empty or fails to load is
  // remembered as 0 and not converted again on the next play.
  Buffer& entry = buffers_[clip.get()];
  entry.clip = clip;
  if (clip->Samples().empty() || clip->SampleRate() <= 0) return 0;
  const std::vector<std::int16_t> pcm = ToPcm16(clip->Samples());
  alGenBuffers(1, &entry.buffer);
  if (Failed("making a buffer")) {
    entry.buffer = 0;
    return 0;
  }
  alBufferData(entry.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip->SampleRate());
  if (Failed("loading a clip")) {
    alDeleteBuffers(1, &entry.buffer);
    entry.buffer = 0;
  }
  return entry.buffer;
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

// Prefers a source that has finished, then a new one while the pool holds fewer than 24, then the
// one with the lowest start number, whose sound is cut. If no new source can be made, the oldest
// is reused, and null comes back only from an empty pool. The pointer leads into the vector, so it
// holds only until the pool next grows.
OpenAlAudio::OneShot* OpenAlAudio::FreeOneShot() {
  for (OneShot& oneShot : oneShots_) {
    if (!IsPlaying(oneShot.source)) return &oneShot;
  }
  if (oneShots_.size() < kMaxOneShots) {
    const ALuint source = MakeSource();
    if (source != 0) {
      oneShots_.push_back({source, 0, 0});
      return &oneShots_.back();
    }
  }
  if (oneShots_.empty()) return nullptr;
  return &*std::min_element(oneShots_.begin(), oneShots_.end(),
                            [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
}

bool OpenAlAudio::Failed(const char* what) {
  // alGetError returns the first error recorded since it was last read and clears it, so an error
  // left by an earlier unchecked call is reported under this `what`.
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
