// The tally: what the rules count as a level is played (sprays, sprays that hit, bugs sprayed dead, markers taken,
// damage taken) against what the level held as it began, and the line and times a player reads.
#include "Support/TestSupport.h"
#include "World/Tally.h"
#include "World/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr int kCockroach = 1, kSpider = 5, kWasp = 6, kBoss = 8, kMarker = 18;
constexpr int kAny = -1; // a count the case does not pin

TickInput holding(std::initializer_list<Action> actions, double turn = 0.0)
{
    TickInput input;
    for (const Action action : actions) input.held |= TickInput::bit(action);
    input.turn = turn;
    return input;
}

// A level of the grid, loaded as the game loads one, with the player standing at (x, 15.5) facing along dirX.
World loadedWorld(const TestGrid& grid, double x, double dirX, Difficulty difficulty)
{
    writeLevel("Tallied", grid);
    World world;
    world.mDifficulty = difficulty;
    testing::internal::CaptureStdout();
    world.InitPlayer();
    world.LoadMap("Tallied");
    world.LoadEnemies("Tallied");
    testing::internal::GetCapturedStdout();
    world.mPlayer.setAmmo(100);
    world.mPlayer.setPosition(x, 15.5);
    world.mPlayer.setDirection(dirX, 0.0);
    world.mPlayer.setCameraPlane(0.0, -0.66 * dirX); // a quarter turn clockwise from the direction
    return world;
}

struct TallyCase {
    const char* what;
    TestGrid grid;
    double startX, dirX;
    Difficulty difficulty;
    std::function<TickInput(int tick)> script;
    int mostTicks;       // or until won
    LevelTally expected; // its ticks and, where kAny, its damage not pinned
    bool won;
};

} // namespace

// Each case plays a small level by script and reads the tally the rules kept. The bugs fire at their second tick
// and every 86 ticks after, a shot crossing four cells in about eleven ticks; the gun sprays every 30 ticks.
TEST(TallyTest, TheTallyCountsWhatTheRulesDid)
{
    ScratchDir dir;
    const TestGrid room = TestGrid().ring(1).floorAndCeiling(9, 2);
    const auto spray = [](int) { return holding({Action::Spray}); };
    const TallyCase cases[] = {
        {"one spray through two bugs in a row, before either fires",
         TestGrid(room).enemy(24, 15, kCockroach).enemy(22, 15, kCockroach),
         28.5,
         -1.0,
         Difficulty::Normal,
         spray,
         60,
         {.bugsSprayed = 2, .bugs = 2, .sprays = 1, .spraysOnBugs = 1},
         true},
        {"three sprays away from the bug behind, then a turn and one on it, hit twice meanwhile",
         TestGrid(room).enemy(22, 15, kCockroach),
         26.5,
         1.0,
         Difficulty::Normal,
         [](int tick) { return tick == 61 ? holding({}, std::numbers::pi) : holding({Action::Spray}); },
         400,
         {.bugsSprayed = 1, .bugs = 1, .sprays = 4, .spraysOnBugs = 1, .damage = 2},
         true},
        {"two markers of three walked over, nothing sprayed",
         TestGrid(room).enemy(25, 15, kMarker).enemy(23, 15, kMarker).enemy(10, 10, kMarker),
         28.5,
         -1.0,
         Difficulty::Normal,
         [](int) { return holding({Action::Forward}); },
         90,
         {.markersTaken = 2, .markers = 3},
         false},
        {"a wasp left alone hits twice, five each",
         TestGrid(room).enemy(22, 15, kWasp),
         26.5,
         -1.0,
         Difficulty::Normal,
         [](int) { return holding({}); },
         110,
         {.bugs = 1, .damage = 10},
         false},
        {"a spider sprayed five times, the last one kills",
         TestGrid(room).enemy(24, 15, kSpider),
         26.5,
         -1.0,
         Difficulty::Normal,
         spray,
         400,
         {.bugsSprayed = 1, .bugs = 1, .sprays = 5, .spraysOnBugs = 5, .damage = kAny},
         true},
        {"the boss counts once, though sprayed on as it dies",
         TestGrid(room).enemy(22, 15, kBoss),
         26.5,
         -1.0,
         Difficulty::Easy,
         [](int tick) { return tick <= 780 ? holding({Action::Spray}) : holding({}); },
         3000,
         {.bugsSprayed = 1, .bugs = 1, .sprays = 27, .spraysOnBugs = 27, .damage = kAny},
         true},
    };
    for (const TallyCase& c : cases) {
        World world = loadedWorld(c.grid, c.startX, c.dirX, c.difficulty);
        bool won = false;
        int tick = 0;
        for (; tick < c.mostTicks && !won; ++tick) won = world.RunTick(c.script(tick));
        const LevelTally tally = levelTally(world);
        EXPECT_EQ(won, c.won) << c.what;
        EXPECT_EQ(tally.ticks, tick) << c.what << ": the time is the level's ticks";
        EXPECT_EQ(tally.bugs, c.expected.bugs) << c.what;
        EXPECT_EQ(tally.bugsSprayed, c.expected.bugsSprayed) << c.what;
        EXPECT_EQ(tally.markers, c.expected.markers) << c.what;
        EXPECT_EQ(tally.markersTaken, c.expected.markersTaken) << c.what;
        EXPECT_EQ(tally.sprays, c.expected.sprays) << c.what;
        EXPECT_EQ(tally.spraysOnBugs, c.expected.spraysOnBugs) << c.what;
        if (c.expected.damage != kAny) {
            EXPECT_EQ(tally.damage, c.expected.damage) << c.what;
        }
        const int healed = tally.markersTaken * markerHeal(c.difficulty, 5);
        EXPECT_EQ(tally.damage, 100 + healed - world.mPlayer.getHealth()) << c.what << ": every hit counted";
        EXPECT_FALSE(tally.assisted) << c.what;
    }
}

