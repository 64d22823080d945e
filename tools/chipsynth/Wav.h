// Turning rendered sound into the game's WAV files: 16-bit PCM at 44100 Hz, the mixer's own rate, so the game
// never has to resample.
#pragma once

#include <string>
#include <vector>

namespace chipsynth {

// Scales the samples so that the loudest one sits at peakDb (dBFS). Silence stays silence.
void normalise(std::vector<float>& samples, double peakDb);

// Scales the samples so that their mean (RMS) loudness sits at levelDb (dBFS), or lower where the loudest
// sample would otherwise pass peakDb. Silence stays silence.
void master(std::vector<float>& samples, double levelDb, double peakDb);

// Fades the first and last moments to zero so that a sound starts and stops without a click.
void fadeEnds(std::vector<float>& mono, double fadeInSeconds, double fadeOutSeconds);

// Writes interleaved samples in [-1, 1] as 16-bit PCM, rounded (no dither: the same input gives the same
// bytes). False, after one line on standard error, when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int channels);

} // namespace chipsynth
