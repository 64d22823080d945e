// The building blocks every sound of the game is made of: oscillators, noise, filters and breakpoint curves.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace chipsynth {

static constexpr int kSampleRate = 44100;
static constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Triangle, Saw, Noise, Fm };
bool parseWave(const std::string& name, Wave& wave); // false for a name that is no wave

double midiToHz(double midiNote);

// White noise from a fixed seed: the same recipe always gives the same hiss, so builds are reproducible.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : mState(seed != 0 ? seed : 1) {}
    double next(); // uniform in [-1, 1)

private:
    uint32_t mState;
};

// One oscillator. Square and saw are band-limited (PolyBLEP), so high notes stay clean instead of aliasing
// into a whistle. Noise holds each random value for one period of the frequency it is given, which makes the
// coarse, pitched hiss of old sound chips; frequency 0 means plain white noise. Fm is a sine carrier whose
// phase a sine modulator at fmRatio times the frequency pushes by fmIndex radians.
class Oscillator {
public:
    explicit Oscillator(Wave wave, uint32_t seed = 1);
    void setDuty(double duty) { mDuty = duty; }
    void setFmRatio(double ratio) { mFmRatio = ratio; }
    double next(double frequency, double fmIndex = 0.0);

private:
    Wave mWave;
    Noise mNoise;
    double mPhase = 0.0;
    double mModPhase = 0.0;
    double mHeld = 0.0;
    double mDuty = 0.5;
    double mFmRatio = 1.0;
};

// A second-order filter (the usual audio-cookbook biquad). The cutoff may change from sample to sample; the
// coefficients are only worked out again when it has moved noticeably.
class Filter {
public:
    enum Kind { None, LowPass, HighPass, BandPass };
    explicit Filter(Kind kind = None, double q = 0.707) : mKind(kind), mQ(q) {}
    double process(double x, double cutoff);

private:
    void tune(double cutoff);
    Kind mKind;
    double mQ;
    double mTuned = -1.0;
    double mB0 = 1.0, mB1 = 0.0, mB2 = 0.0, mA1 = 0.0, mA2 = 0.0;
    double mX1 = 0.0, mX2 = 0.0, mY1 = 0.0, mY2 = 0.0;
};

// A curve through (time, value) points, held flat before the first point and after the last.
class Curve {
public:
    Curve() = default;
    explicit Curve(double constant) { add(0.0, constant); }
    void add(double time, double value) { mPoints.emplace_back(time, value); }
    bool empty() const { return mPoints.empty(); }
    double endTime() const { return mPoints.empty() ? 0.0 : mPoints.back().first; }
    double at(double time) const;    // straight lines between the points
    double atLog(double time) const; // even ratios between the points: sweeps of pitch and cutoff sound even

private:
    std::vector<std::pair<double, double>> mPoints;
};

} // namespace chipsynth
