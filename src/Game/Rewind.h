// The last half minute of play, kept so that it can be taken back: a world every second, and the input of every tick
// since, so that any tick of it is that world with the ticks run again. Running them again is the rules alone:
// what they report is not played, so going back makes no sound and no caption.
#pragma once

#include "World/World.h"

#include <deque>
#include <vector>

class RewindBuffer {
public:
    static constexpr int kTicksPerWorld = 60; // a world kept every second of play
    static constexpr int kWorldsKept = 31;    // the last thirty seconds, and the one they begin from

    void Clear(); // a new level, or a load: nothing before it can be gone back to
    // Before each tick of play: keeps the world as it stands when a second has passed since the last one kept.
    void Keep(const World& world);
    void Record(const TickInput& input); // after it: the input the tick ran on
    // The world as it stood ticks ticks ago, at most as far back as what is kept; the ticks gone back are
    // forgotten. False, the world unchanged, when nothing is kept to go back to.
    bool StepBack(World& world, int ticks);
    int ticksKept() const; // how far back it can go

private:
    struct Mark {
        World world;
        std::vector<TickInput> inputs; // of the ticks run since it
    };
    std::deque<Mark> mMarks; // oldest first
};