// A level's tally is its own: the next level's world begins with none, help given in one level is not carried into
// the next, and loading a level counts its bugs (the boss among them) and markers afresh.
TEST(TallyTest, EachLevelIsTalliedFromItsOwnStart)
{
    ScratchDir dir;
    const TestGrid room = TestGrid().ring(1).floorAndCeiling(9, 2);
    World world =
        loadedWorld(TestGrid(room).enemy(24, 15, kCockroach).enemy(10, 10, kMarker), 28.5, -1.0, Difficulty::Normal);
    for (int tick = 0; tick < 40; ++tick) world.RunTick(holding({Action::Spray}));
    world.mAssisted = true;
    ASSERT_EQ(world.mBugsSprayed, 1);

    World next = world.NextLevel();
    EXPECT_EQ(levelTally(next), LevelTally()) << "nothing of the last level's tally";
    writeLevel("Next",
               TestGrid(room).enemy(5, 5, kBoss).enemy(7, 7, kSpider).enemy(3, 3, kMarker).enemy(4, 4, kMarker));
    testing::internal::CaptureStdout();
    world.LoadMap("Next");
    world.LoadEnemies("Next");
    testing::internal::GetCapturedStdout();
    LevelTally expected;
    expected.ticks = world.mTick;
    expected.bugs = 2;
    expected.markers = 2;
    expected.assisted = true; // only what sets it clears it: a load of a saved game sets it after the loading
    EXPECT_EQ(levelTally(world), expected);
}

TEST(TallyTest, TimesAreCutToTheHundredthAndTheLineReadsAsWritten)
{
    const std::pair<int, const char*> clocks[] = {
        {0, "0:00.00"},    {1, "0:00.01"},    {59, "0:00.98"},      {60, "0:01.00"}, {2843, "0:47.38"},
        {3599, "0:59.98"}, {3600, "1:00.00"}, {216000, "60:00.00"}, {-5, "0:00.00"},
    };
    for (const auto& [ticks, text] : clocks) EXPECT_EQ(clockText(ticks), text) << ticks;
    const std::pair<int, const char*> pars[] = {{0, "-"}, {45, "0:45"}, {90, "1:30"}, {600, "10:00"}};
    for (const auto& [seconds, text] : pars) EXPECT_EQ(parText(seconds), text) << seconds;

    struct AccuracyCase {
        int sprays, onBugs, percent;
    };
    for (const AccuracyCase& c : {AccuracyCase{0, 0, 0}, {3, 2, 66}, {3, 3, 100}, {200, 199, 99}}) {
        LevelTally tally;
        tally.sprays = c.sprays;
        tally.spraysOnBugs = c.onBugs;
        EXPECT_EQ(accuracyPercent(tally), c.percent) << c.onBugs << " of " << c.sprays;
    }

    const LevelTally tally{2843, 12, 12, 5, 6, 16, 14, 12, false};
    EXPECT_EQ(tallyLine("QV1", tally, 60),
              "Tally: QV1 time 0:47.38 par 1:00 bugs 12/12 markers 5/6 accuracy 87% damage 12");
    LevelTally helped = tally;
    helped.assisted = true;
    EXPECT_EQ(tallyLine("Arena.txt", helped, 0),
              "Tally: Arena.txt time 0:47.38 par - bugs 12/12 markers 5/6 accuracy 87% damage 12 assisted");
}
