/*
 * Runs Game::Play from start to finish on small levels written to a scratch folder, with time
 * taken from a virtual clock. Play returns only when the level ends, so keys are set before the
 * call or from the redraw hook while it runs. The hook counts and records pictures, and a key it
 * changes takes effect in the next tick. A tick that ends the level shows no picture, which is why
 * ticks can outnumber pictures by one.
 */
#include "Game/Game.h"
#include "HelperClasses/HelperFunctions.h"
#include "Objects/Pickup.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Plays levels from a scratch folder on the virtual clock; redraw() marks the end of every frame.
class PlayLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testUseVirtualClock(100000);
        // Calls the virtual onFrame, so a derived fixture changes what happens at a picture
        // without setting a hook of its own.
        testOnRedraw([this] { onFrame(); });
        TestGrid().ring(1).floorAndCeiling(9, 2).build(mGame->world().mMap);
        writeLevel("Empty", TestGrid().ring(1).floorAndCeiling(9, 2));
        // A marker out of reach keeps the level from being won.
        writeLevel("FarMarker", TestGrid().ring(1).floorAndCeiling(9, 2).enemy(5, 5, 49));
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer and must not outlive it.
        testOnRedraw(nullptr);
        testReleaseAllKeys();
        testUseRealClock();
    }
    virtual void onFrame() { ++mFrames; }

    // Declared before mGame, so the folder is there before the game is built and goes after it.
    ScratchDir mDir;
    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
    int mFrames = 0;
};

TEST_F(PlayLoopTest, ANewGameStartsEmpty)
{
    const Game game(800, 600);
    EXPECT_FALSE(game.mQuit);
    EXPECT_FALSE(game.world().mMini);
    EXPECT_FALSE(game.world().mIsBossLevel);
    EXPECT_EQ(game.world().mNumEnemies, 0);
    EXPECT_EQ(game.world().mNumProjectiles, 0);
    EXPECT_EQ(game.world().mObjects.size(), 0);
    EXPECT_EQ(game.getWidth(), 800);
    EXPECT_EQ(game.getHeight(), 600);
    // Indexed row first: this is the last pixel of an 800 by 600 picture.
    EXPECT_EQ(game.renderer().buffer()[599][799], 0u);
    EXPECT_EQ(game.renderer().zBuffer()[400], 0.0);
    EXPECT_EQ(game.world().mMap[29][29].wall, 0);
}

TEST_F(PlayLoopTest, AnEmptyLevelIsWonInItsFirstFrame)
{
    // Set low so that the 100 checked below can only come from Play.
    mGame->world().mPlayer.setHealth(3);
    CaptureStdout();
    mGame->Play("Empty", DorvSong);
    waitForSoundStarts();
    const std::string output = GetCapturedStdout();
    EXPECT_FALSE(mGame->mQuit);
    EXPECT_EQ(mFrames, 0) << "the win test ends the frame before it is shown";
    EXPECT_EQ(mGame->world().mPlayer.getHealth(), 100);
    EXPECT_NE(output.find("Map Loaded\n"), std::string::npos) << output;
}

TEST_F(PlayLoopTest, TheQuitKeyEndsTheLevelAtTheEndOfTheTickAndClearsTheList)
{
    testHoldKey(kKey1, true);
    mGame->Play("FarMarker", DorvSong);
    EXPECT_TRUE(mGame->mQuit);
    EXPECT_EQ(mFrames, 0) << "the first tick runs before the first picture, and ends the level";
    EXPECT_EQ(mGame->world().mObjects.size(), 0);
    EXPECT_EQ(mGame->world().mNumProjectiles, 0);
    EXPECT_EQ(mGame->world().mNumEnemies, 0);
}

// A level begins from nothing the last one left: no boss, no boss level, no shots and no objects of its own.
TEST_F(PlayLoopTest, EachLevelBeginsWithTheStateOfItsOwnFile)
{
    writeLevel("Boss", TestGrid().ring(1).floorAndCeiling(9, 2).enemy(5, 5, 8).enemy(6, 6, 49));
    CaptureStdout();
    testHoldKey(kKey1, true);
    mGame->Play("Boss", DorvSong);
    // The quit key acts once per press, so it is let go here to make the press in the hook below a
    // new one.
    testHoldKey(kKey1, false);
    int frames = 0;
    // Replaces the fixture's hook, so pictures are counted in the local frames and mFrames stays
    // as it was.
    testOnRedraw([&] {
        if (++frames == 1) {
            EXPECT_FALSE(mGame->world().mIsBossLevel);
            EXPECT_EQ(mGame->world().mpBoss, nullptr);
            EXPECT_EQ(mGame->world().mNumEnemies, 0);
            EXPECT_EQ(mGame->world().mObjects.size(), 1) << "the marker of this level alone";
        }
        testHoldKey(kKey1, true);
    });
    mGame->Play("FarMarker", DorvSong);
    GetCapturedStdout();
    EXPECT_EQ(frames, 1) << "given up in the second tick, before its picture";
}

TEST_F(PlayLoopTest, SetPlayerPosMovesOnlyThePosition)
{
    mGame->world().mPlayer.setDirection(0, 1);
    mGame->setPlayerPos(27, 2);
    EXPECT_DOUBLE_EQ(mGame->world().mPlayer.getPosition().x, 27);
    EXPECT_DOUBLE_EQ(mGame->world().mPlayer.getPosition().y, 2);
    EXPECT_DOUBLE_EQ(mGame->world().mPlayer.getDirection().y, 1);
}

// Frames with a marker far away: Tab is held for several frames, then released.
class PlayLoopFramesTest : public PlayLoopTest {
protected:
    void onFrame() override
    {
        ++mFrames;
        // Recorded before the keys change below, so each entry shows the effect of keys set at
        // earlier pictures.
        mMiniSeen.push_back(mGame->world().mMini);
        mPictureTimes.push_back(getTicks());
        if (mFrames == 6) testHoldKey(kKeyTab, false);
        if (mFrames == 8) testHoldKey(kKeyTab, true);
        if (mFrames == 10) testHoldKey(kKey1, true);
    }
    std::vector<bool> mMiniSeen;
    std::vector<unsigned long> mPictureTimes;
};

TEST_F(PlayLoopFramesTest, TabFlipsTheMinimapOncePerPressAndPicturesFollowTheTicks)
{
    testHoldKey(kKeyTab, true);
    mGame->Play("FarMarker", DorvSong);
    // The press held from the start flips the map on in tick 1 and does nothing more while held.
    // Tab is let go at picture 6 and pressed again at picture 8, so tick 9 flips it off.
    EXPECT_EQ(mMiniSeen, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
    ASSERT_EQ(mPictureTimes.size(), 10u);
    EXPECT_EQ(mPictureTimes.front(), 100000u) << "the first tick and its picture come at once";
    // Each picture waits for its tick, 1000/60 ms after the last, in whole milliseconds.
    for (size_t i = 1; i < mPictureTimes.size(); ++i) {
        // A tick is 16.67 ms, so in whole milliseconds the gaps are 16 or 17.
        EXPECT_GE(mPictureTimes[i] - mPictureTimes[i - 1], 16u) << i;
        EXPECT_LE(mPictureTimes[i] - mPictureTimes[i - 1], 17u) << i;
    }
    // Quit is pressed at picture 10, so tick 11 runs and ends the level without a picture.
    EXPECT_EQ(mGame->levelEnd().tick, 11);
}
