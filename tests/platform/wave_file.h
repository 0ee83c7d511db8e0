#pragma once

#include <filesystem>
#include <vector>

// A WAV file as OpenAL Soft's wave backend writes it (WAVE_FORMAT_EXTENSIBLE, or plain PCM or
// float), read into floats. Throws std::runtime_error on anything else.
struct WaveFile {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1

  static WaveFile Read(const std::filesystem::path& path);

  double Seconds() const;
  // Mean square over every channel between two times (clipped to the file); 0 for an empty span.
  double MeanSquare(double fromSeconds, double toSeconds) const;
  double Rms(double fromSeconds, double toSeconds) const;
  // Sum of squares over the span, in sample-seconds: compares sounds of any window length.
  double Energy(double fromSeconds, double toSeconds) const;
  // The first time from the given one on at which any channel leaves silence; the end if none does.
  double Onset(double fromSeconds) const;
};
