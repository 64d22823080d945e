/*
 * Checks the caption queue, the breaking of lines into rows and the damage cues on their own,
 * without a running game. A test puts in reports, speech or hits, moves time on with Advance
 * instead of waiting, and then reads the lines or the edge strengths. The queue is told where a
 * thing happened, while the eye and the facing are handed over only when lines are read, so the
 * same queue can give other sides and other merged lines after a turn. Speech carries no side.
 * Hits go through the same four quarters, but feed a sound and a fading edge instead of words.
 */
#include "Game/Captions.h"
#include "Game/DamageCues.h"
#include "Render/CaptionBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// With the eye here and kNorth as the facing, a smaller x is ahead, a smaller y is to the left and
// a larger y to the right. The cases below can be read that way without working out angles.
const Vector2<double> kEye(10.0, 10.0);
const Vector2<double> kNorth(-1.0, 0.0); // the player's start facing: leftward is (0, -1)
// The bracketed form is for a single source; the counted forms are for a line that stands for
// several, where the number goes in at %d, as in "[2 cockroaches fire]".
const ReportWords kCockroachFires{"[cockroach fires]", {"%d cockroach fires", "%d cockroaches fire"}};
const ReportWords kWaspFires{"[wasp fires]", {"%d wasp fires", "%d wasps fire"}};

struct QuarterCase {
    double placeX, placeY;
    double facingX, facingY;
    Quarter expected;
};

} // namespace

TEST(Captions, APlaceLiesInTheQuarterOfThePlayersFacing)
{
    // The angles close in on the borders from both sides: 39 degrees is still front and 50 is
    // left, 127 is still the side and 141 is behind. The last row has no direction at all, since
    // the place is the eye itself, and must still give a quarter: Front.
    const QuarterCase cases[] = {
        {5.0, 10.0, -1.0, 0.0, Quarter::Front},   // straight ahead
        {5.0, 6.0, -1.0, 0.0, Quarter::Front},    // 39 degrees left of ahead
        {5.0, 4.0, -1.0, 0.0, Quarter::Left},     // 50 degrees left
        {10.0, 5.0, -1.0, 0.0, Quarter::Left},    // square to the left, as the strafe keys take it
        {10.0, 15.0, -1.0, 0.0, Quarter::Right},  // square to the right
        {15.0, 10.0, -1.0, 0.0, Quarter::Behind}, // straight behind
        {15.0, 6.0, -1.0, 0.0, Quarter::Behind},  // 141 degrees round
        {13.0, 6.0, -1.0, 0.0, Quarter::Left},    // 127 degrees round: still the side
        {10.0, 5.0, 0.0, -1.0, Quarter::Front},   // turned to face it
        {10.0, 5.0, 1.0, 0.0, Quarter::Right},    // turned about
        {10.0, 10.0, -1.0, 0.0, Quarter::Front},  // where he stands
    };
    for (const QuarterCase& c : cases)
        EXPECT_EQ(quarterOf(kEye, Vector2<double>(c.facingX, c.facingY), Vector2<double>(c.placeX, c.placeY)),
                  c.expected)
            << c.placeX << ", " << c.placeY << " facing " << c.facingX << ", " << c.facingY;
}

