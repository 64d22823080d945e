#include "Game/TickClock.h"

#include <gtest/gtest.h>

#include <vector>

// Pictures at given moments: the ticks due at each. The first tick falls due at once; after that one every 1000/60
// ms, counted without drift; a stall runs at most six, and the time beyond them is dropped.
TEST(TickClockTest, TicksFallDueSixtyTimesASecondWhateverThePictures)
{
    struct ClockCase {
        const char* what;
        std::vector<unsigned long> pictures; // ms after the start
        std::vector<int> due;
    };
    const ClockCase cases[] = {
        {"at once, then every 16.7 ms", {0, 16, 17, 33, 34, 50}, {1, 0, 1, 0, 1, 1}},
        {"fast pictures run none between ticks", {0, 4, 8, 12, 16, 17}, {1, 0, 0, 0, 0, 1}},
        {"a slow picture runs several", {0, 50, 100}, {1, 3, 3}},
        {"a stall runs six and drops the rest", {0, 5000, 5016, 5017}, {1, 6, 0, 1}},
        {"a clock going back counts as no time", {0, 20, 10, 26, 34}, {1, 1, 0, 1, 0}},
    };
    for (const ClockCase& c : cases) {
        TickClock clock(0);
        std::vector<int> due;
        for (const unsigned long at : c.pictures) due.push_back(clock.Advance(at));
        EXPECT_EQ(due, c.due) << c.what;
    }
}

TEST(TickClockTest, AMinuteOfPicturesAtAnyRateRunsExactly3600Ticks)
{
    for (const int stepMs : {1, 4, 7, 16, 17, 33, 100}) {
        TickClock clock(0);
        long ticks = 0;
        for (unsigned long now = 0; now <= 60000; now += stepMs) ticks += clock.Advance(now);
        const long expected = 1 + 60000 / stepMs * stepMs * 60 / 1000; // the first at once
        EXPECT_EQ(ticks, expected) << stepMs << " ms a picture";
    }
}

// At a slower pace a minute brings that share of 3600 ticks, at any picture rate; the next tick is due as much later.
TEST(TickClockTest, ASlowerPaceBringsTheTicksThatMuchLessOften)
{
    struct PaceCase {
        int pace;
        long ticks;            // in a minute, the first at once
        unsigned long untilMs; // from the first tick to the second
    };
    const PaceCase cases[] = {{100, 3601, 17}, {90, 3241, 19}, {75, 2701, 23}, {60, 2161, 28}, {50, 1801, 34}};
    for (const PaceCase& c : cases) {
        for (const int stepMs : {1, 16, 17, 33}) {
            TickClock clock(0, c.pace);
            long ticks = clock.Advance(0);
            EXPECT_EQ(clock.MsUntilNextTick(), c.untilMs) << c.pace << "%";
            for (unsigned long now = stepMs; now <= 60000; now += stepMs) ticks += clock.Advance(now);
            const long seen = 60000 / stepMs * stepMs; // the last picture's time
            EXPECT_EQ(ticks, 1 + seen * 60 * c.pace / 100000) << c.pace << "%, " << stepMs << " ms a picture";
            if (stepMs == 1) {
                EXPECT_EQ(ticks, c.ticks) << c.pace << "%";
            }
        }
    }
}

TEST(TickClockTest, TheBlendSaysHowFarTheNextTickHasComeAndRestartForgetsThePast)
{
    TickClock clock(0);
    EXPECT_EQ(clock.Advance(0), 1);
    EXPECT_DOUBLE_EQ(clock.Blend(), 0.0);
    EXPECT_EQ(clock.MsUntilNextTick(), 17u);
    EXPECT_EQ(clock.Advance(10), 0);
    EXPECT_DOUBLE_EQ(clock.Blend(), 0.6);
    EXPECT_EQ(clock.MsUntilNextTick(), 7u);
    clock.Restart(90000); // back from the pause screen: one tick now, no catch-up
    EXPECT_EQ(clock.Advance(90000), 1);
    EXPECT_EQ(clock.Advance(90010), 0);
}
