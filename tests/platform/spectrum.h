#pragma once

#include "platform/wave_file.h"

// How much of a stretch of output lies above a frequency: the power above it over the power of
// the whole band, in dB (-30 is a thousandth), from Hann-windowed FFT frames of the channels
// summed. 0 for a silent stretch.
double HighBandShareDb(const WaveFile& wave, double fromSeconds, double toSeconds, double aboveHz);
