#include "Game/TickClock.h"

#include "World/TickInput.h"

#include <algorithm>

static constexpr long kTickLength = 1000; // a tick, in sixtieths of a millisecond
static constexpr unsigned long kLongestStallMs = 1000;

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
    mCarry += static_cast<long>(elapsed) * kTicksPerSecond;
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
    return static_cast<unsigned long>((kTickLength - mCarry + kTicksPerSecond - 1) / kTicksPerSecond);
}
