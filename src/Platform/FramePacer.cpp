#include "Platform/FramePacer.h"

#include "Platform/quickcg.h"

static constexpr double kFrameMs = 1000.0 / 60.0;

FramePacer::FramePacer() : mNextFrame(static_cast<double>(getTicks()))
{
}

void FramePacer::Wait()
{
    mNextFrame += kFrameMs;
    const double now = static_cast<double>(getTicks());
    if (mNextFrame < now - kFrameMs) mNextFrame = now;
    else if (mNextFrame > now) sleep((mNextFrame - now) / 1000.0);
}
