#include "Platform/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kLookahead = PeakLimiter::kLookaheadFrames;
constexpr double kPi = 3.14159265358979323846;

// A quiet song under it all: well below the ceiling, as the songs are mastered.
int16_t song(size_t frame, int channel)
{
    return static_cast<int16_t>(8000.0 * std::sin(2.0 * kPi * (220.0 + 110.0 * channel) * frame / kRate));
}

// A full-scale tone, the worst an effect can add.
int16_t loud(size_t frame, int channel)
{
    return static_cast<int16_t>(32767.0 * std::sin(2.0 * kPi * (440.0 + 3.0 * channel) * frame / kRate));
}

struct Case {
    std::string name;
    size_t frames;
    size_t overFrom, overTo; // the frames that reach over the ceiling; none when equal
    std::function<int16_t(size_t frame, int channel)> sample;
};

std::vector<int16_t> render(const Case& c)
{
    std::vector<int16_t> samples(c.frames * kChannels);
    for (size_t f = 0; f < c.frames; ++f)
        for (int ch = 0; ch < kChannels; ++ch) samples[f * kChannels + ch] = c.sample(f, ch);
    return samples;
}

// The mixer hands the limiter one buffer at a time, of whatever size the device asked for.
std::vector<int16_t> limit(std::vector<int16_t> samples, size_t framesPerCall)
{
    PeakLimiter limiter;
    limiter.Reset(kRate, kChannels);
    for (size_t at = 0; at < samples.size(); at += framesPerCall * kChannels)
        limiter.Process(&samples[at], std::min(framesPerCall * kChannels, samples.size() - at));
    return samples;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"silence", kRate, 0, 0, [](size_t, int) { return int16_t{0}; }},
        {"the song alone", kRate, 0, 0, song},
        {"a single peak at full scale", kRate, 20000, 20001,
         [](size_t f, int ch) { return f == 20000 ? int16_t{32767} : song(f, ch); }},
        {"a single peak at the negative end", kRate, 20000, 20001,
         [](size_t f, int ch) { return f == 20000 && ch == 1 ? int16_t{-32768} : song(f, ch); }},
        {"a loud burst of a tenth of a second", 2 * kRate, 10000, 14410,
         [](size_t f, int ch) { return f >= 10000 && f < 14410 ? loud(f, ch) : song(f, ch); }},
        {"a sustained over of three seconds", 4 * kRate, 4410, 4410 + 3 * kRate,
         [](size_t f, int ch) { return f >= 4410 && f < 4410 + 3 * kRate ? loud(f, ch) : song(f, ch); }},
    };
    return table;
}

} // namespace

// Nothing comes out above the ceiling, and what lies away from an over comes out exactly as it went in, a
// lookahead later: before the lookahead's ramp down to the over, and once the gain has recovered after it.
TEST(PeakLimiterTest, NothingPassesTheCeilingAndTheRestPassesUntouched)
{
    static constexpr size_t kRecovered = kRate; // a second after the last over the gain is full again
    for (const Case& c : cases()) {
        const std::vector<int16_t> in = render(c);
        const std::vector<int16_t> out = limit(in, 4096);
        int loudest = 0;
        for (const int16_t s : out) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_LE(loudest, PeakLimiter::kCeiling) << c.name;

        const bool over = c.overTo > c.overFrom;
        const size_t untouchedBefore = over ? c.overFrom - kLookahead : c.frames;
        const size_t untouchedAfter = over ? c.overTo + kRecovered : c.frames;
        size_t differing = 0;
        for (size_t f = kLookahead; f < c.frames; ++f) {
            const size_t source = f - kLookahead;
            if (source >= untouchedBefore && source < untouchedAfter) continue;
            for (int ch = 0; ch < kChannels; ++ch) differing += out[f * kChannels + ch] != in[source * kChannels + ch];
        }
        EXPECT_EQ(differing, 0u) << c.name << ": samples changed away from any over";
    }
}

// An over is brought down to the ceiling, not far below it: a lone peak still peaks, and a long over keeps its
// loudness instead of pumping down.
TEST(PeakLimiterTest, AnOverComesOutAtTheCeiling)
{
    for (const Case& c : cases()) {
        if (c.overTo == c.overFrom) continue;
        const std::vector<int16_t> out = limit(render(c), 4096);
        int loudest = 0;
        double sum = 0.0;
        for (size_t f = c.overFrom + kLookahead; f < c.overTo + kLookahead; ++f) {
            for (int ch = 0; ch < kChannels; ++ch) {
                const int s = out[f * kChannels + ch];
                loudest = std::max(loudest, std::abs(s));
                sum += static_cast<double>(s) * s;
            }
        }
        EXPECT_GE(loudest, PeakLimiter::kCeiling - 2) << c.name;
        if (c.overTo - c.overFrom > static_cast<size_t>(kRate)) {
            const double rms = std::sqrt(sum / ((c.overTo - c.overFrom) * kChannels));
            EXPECT_GT(rms, 0.95 * PeakLimiter::kCeiling / std::sqrt(2.0)) << c.name;
        }
    }
}

// The gain must carry across the mixer's buffers: an over at the edge of one buffer is seen from the one before.
TEST(PeakLimiterTest, BuffersOfAnySizeGiveTheSameOutput)
{
    for (const Case& c : cases()) {
        const std::vector<int16_t> in = render(c);
        const std::vector<int16_t> whole = limit(in, c.frames);
        for (const size_t size : {size_t{1}, size_t{37}, size_t{kLookahead}, size_t{4096}})
            EXPECT_EQ(limit(in, size), whole) << c.name << " in buffers of " << size << " frames";
    }
}

// A device opened with settings the limiter cannot follow is left alone rather than garbled.
TEST(PeakLimiterTest, UnusableSettingsLeaveTheSamplesAlone)
{
    const std::vector<int16_t> in = render(cases()[4]);
    for (const int channels : {0, PeakLimiter::kMaxChannels + 1}) {
        std::vector<int16_t> samples = in;
        PeakLimiter limiter;
        limiter.Reset(kRate, channels);
        limiter.Process(samples.data(), samples.size());
        EXPECT_EQ(samples, in) << channels << " channels";
    }
}
