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
  // The most the voices sounding at once may add up to, each at its gain times the loudest sample
  // it has still to play. When a new sound would take the sum past it, every sound that ends by
  // itself (all but the looping music) is turned down by one factor, the new one with them, so
  // that they fit: the mix never clips, whatever the device's panning (none gives a channel more
  // than full gain) and however many sounds stack, and no sound is lost under the others.
  static constexpr float kHeadroom = 0.97f;

 private:
  // Samples per step of a clip's falling peak.
  static constexpr std::size_t kPeakStep = 256;

  struct Buffer {
    Engine::AudioClipPtr clip;  // held so that the key stays this clip's
    ALuint buffer = 0;          // 0 when the clip has no sound or could not be loaded
    // The loudest sample from the start of each step to the clip's end.
    std::vector<float> fallingPeak;
  };
  // What a source plays, to sum the room it takes.
  struct Playing {
    const Buffer* buffer = nullptr;
    float volume = 0.0f;  // as asked for; the source's gain is this times the shared factor
    bool loop = false;
  };
  struct Voice {
    ALuint source = 0;
    Playing playing;
  };
  struct OneShot {
    ALuint source = 0;
    int ownerId = 0;  // the source id that started it, 0 once stopped
    std::uint64_t started = 0;
    Playing playing;
  };

  OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  // The buffer of the clip, made the first time; nullptr when it has no sound.
  const Buffer* BufferFor(const Engine::AudioClipPtr& clip);
  // Makes room for a sound about to start on `starting`: turns the sounds that end by themselves
  // down (or back up towards their volume) so that with it they fit under kHeadroom, and gives
  // the gain it is to start at.
  float MakeRoom(ALuint starting, const Playing& adding);
  // A new source set up for flat, unpositioned sound; 0 if none could be made.
  ALuint MakeSource();
  OneShot* FreeOneShot();
  // True (and a warning, the first time) when the last AL calls failed.
  bool Failed(const char* what);

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<const Engine::AudioClip*, Buffer> buffers_;
  std::map<int, Voice> voices_;
  std::vector<OneShot> oneShots_;
  std::uint64_t oneShotsStarted_ = 0;
  bool warned_ = false;
};

}  // namespace OpenAl
