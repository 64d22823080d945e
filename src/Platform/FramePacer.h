// Keeps a loop at so many passes a second (60 unless asked otherwise), so that a title, pause or options screen
// left open does not keep a processor core busy redrawing an unchanged picture, and play draws no more pictures
// than the player asked for.
#pragma once

class FramePacer {
public:
    static constexpr int kDefaultRate = 60;

    // The first pass's share of a second starts now; a rate of 0 never waits.
    explicit FramePacer(int perSecond = kDefaultRate);

    // Sleeps out what is left of this pass's share of a second. After a long stall (a screen opened from this one,
    // a slow frame) the schedule restarts from now instead of rushing passes to catch up.
    void Wait();

private:
    double mPeriodMs;  // 0: no pacing
    double mNextFrame; // ms of getTicks()
};
