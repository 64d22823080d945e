/*
 * Copies a world's running counts into a plain record and turns such a record into text. Only
 * levelTally reads the World; tallyLine joins the results of the percentage, clock and par
 * functions, which work on the numbers handed to them.
 */
#include "World/Tally.h"

#include "World/TickInput.h"
#include "World/World.h"

#include <cstdio>

static constexpr int kSecondsPerMinute = 60;

LevelTally levelTally(const World& world)
{
    LevelTally tally;
    tally.ticks = world.mTick;
    tally.bugsSprayed = world.mBugsSprayed;
    tally.bugs = world.mBugsAtStart;
    tally.markersTaken = world.mMarkersTaken;
    tally.markers = world.mMarkersAtStart;
    tally.sprays = world.mSprays;
    tally.spraysOnBugs = world.mSpraysOnBugs;
    tally.damage = world.mDamageTaken;
    tally.assisted = world.mAssisted;
    return tally;
}

int accuracyPercent(const LevelTally& tally)
{
    if (tally.sprays <= 0) return 0;
    // 100LL makes the product 64 bits wide, so that a large count cannot overflow; 2 hits of 3
    // sprays give 66.
    return static_cast<int>(100LL * tally.spraysOnBugs / tally.sprays);
}

std::string clockText(int ticks)
{
    const long long whole = ticks < 0 ? 0 : ticks;
    // Whole-number division does the cutting: 2843 ticks are 284300 / 60 = 4738 hundredths, shown
    // as 0:47.38.
    const long long hundredths = whole * 100 / kTicksPerSecond;
    const long long seconds = hundredths / 100;
    char text[32];
    std::snprintf(text, sizeof(text), "%lld:%02lld.%02lld", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute,
                  hundredths % 100);
    return text;
}

std::string parText(int seconds)
{
    // A negative par reads "-" as well, so that no minus sign gets into the text.
    if (seconds <= 0) return "-";
    char text[24];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
    return text;
}

std::string tallyLine(const std::string& level, const LevelTally& tally, int parSeconds)
{
    return "Tally: " + level + " time " + clockText(tally.ticks) + " par " + parText(parSeconds) + " bugs " +
           std::to_string(tally.bugsSprayed) + "/" + std::to_string(tally.bugs) + " markers " +
           std::to_string(tally.markersTaken) + "/" + std::to_string(tally.markers) + " accuracy " +
           std::to_string(accuracyPercent(tally)) + "% damage " + std::to_string(tally.damage) +
           (tally.assisted ? " assisted" : "");
}
