#include "Character/Boss.h"
#include "Game/Game.h"
#include "Platform/Text.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <memory>

// Plays whole levels from files in a scratch folder, on the virtual clock, keys held through the test hooks.
class PlayTest : public ::testing::Test {
protected:
    PlayTest() : clock(100000), game(std::make_unique<Game>(800, 600))
    {
        testReleaseAllKeys();
        // An opaque picture for the cockroach, so that a sprite pass would draw it.
        writePng(kTextureFiles[cock], 64, 64, [](int, int) { return 0xFF208020u; });
        testing::internal::CaptureStdout();
        game->LoadTextures();
        game->InitPlayer();
        testing::internal::GetCapturedStdout();
        game->world().mPlayer.setAmmo(100);
        testOnRedraw([this] { ++frames; });
    }
    ~PlayTest() override
    {
        testOnRedraw({});
        testReleaseAllKeys();
    }

    void play(const TestGrid& grid, double playerX, double playerY)
    {
        writeLevel("TEST", grid);
        game->setPlayerPos(playerX, playerY);
        testing::internal::CaptureStdout();
        game->Play("TEST", DorvSong);
        testing::internal::GetCapturedStdout();
    }

    const ScratchDir dir;
    const VirtualClock clock;
    std::unique_ptr<Game> game;
    int frames = 0;
};

TEST_F(PlayTest, ALevelWithNothingInItIsWonInItsFirstFrame)
{
    play(TestGrid().ring(1), 15.5, 15.5);
    EXPECT_FALSE(game->mQuit);
    EXPECT_EQ(frames, 0) << "the win test leaves the loop before the frame is presented";
}

TEST_F(PlayTest, ALevelWithOneBugAheadIsWonByHoldingCtrl)
{
    // After the first frame Ctrl goes down; the rules find the bug straight ahead under the crosshair.
    testOnRedraw([this] {
        ++frames;
        testHoldKey(kKeyLCtrl, true);
    });
    play(TestGrid().ring(1).enemy(12, 15, 1), 15.5, 15.5);
    EXPECT_FALSE(game->mQuit);
    EXPECT_EQ(frames, 1) << "the second frame's spray kills the bug and wins the level";
    EXPECT_EQ(game->world().mPlayer.getAmmo(), 99);
    EXPECT_EQ(game->levelEnd().bugs, 0);
}

TEST_F(PlayTest, HoldingOneQuitsAtTheEndOfTheFirstTick)
{
    testHoldKey(kKey1, true);
    play(TestGrid().ring(1).enemy(12, 15, 5).enemy(20, 20, 49), 15.5, 15.5);
    EXPECT_TRUE(game->mQuit);
    EXPECT_EQ(game->levelEnd().tick, 1);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(game->world().mObjects.isEmpty()) << "the level's objects are cleared when it ends";
    EXPECT_EQ(game->world().mNumEnemies, 0);
}

TEST_F(PlayTest, TheBossLevelIsWonInTheFrameThatEndsTheBosssDeath)
{
    unsigned long killedAt = 0;
    testOnRedraw([&] {
        ++frames;
        if (killedAt == 0 && game->world().mpBoss != nullptr) {
            game->world().mpBoss->TakeDamage(50);
            killedAt = getTicks();
        }
    });
    play(TestGrid().ring(1).enemy(10, 15, 8), 25.5, 15.5);
    EXPECT_FALSE(game->mQuit);
    EXPECT_TRUE(game->world().mIsBossLevel);
    const double seconds = (getTicks() - killedAt) / 1000.0;
    EXPECT_GT(seconds, 3.0);
    EXPECT_LT(seconds, 4.1);
    EXPECT_EQ(game->world().mpBoss, nullptr);
}

// The quit and skip keys act once per press. Held through the end of one level and three seconds into the next,
// either key ends only the first: the next level goes on until the key is let go and pressed again. After a skip
// the picture goes on for a second, in which nothing the player does counts.
TEST_F(PlayTest, TheQuitAndSkipKeysActOncePerPressHoweverLongTheyAreHeld)
{
    struct KeyCase {
        int key;
        bool quits;
    };
    const KeyCase cases[] = {{kKey2, false}, {kKey1, true}};
    const TestGrid level = TestGrid().ring(1).enemy(12, 15, 5);
    for (const KeyCase& c : cases) {
        testHoldKey(c.key, true);
        frames = 0;
        play(level, 15.5, 15.5);
        EXPECT_EQ(game->mQuit, c.quits) << c.key;
        EXPECT_EQ(game->levelEnd().tick, 1) << c.key;
        if (c.quits) {
            EXPECT_EQ(frames, 0);
        } else {
            EXPECT_NEAR(frames, 60, 5) << "a second of pictures after the skip";
        }

        frames = 0;
        testOnRedraw([&] {
            ++frames;
            if (frames == 3 * 60) testHoldKey(c.key, false);
            if (frames == 3 * 60 + 1) testHoldKey(c.key, true);
        });
        play(level, 15.5, 15.5);
        EXPECT_EQ(game->mQuit, c.quits) << c.key;
        EXPECT_EQ(game->levelEnd().tick, 3 * 60 + 2)
            << c.key << ": the level went on while the first press was held, and the second press ended it";
        testReleaseAllKeys();
        testOnRedraw([this] { ++frames; });
    }
}

