#include "Cutscene/Cutscene.h"

#include "Cutscene/StoryFixtures.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A scene catalogue built from test pictures in a scratch folder, on the virtual clock.
class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeScenePictures();
        writeStorySongs();
        testing::internal::CaptureStdout();
        mCatalogue = std::make_unique<CutsceneManager>();
        testing::internal::GetCapturedStdout();
    }

    // Plays one scene as its run would and returns how long it lasted on the clock.
    unsigned long play(int scene, bool skippable, SceneType type, double rate, int frames, int autoSpeed)
    {
        const unsigned long start = getTicks();
        mCatalogue->DrawCutscene(scene, skippable, type, rate, frames, autoSpeed);
        return getTicks() - start;
    }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
    std::unique_ptr<CutsceneManager> mCatalogue;
};

bool captionComplete(const std::vector<std::string>& lines, const std::string& lastLine)
{
    return !lines.empty() && lines.back() == lastLine;
}

// A still scene of a non-skippable run types its caption (20 ms a character, one more to finish), waits
// autoSpeed and ends, whatever keys are pressed meanwhile.
TEST_F(PlaybackTest, NonSkippableStillSceneIgnoresKeysAndEndsByItself)
{
    testPushKeyPress(kKeySpace);
    PictureLog log([] { testPushKeyPress(kKeyReturn); });
    const unsigned long lasted = play(GAMEOVER3, false, STATIC, 0, 1, 2000);
    EXPECT_GE(lasted, 20u * 40 + 2000);
    EXPECT_LE(lasted, 20u * 40 + 2000 + 5);
    EXPECT_EQ(readCaptionLines(), (std::vector<std::string>{"Everyone was gone. Class", "was long over."}));
    EXPECT_EQ(readPixel(kPictureSampleX, kPictureSampleY), sceneColor(GAMEOVER3));
    EXPECT_GE(log.redraws(), 39) << "the screen is presented at every new character";
}

// The player's typing speed: four times as fast, or the whole caption at once; the wait after it stays.
TEST_F(PlaybackTest, CaptionSpeedTypesTheStorysCaptionsFasterOrAtOnce)
{
    struct SpeedCase {
        CaptionTyping typing;
        unsigned long typingMs; // for the 39 characters of the caption, and one more to finish
    };
    const SpeedCase cases[] = {
        {CaptionTyping::Design, 20 * 40}, {CaptionTyping::Fast, 5 * 40}, {CaptionTyping::Instant, 0}};
    for (const SpeedCase& c : cases) {
        mCatalogue->setPace({c.typing, false});
        const unsigned long lasted = play(GAMEOVER3, false, STATIC, 0, 1, 2000);
        EXPECT_GE(lasted, c.typingMs + 2000) << static_cast<int>(c.typing);
        EXPECT_LE(lasted, c.typingMs + 2000 + 5) << static_cast<int>(c.typing);
        EXPECT_EQ(readCaptionLines(), (std::vector<std::string>{"Everyone was gone. Class", "was long over."}))
            << static_cast<int>(c.typing);
    }
}

// With the story at the player's pace, a timed run waits for a key after each caption instead of moving on.
TEST_F(PlaybackTest, AStoryThatWaitsHoldsEachTimedSceneUntilAKey)
{
    mCatalogue->setPace({CaptionTyping::Design, true});
    const unsigned long start = getTicks();
    const KeyPressesAt keys({start + 6000, start + 12000});
    PictureLog log;
    testing::internal::CaptureStdout();
    mCatalogue->PlayRange(GAMEOVER2, GAMEOVER3, false, "Music/SoundOfDorv.wav", 2000);
    testing::internal::GetCapturedStdout();
    EXPECT_GE(getTicks() - start, 12000u);
    ASSERT_EQ(log.shown().size(), 2u);
    EXPECT_GE(log.shown()[1].time, start + 6000) << "the second scene came before the key";
}

