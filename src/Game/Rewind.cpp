/*
 * Keeps a copy of the world at intervals with the inputs that followed it, and goes back by
 * cutting inputs off the end and running the rest again from the newest copy left. Keep must come
 * before Record, which drops its input while there is no mark.
 */
#include "Game/Rewind.h"

#include <algorithm>

void RewindBuffer::Clear()
{
    mMarks.clear();
}

void RewindBuffer::Keep(const World& world)
{
    if (!mMarks.empty() && static_cast<int>(mMarks.back().inputs.size()) < kTicksPerWorld) return;
    if (static_cast<int>(mMarks.size()) == kWorldsKept) mMarks.pop_front();
    mMarks.push_back({world, {}});
    mMarks.back().inputs.reserve(kTicksPerWorld);
}

void RewindBuffer::Record(const TickInput& input)
{
    if (!mMarks.empty()) mMarks.back().inputs.push_back(input);
}

int RewindBuffer::ticksKept() const
{
    int ticks = 0;
    for (const Mark& mark : mMarks) ticks += static_cast<int>(mark.inputs.size());
    return ticks;
}

bool RewindBuffer::StepBack(World& world, int ticks)
{
    // A mark with no ticks after it is the world already shown: going back means going before it.
    while (!mMarks.empty() && mMarks.back().inputs.empty() && mMarks.size() > 1) mMarks.pop_back();
    if (mMarks.empty() || ticks <= 0 || ticksKept() == 0) return false;
    // With marks of 60, 60 and 10 inputs, going back 30 drops the last mark, leaving 20 to go,
    // then cuts the next to 40 inputs, which are run again below.
    while (ticks > 0) {
        Mark& last = mMarks.back();
        const int after = static_cast<int>(last.inputs.size());
        if (ticks < after || mMarks.size() == 1) {
            last.inputs.resize(static_cast<size_t>(std::max(0, after - ticks)));
            break;
        }
        ticks -= after;
        mMarks.pop_back();
    }
    const Mark& from = mMarks.back();
    world = from.world;
    for (const TickInput& input : from.inputs) world.RunTick(input);
    return true;
}
