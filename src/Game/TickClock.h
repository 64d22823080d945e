// When the rules' ticks fall due, from the milliseconds of a clock: exactly 60 a second however the pictures fall,
// counted without drift (the time is kept in sixtieths of a millisecond, times the pace), and how far the next tick
// has come, for a picture drawn between two ticks. Below the full pace the ticks come that much less often, each
// still 1/60 s of the world's time, so that the world runs slow and a tick does what it always did.
#pragma once

class TickClock {
public:
    static constexpr int kMaxTicksPerPicture = 6; // a slow picture catches up 0.1 s at most

    static constexpr int kFullPace = 100; // percent

    explicit TickClock(unsigned long nowMs = 0, int pacePercent = kFullPace);

    // Starts counting afresh from now: one tick is due at once, and none of the time before counts.
    void Restart(unsigned long nowMs);
    // The ticks due by now, at most kMaxTicksPerPicture; the time past that cap is dropped. Count them as run.
    int Advance(unsigned long nowMs);
    // How far time has come from the last tick due towards the next, from 0 to just under 1.
    double Blend() const;
    // Milliseconds from the last Advance until the next tick falls due (0 when one is due already).
    unsigned long MsUntilNextTick() const;

private:
    unsigned long mLastMs = 0;
    long mCarry = 0; // time since the last tick due, in sixtieths of a millisecond times the pace
    long mPace = kFullPace;
};