// In a skippable still scene a key shows the whole caption at once; only a later key ends the scene.
TEST_F(PlaybackTest, SkippableStillSceneCompletesOnAKeyThenWaitsForAnother)
{
    unsigned long completedAt = 0;
    int redraws = 0;
    PictureLog log([&] {
        ++redraws;
        if (redraws == 1) testPushKeyPress(kKeySpace);
        if (completedAt == 0 && captionComplete(readCaptionLines(), "debug yet.")) completedAt = getTicks();
    });
    const unsigned long start = getTicks();
    const KeyPressesAt laterKey({start + 3000});
    const unsigned long lasted = play(SCENE3, true, STATIC, 0, 1, 2000);
    EXPECT_EQ(redraws, 2) << "one redraw for the first character, one for the whole caption";
    EXPECT_LT(completedAt - start, 100u);
    EXPECT_GE(lasted, 3000u) << "the key that completed the caption did not end the scene";
}

// A talking scene swaps its two pictures every 200 ms, reacts to keys in any run and never ends by itself: the
// first key completes the caption, the next one ends the scene.
TEST_F(PlaybackTest, AnimatedSceneLoopsItsFramesUntilAKeyAfterTheCaption)
{
    unsigned long completedAt = 0;
    PictureLog log([&] {
        const unsigned long now = getTicks();
        if (completedAt == 0 && captionComplete(readCaptionLines(), "a moment.\"")) completedAt = now;
        if (now == kTestClockStart + 500 || now == kTestClockStart + 10000) testPushKeyPress(kKeySpace);
    });
    const unsigned long lasted = play(SCENE1, false, ANIMATED, 0.005, 2, 2000);
    EXPECT_GE(lasted, 10000u);
    EXPECT_LE(lasted, 10005u);
    EXPECT_GE(completedAt, kTestClockStart + 500);
    EXPECT_LE(completedAt, kTestClockStart + 505);

    ASSERT_GE(log.shown().size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(log.shown()[i].color, sceneColor(i % 2 == 0 ? SCENE1 : SCENE1_2)) << i;
        if (i > 0) {
            EXPECT_NEAR(double(log.shown()[i].time - kTestClockStart), 200.0 * i, 2.0) << i;
        }
    }
}

struct ShownScene {
    int slot;
    unsigned long from; // ms after the scene's start
};

void expectShown(const PictureLog& log, unsigned long start, const std::vector<ShownScene>& expected)
{
    ASSERT_EQ(log.shown().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.shown()[i].color, sceneColor(expected[i].slot)) << i;
        EXPECT_NEAR(double(log.shown()[i].time - start), double(expected[i].from), 2.0) << i;
    }
}

// Frames of a third of a second, played once; the scene ends autoSpeed after the later of its last frame and its
// complete caption. Keys change nothing in a non-skippable run.
TEST_F(PlaybackTest, ProgressiveSceneEndsAfterItsLastFrameAndCaption)
{
    PictureLog log([] { testPushKeyPress(kKeySpace); });
    const unsigned long start = getTicks();
    const unsigned long lasted = play(GAMEOVER4, false, PROGRESSIVE, 0.003, 10, 2000);
    EXPECT_GE(lasted, 5000u);
    EXPECT_LE(lasted, 5005u);
    std::vector<ShownScene> expected;
    const unsigned long frameStarts[] = {0, 334, 667, 1000, 1334, 1667, 2000, 2334, 2667, 3000};
    for (int frame = 0; frame < 10; ++frame) expected.push_back({GAMEOVER4 + frame, frameStarts[frame]});
    expectShown(log, start, expected);
    EXPECT_EQ(readCaptionLines().back(), "Dorv's fingers.");
}

// A scene without a caption is complete after 20 ms and waits only for its last frame.
TEST_F(PlaybackTest, ProgressiveSceneWithoutCaptionWaitsForItsLastFrame)
{
    PictureLog log;
    const unsigned long start = getTicks();
    const unsigned long lasted = play(SMOOTH1, false, PROGRESSIVE, 0.001, 2, 3750);
    EXPECT_GE(lasted, 4750u);
    EXPECT_LE(lasted, 4755u);
    expectShown(log, start, {{SMOOTH1, 0}, {SMOOTH2, 1000}});
    EXPECT_TRUE(readCaptionLines().empty());
}