// Each step reports or says something and lets time pass; the lines are then as the player sees them.
TEST(Captions, TheQueueGivesLinesWithTheirSidesCountsAndTimes)
{
    // A speech step leaves the place unused, as Say takes none. The expected lines are those after
    // secondsAfter has passed, oldest first.
    struct Step {
        const char* words;
        bool speech;
        double placeX, placeY;
        double soundSeconds;
        double secondsAfter;
        std::vector<std::string> expected;
    };
    // The second shot comes from one cell beside the first, so it counts as the same source: the
    // line gets x2 and a fresh 1.5 s. By the fourth step that line has 0.5 s left and the speech 1
    // s, which is why the cockroach is the one to go when the spider needs room.
    const Step steps[] = {
        {"[cockroach fires]", false, 10.0, 15.0, 0.0, 0.5, {"[cockroach fires] >"}},
        {"[cockroach fires]", false, 10.0, 14.0, 0.0, 0.5, {"[cockroach fires] x2 >"}},
        {"Dorv: Try to catch this!", true, 0.0, 0.0, 0.9, 0.5, {"[cockroach fires] x2 >", "Dorv: Try to catch this!"}},
        {"[wasp fires]",
         false,
         10.0,
         4.0,
         0.0,
         0.0,
         {"[cockroach fires] x2 >", "Dorv: Try to catch this!", "< [wasp fires]"}},
        // A fourth line: the event nearest its end gives way, not the speech.
        {"[spider killed]",
         false,
         16.0,
         10.0,
         0.0,
         0.0,
         {"Dorv: Try to catch this!", "< [wasp fires]", "[spider killed] (behind)"}},
    };
    CaptionQueue queue;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        if (step.speech) queue.Say(step.words, step.soundSeconds);
        else queue.Report({step.words, ""}, Vector2<double>(step.placeX, step.placeY), step.soundSeconds);
        // Time passes before the lines are read, and the queue is carried from step to step, so a
        // changed duration shifts what all later steps expect.
        queue.Advance(step.secondsAfter);
        EXPECT_EQ(queue.lines(kEye, kNorth), step.expected) << "after step " << i;
    }
    // The speech is held 1.5 s, its sound being shorter: 1 s of it is left, then it goes.
    queue.Advance(0.99);
    EXPECT_EQ(queue.lines(kEye, kNorth).front(), "Dorv: Try to catch this!");
    queue.Advance(0.02);
    EXPECT_EQ(queue.lines(kEye, kNorth), (std::vector<std::string>{"< [wasp fires]", "[spider killed] (behind)"}));
    // The wasp and the spider came with no time after them, so both have used 1.01 s of their 1.5
    // s here. Another second ends them together.
    queue.Advance(1.0);
    EXPECT_TRUE(queue.empty());
}

TEST(Captions, ALineOutlivesALongSoundByNothingAndAShortOneByTheMinimumOnly)
{
    // One sound shorter than the minimum, one equal to it and one longer: the lines are held for
    // 1.5 s, 1.5 s and 3.4 s. Looking 0.01 s before and 0.01 s after the end pins the time from
    // both sides.
    for (const double soundSeconds : {0.2, CaptionQueue::kMinCaptionSeconds, 3.4}) {
        CaptionQueue queue;
        queue.Say("Monster: Whyyy? Whyyyyy!", soundSeconds);
        const double held = std::max(soundSeconds, CaptionQueue::kMinCaptionSeconds);
        queue.Advance(held - 0.01);
        EXPECT_FALSE(queue.empty()) << soundSeconds;
        queue.Advance(0.02);
        EXPECT_TRUE(queue.empty()) << soundSeconds;
    }
}

TEST(Captions, ARepeatHoldsItsLineAnewAndItsSideFollowsThePlayersTurn)
{
    CaptionQueue queue;
    queue.Report(kWaspFires, Vector2<double>(10.0, 4.0), 0.0);
    // The two waits add up to 2.8 s, well past one hold of 1.5 s. The line can be there at the end
    // only if the second report started its time again.
    queue.Advance(1.4);
    queue.Report(kWaspFires, Vector2<double>(10.0, 4.0), 0.0);
    queue.Advance(1.4);
    EXPECT_EQ(queue.lines(kEye, kNorth), std::vector<std::string>{"< [wasp fires] x2"});
    // Nothing is reported between these reads. Only the facing changes, so the side has to be
    // worked out at reading and not stored with the report.
    EXPECT_EQ(queue.lines(kEye, Vector2<double>(0.0, -1.0)), std::vector<std::string>{"[wasp fires] x2"});
    EXPECT_EQ(queue.lines(kEye, Vector2<double>(1.0, 0.0)), std::vector<std::string>{"[wasp fires] x2 >"});
    EXPECT_EQ(queue.lines(kEye, Vector2<double>(0.0, 1.0)), std::vector<std::string>{"[wasp fires] x2 (behind)"});
}

TEST(Captions, TwoBugsOfAKindFiringFromDifferentPlacesKeepALineAndASideEach)
{
    CaptionQueue queue;
    queue.Report(kCockroachFires, Vector2<double>(10.0, 15.0), 0.0);
    queue.Report(kCockroachFires, Vector2<double>(10.0, 5.0), 0.0);
    // About 0.7 of a cell from the first place, so it is taken for the same bug having moved a
    // little, while the second place is 10 cells away. The repeat raises the first line's count
    // and leaves it in its position above the other.
    queue.Report(kCockroachFires, Vector2<double>(10.5, 15.5), 0.0);
    EXPECT_EQ(queue.lines(kEye, kNorth), (std::vector<std::string>{"[cockroach fires] x2 >", "< [cockroach fires]"}));
}

