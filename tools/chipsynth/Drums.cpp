// The drum kit of the songs: a kick, a snare, hats, a crash, two toms and a clap, each made from a sine sweep
// and filtered noise the way an old sound chip would fake them.
#include "Song.h"

#include <algorithm>
#include <cmath>

namespace chipsynth {

static constexpr double kAttack = 0.001; // noise starting at full level would click
static constexpr double kTaper = 0.9;    // the last tenth of a hit fades to exactly zero

struct DrumShape {
    char name;
    double length;                                           // seconds
    double toneFrom, toneTo, toneSweep, toneDecay, toneGain; // a sine falling from one pitch to another
    Filter::Kind noiseFilter;
    double noiseCutoff, noiseDecay, noiseGain;
    int bursts; // a clap is a few quick bursts of noise
};

static const DrumShape kKit[] = {
    {'k', 0.40, 160.0, 48.0, 0.035, 0.16, 1.00, Filter::LowPass, 3000.0, 0.004, 0.35, 1},
    {'s', 0.30, 200.0, 165.0, 0.040, 0.055, 0.45, Filter::HighPass, 1400.0, 0.085, 0.75, 1},
    {'h', 0.09, 0.0, 0.0, 1.0, 1.0, 0.0, Filter::HighPass, 7500.0, 0.018, 0.45, 1},
    {'o', 0.45, 0.0, 0.0, 1.0, 1.0, 0.0, Filter::HighPass, 6500.0, 0.110, 0.40, 1},
    {'c', 1.80, 0.0, 0.0, 1.0, 1.0, 0.0, Filter::HighPass, 3800.0, 0.420, 0.45, 1},
    {'t', 0.45, 130.0, 82.0, 0.080, 0.16, 0.85, Filter::LowPass, 900.0, 0.010, 0.10, 1},
    {'m', 0.40, 190.0, 125.0, 0.070, 0.13, 0.80, Filter::LowPass, 1200.0, 0.010, 0.10, 1},
    {'x', 0.30, 0.0, 0.0, 1.0, 1.0, 0.0, Filter::BandPass, 1300.0, 0.070, 0.80, 3},
};
static constexpr double kBurstGap = 0.011;

void renderDrum(char drum, double velocity, uint32_t seed, size_t start, std::vector<float>& out)
{
    const DrumShape* shape = nullptr;
    for (const DrumShape& candidate : kKit) {
        if (candidate.name == drum) shape = &candidate;
    }
    if (shape == nullptr || out.empty()) return;

    Noise noise(seed);
    Filter filter(shape->noiseFilter, shape->noiseFilter == Filter::BandPass ? 1.5 : 0.707);
    double tonePhase = 0.0;
    const size_t count = static_cast<size_t>(shape->length * kSampleRate);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = shape->toneTo + (shape->toneFrom - shape->toneTo) * std::exp(-t / shape->toneSweep);
        tonePhase += frequency / kSampleRate;
        const double tone = shape->toneGain * std::sin(2.0 * kPi * tonePhase) * std::exp(-t / shape->toneDecay);

        double noiseEnvelope = 0.0;
        for (int b = 0; b < shape->bursts; ++b) {
            const double since = t - b * kBurstGap;
            if (since >= 0.0) noiseEnvelope = std::max(noiseEnvelope, std::exp(-since / shape->noiseDecay));
        }
        const double hiss = shape->noiseGain * filter.process(noise.next(), shape->noiseCutoff) * noiseEnvelope;

        const double u = t / shape->length;
        const double edge = std::min(1.0, t / kAttack) * (u > kTaper ? (1.0 - u) / (1.0 - kTaper) : 1.0);
        out[(start + i) % out.size()] += static_cast<float>(velocity * edge * (tone + hiss));
    }
}

} // namespace chipsynth
