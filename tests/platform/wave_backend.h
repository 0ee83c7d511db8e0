#pragma once

// OpenAL Soft's wave backend for tests: the mixed output goes to a WAV file that a test reads
// back, and the mixer's own clock says where in that file a call landed.

#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

// How late after the call a sound may start in the file: one mixer update and then some.
inline constexpr double kMixLag = 0.05;

void WriteConfig(const std::filesystem::path& config, const std::filesystem::path& waveFile);

// Points OpenAL Soft at a configuration of its own. It reads it once, when the process first
// opens a device, so this must come before that.
void UseConfig(const std::filesystem::path& config);

// Every device this process opens writes to one file; each test reads it after closing its own.
const std::filesystem::path& WavePath();

// When a call was made, by the mixer's own clock: the file holds exactly what it mixed, so a
// sound lands at a position between the clock before the call and one update after it.
struct Cue {
  double before = 0.0;
  double after = 0.0;
};

// The mixer's clock (ALC_SOFT_device_clock), in seconds of output since the context started.
class MixerClock {
 public:
  MixerClock() = default;

  // The clock of the current context's device.
  static MixerClock Current() {
    MixerClock clock;
    clock.device_ = alcGetContextsDevice(alcGetCurrentContext());
    if (clock.device_ && alcIsExtensionPresent(clock.device_, "ALC_SOFT_device_clock")) {
      clock.get_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(clock.device_, "alcGetInteger64vSOFT"));
    }
    return clock;
  }

  bool Works() const { return get_ != nullptr; }

  double Seconds() const {
    ALCint64SOFT nanoseconds = 0;
    get_(device_, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) * 1e-9;
  }

  // Lets the mixer run until its clock reaches the time, then makes the call.
  template <typename Call>
  Cue At(double seconds, Call&& call) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Seconds() < seconds) {
      if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("the mixer stopped running");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Cue cue;
    cue.before = Seconds();
    call();
    cue.after = Seconds();
    return cue;
  }

 private:
  ALCdevice* device_ = nullptr;
  LPALCGETINTEGER64VSOFT get_ = nullptr;
};