// Skipped by a key, a progressive scene jumps to its last frame with its whole caption and stays there; the
// next key ends it.
TEST_F(PlaybackTest, SkippableProgressiveSceneJumpsToItsEndThenEndsOnTheNextKey)
{
    unsigned long completedAt = 0;
    PictureLog log([&] {
        const unsigned long now = getTicks();
        if (completedAt == 0 && captionComplete(readCaptionLines(), "the offending line.")) completedAt = now;
        if (now == kTestClockStart + 100 || now == kTestClockStart + 1500) testPushKeyPress(kKeySpace);
    });
    const unsigned long start = getTicks();
    const unsigned long lasted = play(SCENE7, true, PROGRESSIVE, 0.002, 7, 3750);
    EXPECT_GE(lasted, 1500u);
    EXPECT_LE(lasted, 1505u);
    EXPECT_LE(completedAt - start, 105u);
    expectShown(log, start, {{SCENE7, 0}, {SCENE7_7, 101}});
}

// Clicks are not keys: they neither complete a caption nor end a scene.
TEST_F(PlaybackTest, MouseClicksNeitherCompleteNorEndAScene)
{
    unsigned long completedAt = 0;
    PictureLog log([&] {
        const unsigned long now = getTicks();
        if (completedAt == 0 && captionComplete(readCaptionLines(), "a moment.\"")) completedAt = now;
        testPushMouseRelease(400, 200);
        if (now == kTestClockStart + 4000) testPushKeyPress(kKeySpace);
    });
    const unsigned long lasted = play(SCENE1, true, ANIMATED, 0.005, 2, 2000);
    EXPECT_GE(completedAt - kTestClockStart, 20u * 122) << "the last of 122 characters is typed by time";
    EXPECT_LE(completedAt - kTestClockStart, 20u * 122 + 5);
    EXPECT_GE(lasted, 4000u);
    EXPECT_LE(lasted, 4005u);
}

// The closing run: its scenes in order, the slots that only hold frames passed over, then the dance and the
// credits with their own lines.
TEST_F(PlaybackTest, ClosingRunPlaysItsScenesDanceAndCreditsInOrder)
{
    writeDanceFrames();
    writeCreditPages();
    PictureLog log;
    const unsigned long start = getTicks();
    testing::internal::CaptureStdout();
    mCatalogue->PlayRange(6, 18, false, "Music/Credits.wav", 3750);
    const std::string out = testing::internal::GetCapturedStdout();

    std::vector<std::string> expected = {"playing cutscenes 7 to 19", "displaying scene 7",  "displaying scene 8",
                                         "displaying scene 15",       "displaying scene 16", "Dancing Dorv "};
    for (int frame = 1; frame <= 30; ++frame) expected.push_back(danceFrameFile(frame));
    expected.push_back("all images loaded good");
    for (int frame = 0; frame < 30; ++frame) expected.push_back("drawing frame " + std::to_string(frame));
    for (const char* line : {"Playing credits ", "done", "displaying", "displaying", "displaying", "displaying"})
        expected.push_back(line);
    EXPECT_EQ(splitLines(out), expected);

    std::vector<ColorRGB> colors;
    for (const ShownPicture& shown : log.shown()) colors.push_back(shown.color);
    std::vector<ColorRGB> expectedColors = {sceneColor(SCENE6)};
    for (int slot = SCENE7; slot <= SMOOTH2; ++slot) expectedColors.push_back(sceneColor(slot));
    for (int frame = 0; frame < 30; ++frame) expectedColors.push_back(danceColor(frame));
    for (int page = 0; page < 4; ++page) expectedColors.push_back(creditColor(page));
    EXPECT_EQ(colors, expectedColors);

    // SCENE6 860 + 3750, SCENE7 3000 + 3750, SCENE8 600 + 3750, SMOOTH1 1000 + 3750, dance 30 x 300, credits 4 x 5000.
    const double expectedMs = 4610 + 6750 + 4350 + 4750 + 9000 + 20000;
    EXPECT_NEAR(double(getTicks() - start), expectedMs, 20.0);
}

