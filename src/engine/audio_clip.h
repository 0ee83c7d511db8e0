/*
 * Holds one immutable sound, shared through AudioClipPtr, so that several sources can play the
 * same samples.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A sound in memory: mono samples in -1..1 at a sample rate.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples)
      : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  const std::vector<float>& Samples() const { return samples_; }
  // 22050 samples at a rate of 44100 last 0.5 s; a rate of 0 or below gives 0 instead of a
  // division by zero.
  float Length() const { return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