// Each case's reports come in turn, a bug at a place firing so many times, the player at kEye facing north.
TEST(Captions, BugsOfAKindFiringFromOneSideShareALine)
{
    struct Volley {
        const ReportWords* words;
        double x, y;
        int times;
    };
    struct MergeCase {
        const char* what;
        std::vector<Volley> volleys;
        std::vector<std::string> expected;
    };
    // The sources in a merged line lie at least 3 cells apart, far enough to count as separate
    // bugs. The number after x is the highest count of any one of them, not the sum: 2 and 4 shots
    // give x4, not x6. Neither another side nor another kind is drawn into the line.
    const MergeCase cases[] = {
        {"two in front, apart",
         {{&kCockroachFires, 5.0, 9.0, 4}, {&kCockroachFires, 5.0, 12.0, 4}},
         {"[2 cockroaches fire] x4"}},
        {"two in front, firing unevenly",
         {{&kCockroachFires, 5.0, 9.0, 2}, {&kCockroachFires, 5.0, 12.0, 4}},
         {"[2 cockroaches fire] x4"}},
        {"three in front",
         {{&kCockroachFires, 5.0, 8.0, 1}, {&kCockroachFires, 5.0, 11.0, 1}, {&kCockroachFires, 4.0, 14.0, 1}},
         {"[3 cockroaches fire]"}},
        {"two on the left and one on the right",
         {{&kCockroachFires, 10.0, 4.0, 1}, {&kCockroachFires, 13.0, 5.0, 1}, {&kCockroachFires, 10.0, 15.0, 1}},
         {"< [2 cockroaches fire]", "[cockroach fires] >"}},
        {"two kinds in front",
         {{&kCockroachFires, 5.0, 9.0, 1}, {&kWaspFires, 5.0, 12.0, 1}},
         {"[cockroach fires]", "[wasp fires]"}},
    };
    for (const MergeCase& c : cases) {
        CaptionQueue queue;
        for (const Volley& volley : c.volleys)
            for (int i = 0; i < volley.times; ++i)
                queue.Report(*volley.words, Vector2<double>(volley.x, volley.y), 0.0);
        EXPECT_EQ(queue.lines(kEye, kNorth), c.expected) << c.what;
    }
}

// However the sources lie and the player turns, the lines shown together are all different.
TEST(Captions, NoTwoLinesShownTogetherSayTheSameWords)
{
    CaptionQueue queue;
    for (int i = 0; i < 40; ++i) {
        // Steps of 0.7 radians on a circle of 6 cells put neighbouring reports about 4 cells
        // apart, so they come from separate sources on changing sides. At 0.1 s a report many
        // would still be held, which makes equal lines likely unless they are merged.
        const double angle = i * 0.7;
        queue.Report(i % 3 == 0 ? kWaspFires : kCockroachFires,
                     Vector2<double>(kEye.x + 6.0 * std::cos(angle), kEye.y + 6.0 * std::sin(angle)), 0.0);
        // The same words come back every 0.5 s, sooner than their line ends, so repeated speech is
        // put to the test as well.
        if (i % 5 == 0) queue.Say("Dorv: Inherit this!", 1.0);
        queue.Advance(0.1);
        // Eight facings about 45 degrees apart. Sources that share a side in one facing can be
        // split in the next, so each must be checked by itself.
        for (int turn = 0; turn < 8; ++turn) {
            const double facing = turn * 0.785;
            std::vector<std::string> lines = queue.lines(kEye, Vector2<double>(std::cos(facing), std::sin(facing)));
            EXPECT_LE(lines.size(), static_cast<size_t>(CaptionQueue::kMaxCaptions));
            // adjacent_find sees only neighbours, so sorting must come first to bring equal lines
            // together.
            std::sort(lines.begin(), lines.end());
            EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end())
                << "report " << i << ", turn " << turn;
        }
    }
}

TEST(Captions, NoMoreThanThreeLinesHoweverManyThingsHappen)
{
    CaptionQueue queue;
    for (int i = 0; i < 10; ++i) {
        queue.Say("Dorv: line " + std::to_string(i), 2.0);
        EXPECT_LE(queue.lines(kEye, kNorth).size(), static_cast<size_t>(CaptionQueue::kMaxCaptions));
    }
    // No time has passed, so all ten have the same time left and none is nearer its end; the
    // oldest give way.
    EXPECT_EQ(queue.lines(kEye, kNorth), (std::vector<std::string>{"Dorv: line 7", "Dorv: line 8", "Dorv: line 9"}));
}