// The game-over run, and a run asked to go past the last slot: it stops at slot 32 and says so.
TEST_F(PlaybackTest, GameOverRunAndARunPastTheLastSlot)
{
    struct RunCase {
        int start, end;
        std::vector<std::string> lines;
        std::vector<int> slots;
    };
    const RunCase cases[] = {
        {19,
         32,
         {"playing cutscenes 20 to 33", "displaying scene 20", "displaying scene 21", "displaying scene 22",
          "displaying scene 23", "displaying scene 33"},
         {GAMEOVER1, GAMEOVER2, GAMEOVER3, GAMEOVER4, GAMEOVER4_2, GAMEOVER4_3, GAMEOVER4_4, GAMEOVER4_5, GAMEOVER4_6,
          GAMEOVER4_7, GAMEOVER4_8, GAMEOVER4_9, GAMEOVER4_10, GAMEOVER5}},
        {31, 40, {"playing cutscenes 32 to 33", "displaying scene 33"}, {GAMEOVER5}},
    };
    for (const RunCase& c : cases) {
        PictureLog log;
        testing::internal::CaptureStdout();
        mCatalogue->PlayRange(c.start, c.end, false, "Music/SoundOfDorv.wav", 2000);
        EXPECT_EQ(splitLines(testing::internal::GetCapturedStdout()), c.lines) << c.start;
        std::vector<ColorRGB> colors, expectedColors;
        for (const ShownPicture& shown : log.shown()) colors.push_back(shown.color);
        for (const int slot : c.slots) expectedColors.push_back(sceneColor(slot));
        EXPECT_EQ(colors, expectedColors) << c.start;
    }
}

// No pointer over the story, whether the run follows a screen with a free pointer (the title) or play, which held
// it captured (death, the last level won): not over a scene, the dance or the credits. The screen after it frees
// the pointer again.
TEST_F(PlaybackTest, ThePointerIsHiddenOverEveryPictureOfTheStory)
{
    writeDanceFrames();
    writeCreditPages();
    struct RunCase {
        const char* name;
        bool capturedBefore;
        int start, end;
    };
    const RunCase cases[] = {{"closing, after play", true, SCENE6, CREDITS},
                             {"game over, after play", true, GAMEOVER1, GAMEOVER5},
                             {"from the title", false, SMOOTH1, CREDITS}};
    for (const RunCase& c : cases) {
        setRelativeMouse(c.capturedBefore);
        int shown = 0;
        PictureLog log([&shown] { shown += pointerShown() ? 1 : 0; });
        testing::internal::CaptureStdout();
        mCatalogue->PlayRange(c.start, c.end, false, "Music/Credits.wav", 100);
        testing::internal::GetCapturedStdout();
        EXPECT_GT(log.redraws(), 30) << c.name;
        EXPECT_EQ(shown, 0) << c.name << ": pictures shown with the pointer over them";
        setRelativeMouse(false);
        EXPECT_TRUE(pointerShown()) << c.name;
    }
}

TEST_F(PlaybackTest, ASongThatCannotBeLoadedIsReportedOnceAndTheRunPlaysOn)
{
    testing::internal::CaptureStdout();
    mCatalogue->PlayRange(32, 32, false, "Music/NoSuchSong.wav", 0);
    const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Music/NoSuchSong.wav: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "playing cutscenes 33 to 33");
    EXPECT_EQ(lines[2], "displaying scene 33");
}

// Closing the window while a scene reads its events ends the program at once, with status 1.
TEST(PlaybackDeathTest, ClosingTheWindowDuringASceneEndsTheProgram)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    testing::internal::CaptureStdout();
    CutsceneManager cm;
    testing::internal::GetCapturedStdout();
    struct KindCase {
        int scene;
        bool skippable;
        SceneType type;
        double rate;
        int frames;
    };
    const KindCase cases[] = {
        {SCENE2, true, STATIC, 0, 1},
        {GAMEOVER1, false, STATIC, 0, 1},
        {SCENE1, false, ANIMATED, 0.005, 2},
        {GAMEOVER4, false, PROGRESSIVE, 0.003, 10},
    };
    for (const KindCase& c : cases) {
        EXPECT_EXIT(
            {
                testPushQuit();
                cm.DrawCutscene(c.scene, c.skippable, c.type, c.rate, c.frames, 2000);
            },
            ::testing::ExitedWithCode(1), "")
            << c.scene;
    }
}

using TimedSceneDeathTest = PlaybackTest;

// A still scene of a run that is not skippable waits by the clock once its caption is typed, reading no keys; a
// request to close the window still ends the program with status 1 within a tenth of a second.
TEST_F(TimedSceneDeathTest, ClosingTheWindowWhileAStillSceneWaitsEndsTheProgramAtOnce)
{
    EXPECT_EXIT(
        {
            reportCloseDelayAtExit();
            closeWindowAt(getTicks() + 20000); // long after the caption, long before the wait's end
            mCatalogue->DrawCutscene(GAMEOVER1, false, STATIC, 0, 1, 60000);
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), kEndedWithinATenth);
}

} // namespace
