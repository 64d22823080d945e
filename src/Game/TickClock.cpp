#include "Game/TickClock.h"

#include "World/TickInput.h"

#include <algorithm>

// A tick, in sixtieths of a millisecond times the full pace: at a slower pace the same time fills less of it.
static constexpr long kTickLength = 1000L * TickClock::kFullPace;
static constexpr unsigned long kLongestStallMs = 1000;

TickClock::TickClock(unsigned long nowMs, int pacePercent) : mPace(std::clamp(pacePercent, 1, kFullPace))
{
    Restart(nowMs);
}

void TickClock::Restart(unsigned long nowMs)
{
    mLastMs = nowMs;
    mCarry = kTickLength;
}

int TickClock::Advance(unsigned long nowMs)
{
    // A clock that went back (it never should) counts as no time passed; a long stall counts as one second.
    const unsigned long elapsed = nowMs >= mLastMs ? std::min(nowMs - mLastMs, kLongestStallMs) : 0;
    mLastMs = nowMs;
    mCarry += static_cast<long>(elapsed) * kTicksPerSecond * mPace;
    int due = static_cast<int>(mCarry / kTickLength);
    if (due > kMaxTicksPerPicture) {
        due = kMaxTicksPerPicture;
        mCarry = 0;
    } else {
        mCarry -= due * kTickLength;
    }
    return due;
}

double TickClock::Blend() const
{
    return static_cast<double>(mCarry) / kTickLength;
}

unsigned long TickClock::MsUntilNextTick() const
{
    if (mCarry >= kTickLength) return 0;
    const long perMs = kTicksPerSecond * mPace;
    return static_cast<unsigned long>((kTickLength - mCarry + perMs - 1) / perMs);
}
