/*
 * Sleeps until a deadline that advances one period per pass, keeping fractions.
 */
#include "Platform/FramePacer.h"

#include "Platform/quickcg.h"

FramePacer::FramePacer(int perSecond)
    : mPeriodMs(perSecond > 0 ? 1000.0 / perSecond : 0.0), mNextFrame(static_cast<double>(getTicks()))
{
}

void FramePacer::Wait()
{
    if (mPeriodMs == 0.0) return;
    mNextFrame += mPeriodMs;
    const double now = static_cast<double>(getTicks());
    // Up to one period late, the next passes run short instead.
    if (mNextFrame < now - mPeriodMs) mNextFrame = now;
    else if (mNextFrame > now) sleep((mNextFrame - now) / 1000.0);
}