// How each level ended is kept for what follows it: a tally for a level won, none for one skipped.
TEST_F(PlayTest, EachLevelsEndingIsKept)
{
    struct EndingCase {
        const char* what;
        int key; // held from the start; 0 for none
        TestGrid grid;
        LevelOutcome outcome;
    };
    const TestGrid bug = TestGrid().ring(1).enemy(12, 15, 5);
    const EndingCase cases[] = {
        {"nothing to spray", 0, TestGrid().ring(1), LevelOutcome::Won},
        {"the skip key", kKey2, bug, LevelOutcome::Skipped},
        {"the give-up key", kKey1, bug, LevelOutcome::Lost},
        {"sprayed dead", kKeyLCtrl, TestGrid().ring(1).enemy(12, 15, 1), LevelOutcome::Won},
    };
    for (const EndingCase& c : cases) {
        if (c.key != 0) testHoldKey(c.key, true);
        play(c.grid, 15.5, 15.5);
        testReleaseAllKeys();
        EXPECT_EQ(game->levelOutcome(), c.outcome) << c.what;
    }
}

// The campaign's timer draws on top of the level's time the campaign's before it, as the campaign says it stands.
TEST_F(PlayTest, TheCampaignTimerAddsTheLevelsBeforeThisOne)
{
    Settings settings;
    settings.timer = TimerMode::Campaign;
    game->UseSettings(settings);
    game->setCampaignPlace(1, 6000);
    game->world().mTick = 2843;
    game->DrawPicture();
    EXPECT_TRUE(onlyTextInRows("2:27.38", (800 - textWidth("2:27.38", 2)) / 2, 8, 2, 0x00FF00, 0, 40));
}

// A level played with help (gone back in, quickloaded, or taken up from a save of it mid-way) is told so as it
// ends, for its tally; one played through, or taken up from the save of its very start, is not. A save taken after
// help keeps it.
TEST_F(PlayTest, ALevelPlayedWithHelpIsAssistedAsItEnds)
{
    const TestGrid grid = TestGrid().ring(1).enemy(12, 15, 1);
    writeLevel("TEST", grid);
    // The level as it stood at a tick, from a play that gives up there.
    const auto saveAt = [&](int tick) {
        SaveGame saved;
        testOnRedraw([&] {
            if (game->world().mTick == tick) saved = game->Snapshot();
            testHoldKey(kKey1, game->world().mTick >= tick);
        });
        play(grid, 15.5, 15.5);
        testReleaseAllKeys();
        return saved;
    };
    const SaveGame atStart = saveAt(0), midway = saveAt(20);
    ASSERT_EQ(midway.world.mTick, 20);
    struct HelpCase {
        const char* what;
        const SaveGame* resume;
        bool rewind, quickload, assisted;
    };
    const HelpCase cases[] = {
        {"played through", nullptr, false, false, false}, {"gone back in", nullptr, true, false, true},
        {"quickloaded", nullptr, false, true, true},      {"taken up from its start", &atStart, false, false, false},
        {"taken up midway", &midway, false, false, true},
    };
    for (const HelpCase& c : cases) {
        game = std::make_unique<Game>(800, 600);
        testing::internal::CaptureStdout();
        game->LoadTextures();
        game->InitPlayer();
        testing::internal::GetCapturedStdout();
        game->world().mPlayer.setAmmo(100);
        if (c.resume != nullptr) game->setResume(*c.resume, "a save");
        int picture = 0;
        bool helpedSave = false;
        testOnRedraw([&] {
            ++picture;
            if (c.quickload && picture == 10) testPushKeyPress(kKeyF1 + 4);
            if (c.quickload && picture == 20) testPushKeyPress(kKeyF1 + 8);
            testHoldKey(kKeyBackspace, c.rewind && picture > 20 && picture < 30);
            if (picture == 35) helpedSave = game->Snapshot().world.mAssisted;
            testHoldKey(kKeyLCtrl, picture >= 40);
        });
        play(grid, 15.5, 15.5);
        game->WaitForSaves();
        testReleaseAllKeys();
        EXPECT_EQ(game->levelOutcome(), LevelOutcome::Won) << c.what;
        EXPECT_EQ(game->world().mAssisted, c.assisted) << c.what;
        EXPECT_EQ(helpedSave, c.assisted) << c.what << ": the save taken after";
    }
}