// Rows break at the last space that fits; the spaces at a break go; a word longer than a row is cut across rows.
TEST(Captions, ALongLineBreaksIntoRowsAtSpaces)
{
    struct RowCase {
        const char* line;
        size_t columns;
        std::vector<std::string> rows;
    };
    // The first text is exactly 19 letters long, so a row filled to the last column must not
    // break. With 0 columns not even one letter fits, yet each row still takes one, or the
    // breaking would never end. An empty line gives one empty row, not none.
    const RowCase cases[] = {
        {"Dorv: Inherit this!", 40, {"Dorv: Inherit this!"}},
        {"Dorv: Inherit this!", 19, {"Dorv: Inherit this!"}},
        {"Dorv: Type error. You're dead!", 20, {"Dorv: Type error.", "You're dead!"}},
        {"Dorv: Type error. You're dead!", 10, {"Dorv: Type", "error.", "You're", "dead!"}},
        {"[grasshopper killed]  (behind)", 20, {"[grasshopper killed]", "(behind)"}},
        {"Whyyyyyyyyyy!", 5, {"Whyyy", "yyyyy", "yy!"}},
        {"ab cd", 0, {"a", "b", "c", "d"}},
        {"", 8, {""}},
    };
    for (const RowCase& c : cases) {
        // The breaking asks this test whether a row fits and knows no widths itself. Counting
        // letters stands in for measuring drawn text.
        const auto fits = [&](const std::string& row) { return row.size() <= c.columns; };
        EXPECT_EQ(captionRows(c.line, fits), c.rows) << c.line << ", " << c.columns;
    }
}

TEST(DamageCues, TheHurtSoundPlaysAtMostOncePerHalfSecond)
{
    struct Hit {
        double secondsBefore;
        bool sounds;
    };
    // The fourth hit comes 0.6 s after the first but only 0.2 s after the third. It sounds, so
    // silent hits must not start the half second again; otherwise steady fire would keep the sound
    // quiet.
    const Hit hits[] = {{0.0, true},   {0.1, false}, {0.3, false}, {0.2, true},
                        {0.49, false}, {0.02, true}, {2.0, true}};
    DamageCues cues;
    for (size_t i = 0; i < std::size(hits); ++i) {
        cues.Advance(hits[i].secondsBefore);
        EXPECT_EQ(cues.Hit(Quarter::Front), hits[i].sounds) << "hit " << i;
    }
}

TEST(DamageCues, AHeavyHitGroansAndALightOneIsTheHurtSound)
{
    EXPECT_EQ(hurtSoundOf(1), Hurt);
    EXPECT_EQ(hurtSoundOf(9), Hurt);
    EXPECT_EQ(hurtSoundOf(10), Urgh);
    EXPECT_EQ(hurtSoundOf(25), Urgh);
}

TEST(DamageCues, TheEdgeOfTheHitsQuarterFadesWithinHalfASecond)
{
    DamageCues cues;
    cues.Hit(Quarter::Left);
    EXPECT_DOUBLE_EQ(cues.edgeStrength(Quarter::Left), 1.0);
    EXPECT_EQ(cues.edgeStrength(Quarter::Right), 0.0);
    cues.Advance(0.25);
    EXPECT_NEAR(cues.edgeStrength(Quarter::Left), 0.5, 1e-9);
    // This hit comes too soon for a second sound, but its edge lights all the same. The left edge
    // goes on fading from its own hit, so at the next look one is at nothing and the other at
    // half.
    cues.Hit(Quarter::Behind);
    cues.Advance(0.25);
    EXPECT_EQ(cues.edgeStrength(Quarter::Left), 0.0);
    EXPECT_NEAR(cues.edgeStrength(Quarter::Behind), 0.5, 1e-9);
}

// Reduced flashes: the edge lands a third as strong and fades evenly over a second; the hurt sound is as before.
TEST(DamageCues, WithReducedFlashesTheEdgeIsAThirdAsStrongAndFadesOverASecond)
{
    struct FadeCase {
        double secondsAfter;
        double strength;
    };
    // The strength is a third of the share of the second that is left: after 0.25 s that is 0.75 /
    // 3 = 0.25.
    const FadeCase cases[] = {{0.0, 1.0 / 3.0}, {0.25, 0.25}, {0.5, 1.0 / 6.0}, {0.99, 1.0 / 300.0}, {1.0, 0.0}};
    for (const FadeCase& c : cases) {
        DamageCues cues;
        cues.setReducedFlashes(true);
        EXPECT_TRUE(cues.Hit(Quarter::Right));
        cues.Advance(c.secondsAfter);
        EXPECT_NEAR(cues.edgeStrength(Quarter::Right), c.strength, 1e-9) << c.secondsAfter;
        EXPECT_EQ(cues.edgeStrength(Quarter::Left), 0.0);
    }
}
