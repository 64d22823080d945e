/*
 * Sets the loudness of finished float samples, fades their ends and writes them as 16-bit PCM WAV
 * files. The level and fade functions change the samples in place and leave silence as it is.
 * Writing clips whatever lies beyond -1 to 1, so levels have to be brought into that range
 * beforehand.
 */
#include "Wav.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace chipsynth {

static constexpr double kFullScale = 32767.0;
static constexpr int kBitsPerSample = 16;
static constexpr int kFmtChunkSize = 16;
static constexpr int kPcmFormat = 1;

void normalise(std::vector<float>& samples, double peakDb)
{
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence has no peak to scale and would mean dividing by zero.
    if (peak <= 0.0f) return;
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : samples) s *= gain;
}

void master(std::vector<float>& samples, double levelDb, double peakDb)
{
    double sum = 0.0;
    float peak = 0.0f;
    for (const float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    if (peak <= 0.0f) return;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    // The smaller gain wins, so the peak limit outranks the wanted level. With RMS 0.1, peak 0.5,
    // level -26 and limit -6, the gains are 0.50 and 1.00, and the level decides; a peak of 2
    // would make it 0.25.
    const float gain =
        static_cast<float>(std::min(std::pow(10.0, levelDb / 20.0) / rms, std::pow(10.0, peakDb / 20.0) / peak));
    for (float& s : samples) s *= gain;
}

void fadeEnds(std::vector<float>& mono, double fadeInSeconds, double fadeOutSeconds)
{
    // A fade longer than the sound is cut to its length, which keeps the indexes below in range.
    const size_t fadeIn = std::min(mono.size(), static_cast<size_t>(fadeInSeconds * kSampleRate));
    const size_t fadeOut = std::min(mono.size(), static_cast<size_t>(fadeOutSeconds * kSampleRate));
    // Raised-cosine ramps: no corner where the fade meets the sound.
    for (size_t i = 0; i < fadeIn; ++i) mono[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeIn));
    // Counts backwards from the last sample, which becomes exactly zero.
    for (size_t i = 0; i < fadeOut; ++i) {
        mono[mono.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeOut));
    }
}

static void put(std::FILE* file, uint32_t value, int bytes)
{
    // Lowest byte first, as WAV requires, whatever the byte order of the machine.
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int channels)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "%s: cannot write the file\n", path.c_str());
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * kBitsPerSample / 8;
    std::fputs("RIFF", file);
    // The RIFF size counts everything after itself: "WAVE", two chunk headers of 8 bytes, the
    // format fields and the samples, so 36 + dataBytes.
    put(file, 4 + 8 + kFmtChunkSize + 8 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    put(file, kFmtChunkSize, 4);
    put(file, kPcmFormat, 2);
    put(file, static_cast<uint32_t>(channels), 2);
    put(file, kSampleRate, 4);
    put(file, kSampleRate * blockAlign, 4);
    put(file, blockAlign, 2);
    put(file, kBitsPerSample, 2);
    std::fputs("data", file);
    put(file, dataBytes, 4);
    for (const float s : samples) {
        // Clamping comes before the conversion, since a larger value would not fit in 16 bits and
        // would wrap to the other sign.
        const long value = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * kFullScale);
        put(file, static_cast<uint32_t>(static_cast<int16_t>(value)), 2);
    }
    // The error flag has to be read before fclose ends the stream. fclose stands first in the test
    // so that the file is closed in any case, and it can fail itself while writing out buffered
    // data.
    const bool ok = std::ferror(file) == 0;
    if (std::fclose(file) != 0 || !ok) {
        std::fprintf(stderr, "%s: could not write every sample\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace chipsynth
