#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio_output.h"

namespace OpenAl {

// The audio output of a front end with sound, on OpenAL (OpenAL Soft on the desktop, emscripten's
// OpenAL on the web). Each source id gets a voice of its own; one-shots share a small pool of
// sources. It makes its context current, so keep one at a time.
class OpenAlAudio final : public Engine::AudioOutput {
 public:
  // Opens the default device. With no device it writes one warning and gives nullptr: the game
  // then runs silent.
  static std::unique_ptr<OpenAlAudio> Open();

  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  void Play(int sourceId, const Engine::AudioClipPtr& clip, bool loop, float volume) override;
  void PlayOneShot(int sourceId, const Engine::AudioClipPtr& clip, float volume, float pitch) override;
  void Stop(int sourceId) override;

  // Sources made for one-shots so far; finished ones are played again before a new one is made.
  std::size_t OneShotSources() const { return oneShots_.size(); }
  // Buffers made so far, one per clip.
  std::size_t Buffers() const { return buffers_.size(); }

  // One-shots sounding at once at most; past that the oldest is cut.
  static constexpr std::size_t kMaxOneShots = 24;

 private:
  struct Buffer {
    Engine::AudioClipPtr clip;  // held so that the key stays this clip's
    ALuint buffer = 0;          // 0 when the clip has no sound or could not be loaded
  };
  struct OneShot {
    ALuint source = 0;
    int ownerId = 0;  // the source id that started it, 0 once stopped
    std::uint64_t started = 0;
  };

  OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  ALuint BufferFor(const Engine::AudioClipPtr& clip);
  // A new source set up for flat, unpositioned sound; 0 if none could be made.
  ALuint MakeSource();
  OneShot* FreeOneShot();
  // True (and a warning, the first time) when the last AL calls failed.
  bool Failed(const char* what);

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<const Engine::AudioClip*, Buffer> buffers_;
  std::map<int, ALuint> voices_;
  std::vector<OneShot> oneShots_;
  std::uint64_t oneShotsStarted_ = 0;
  bool warned_ = false;
};

}  // namespace OpenAl
