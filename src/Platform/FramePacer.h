// Keeps a screen's loop at the game's 60 passes a second, so that play runs at one speed and a title, pause or
// options screen left open does not keep a processor core busy redrawing an unchanged picture.
#pragma once

class FramePacer {
public:
    FramePacer(); // the first pass's share of a second starts now

    // Sleeps out what is left of this pass's share of a second. After a long stall (a screen opened from this one,
    // a slow frame) the schedule restarts from now instead of rushing passes to catch up.
    void Wait();

private:
    double mNextFrame; // ms of getTicks()
};
