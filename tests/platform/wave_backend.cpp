#include "platform/wave_backend.h"

#include <cstdlib>
#include <fstream>

#include "support/temp_directory.h"

namespace fs = std::filesystem;

void WriteConfig(const fs::path& config, const fs::path& waveFile) {
  std::ofstream out(config);
  // No limiter: the file holds the mix as it is, so that a test sees where it would clip.
  out << "[general]\ndrivers=wave\noutput-limiter=false\n\n[wave]\nfile=" << waveFile.string() << "\n";
}

void UseConfig(const fs::path& config) {
  setenv("ALSOFT_CONF", config.c_str(), 1);
  unsetenv("ALSOFT_DRIVERS");
  unsetenv("ALSOFT_DEFAULT_REVERB");
}

const fs::path& WavePath() {
  static const TempDirectory directory;
  static const fs::path file = [] {
    const fs::path wave = directory.Path() / "out.wav";
    WriteConfig(directory.Path() / "alsoft.conf", wave);
    UseConfig(directory.Path() / "alsoft.conf");
    return wave;
  }();
  return file;
}
