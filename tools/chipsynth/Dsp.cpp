/*
 * Generates and shapes sound one sample at a time. Oscillators and filters carry their state from
 * call to call, so each sound needs its own instances and one call per sample in order. An
 * oscillator returns the value at its present phase and then advances, while a filter combines the
 * new input with its last two inputs and outputs. Curves hold no playing position and can be read
 * at any time.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace chipsynth {

static constexpr double kRetuneRatio = 0.002; // a filter re-tunes when its cutoff moved by more than 0.2 %
static constexpr double kMinCutoff = 10.0;
static constexpr double kMaxCutoffShare = 0.45; // of the sample rate, safely below Nyquist

// On an unknown name wave keeps its old value. Square and pulse are one wave, told apart by the
// duty setting.
bool parseWave(const std::string& name, Wave& wave)
{
    static const std::pair<const char*, Wave> kNames[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"pulse", Wave::Square}, {"triangle", Wave::Triangle},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},   {"fm", Wave::Fm},
    };
    for (const auto& entry : kNames) {
        if (name == entry.first) {
            wave = entry.second;
            return true;
        }
    }
    return false;
}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880. Fractions of a note work too.
double midiToHz(double midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// A xorshift generator: a state of 0 would stay 0 for good, which is why the constructor replaces
// a zero seed.
double Noise::next()
{
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState / 2147483648.0 - 1.0;
}

// The correction that rounds off a step of the naive wave where the phase t wraps, dt being one sample's step.
static double polyBlep(double t, double dt)
{
    // At the wrap itself this gives -1, which pulls a square's +1 to 0, halfway up the step. With
    // dt 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

Oscillator::Oscillator(Wave wave, uint32_t seed) : mWave(wave), mNoise(seed)
{
}

double Oscillator::next(double frequency, double fmIndex)
{
    // Half a cycle per sample is the Nyquist limit, 22050 Hz here.
    const double dt = std::min(frequency / kSampleRate, 0.5);
    double value = 0.0;
    switch (mWave) {
    case Wave::Sine: value = std::sin(2.0 * kPi * mPhase); break;
    case Wave::Square: {
        value = mPhase < mDuty ? 1.0 : -1.0;
        value += polyBlep(mPhase, dt);
        // The falling edge lies at the duty point, so the phase is shifted to make that edge look
        // like a wrap.
        value -= polyBlep(std::fmod(mPhase + 1.0 - mDuty, 1.0), dt);
        // At duty 0.25 the average is -0.5, so the levels become 1.5 and -0.5.
        value -= 2.0 * mDuty - 1.0; // a narrow pulse sits off centre: take its average away
        break;
    }
    case Wave::Triangle: value = 4.0 * std::fabs(mPhase - 0.5) - 1.0; break;
    case Wave::Saw: value = 2.0 * mPhase - 1.0 - polyBlep(mPhase, dt); break;
    case Wave::Noise:
        // At 441 Hz dt is 0.01, so a value holds for about 100 samples. A held 0 means that
        // nothing has been drawn yet.
        if (frequency <= 0.0 || mPhase + dt >= 1.0 || mHeld == 0.0) mHeld = mNoise.next();
        value = mHeld;
        break;
    case Wave::Fm:
        value = std::sin(2.0 * kPi * mPhase + fmIndex * std::sin(2.0 * kPi * mModPhase));
        // The modulator has its own phase; one derived from the carrier's would jump at each wrap
        // when the ratio is not whole.
        mModPhase += dt * mFmRatio;
        mModPhase -= std::floor(mModPhase);
        break;
    }
    mPhase += dt;
    mPhase -= std::floor(mPhase);
    return value;
}

void Filter::tune(double cutoff)
{
    mTuned = cutoff;
    const double w = 2.0 * kPi * cutoff / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * mQ);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (mKind) {
    case LowPass:
        b0 = (1.0 - c) / 2.0;
        b1 = 1.0 - c;
        b2 = b0;
        break;
    case HighPass:
        b0 = (1.0 + c) / 2.0;
        b1 = -(1.0 + c);
        b2 = b0;
        break;
    case BandPass: // peak gain 1 at the centre, whatever the Q
        b0 = alpha;
        b2 = -alpha;
        break;
    case None: break;
    }
    // Dividing by a0 here spares process() a division per sample. The stored samples stay, so a
    // sweep goes on without a restart.
    mB0 = b0 / a0;
    mB1 = b1 / a0;
    mB2 = b2 / a0;
    mA1 = -2.0 * c / a0;
    mA2 = (1.0 - alpha) / a0;
}

double Filter::process(double x, double cutoff)
{
    if (mKind == None) return x;
    cutoff = std::clamp(cutoff, kMinCutoff, kMaxCutoffShare * kSampleRate);
    // The comparison is with the cutoff last tuned to, so slow drifts add up: tuned at 1000 Hz, it
    // re-tunes once past 1002 or below 998.
    if (mTuned < 0.0 || std::fabs(cutoff - mTuned) > kRetuneRatio * mTuned) tune(cutoff);
    const double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    mX2 = mX1;
    mX1 = x;
    mY2 = mY1;
    mY1 = y;
    return y;
}

// Expects points in time order. Where two share a time after the first point, the later one wins
// from that moment, which makes a jump. No points give 0.
template <typename Blend>
static double interpolate(const std::vector<std::pair<double, double>>& points, double time, Blend blend)
{
    if (points.empty()) return 0.0;
    if (time <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& a = points[i - 1];
        const auto& b = points[i];
        if (time < b.first) {
            const double span = b.first - a.first;
            const double u = span > 0.0 ? (time - a.first) / span : 1.0;
            return blend(a.second, b.second, u);
        }
    }
    return points.back().second;
}

double Curve::at(double time) const
{
    return interpolate(mPoints, time, [](double a, double b, double u) { return a + (b - a) * u; });
}

double Curve::atLog(double time) const
{
    return interpolate(mPoints, time, [](double a, double b, double u) {
        // A ratio needs two positive ends, so other spans fall back to a straight line. Halfway
        // from 200 to 800 this curve gives 400, a straight one 500.
        if (a <= 0.0 || b <= 0.0) return a + (b - a) * u;
        return a * std::pow(b / a, u);
    });
}

} // namespace chipsynth
