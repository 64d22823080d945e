/*
 * Plays the dance and the credits from generated one-colour pictures on a virtual clock, and
 * checks the printed lines, the colours shown and the exact time taken. Each test writes its
 * pictures after the fixture has built the catalogue, and may then remove or spoil some. Where
 * colours matter, a PictureLog is set up before playback so that it sees the first redraw.
 * Captures of stdout cannot overlap, so one is ended before the next begins.
 */
#include "Cutscene/Cutscene.h"

#include "Cutscene/StoryFixtures.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class CreditsTest : public ::testing::Test {
protected:
    CreditsTest()
    {
        testing::internal::CaptureStdout();
        mCatalogue = std::make_unique<CutsceneManager>();
        testing::internal::GetCapturedStdout();
    }

    std::vector<ColorRGB> shownColors(const PictureLog& log) const
    {
        std::vector<ColorRGB> colors;
        for (const ShownPicture& shown : log.shown()) colors.push_back(shown.color);
        return colors;
    }

    // The order of these members matters: the guard and the folder exist before the constructor
    // body builds the catalogue, and are destroyed after it.
    ScreenTestGuard mGuard;
    ScratchDir mDir;
    std::unique_ptr<CutsceneManager> mCatalogue;
};

// A dance frame that is missing, or of the wrong size, is reported and shows black; the dance keeps its beat.
TEST_F(CreditsTest, DanceShowsBlackForAFrameItCannotUse)
{
    writeDanceFrames();
    // File names count from 1 and frames from 0, so files 5 and 12 are frames 4 and 11, the two
    // expected to be black below.
    std::filesystem::remove(danceFrameFile(5));
    writePng(danceFrameFile(12), 800, 400, [](int, int) { return 0xFFFFFFFFu; });

    PictureLog log;
    const unsigned long start = getTicks();
    testing::internal::CaptureStdout();
    mCatalogue->DancingDorv(0.3);
    const std::vector<std::string> lines = splitLines(testing::internal::GetCapturedStdout());

    std::vector<std::string> expected;
    for (int frame = 1; frame <= 30; ++frame) {
        expected.push_back(danceFrameFile(frame));
        if (frame == 12) expected.push_back(danceFrameFile(12) + ": 800x400 pixels, expected 800x600");
    }
    expected.push_back("big failed");
    for (int frame = 0; frame < 30; ++frame) expected.push_back("drawing frame " + std::to_string(frame));
    EXPECT_EQ(lines, expected);

    std::vector<ColorRGB> colors;
    for (int frame = 0; frame < 30; ++frame)
        colors.push_back(frame == 4 || frame == 11 ? RGB_Black : danceColor(frame));
    EXPECT_EQ(shownColors(log), colors);
    EXPECT_EQ(getTicks() - start, 30u * 300);
}

TEST_F(CreditsTest, CreditsShowEachPageFiveSecondsAndAMissingOneBlack)
{
    writeCreditPages();
    std::filesystem::remove(kCreditPageFiles[2]);

    PictureLog log;
    const unsigned long start = getTicks();
    testing::internal::CaptureStdout();
    mCatalogue->PlayCredits();
    EXPECT_EQ(splitLines(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{"big error", "displaying", "displaying", "displaying", "displaying"}));
    EXPECT_EQ(shownColors(log), (std::vector<ColorRGB>{creditColor(0), creditColor(1), RGB_Black, creditColor(3)}));
    for (size_t page = 0; page < log.shown().size(); ++page)
        EXPECT_EQ(log.shown()[page].time - start, 5000u * page) << page;
    EXPECT_EQ(getTicks() - start, 20000u);
    EXPECT_EQ(readPixel(799, 599), creditColor(3)) << "the last page stays on the screen";
}

// Neither sequence reads input: keys and clicks neither skip nor shorten them and stay queued for later.
TEST_F(CreditsTest, InputDuringDanceAndCreditsStaysQueued)
{
    writeDanceFrames();
    writeCreditPages();
    testPushKeyPress(kKeySpace);
    testPushMouseRelease(400, 300);
    const unsigned long start = getTicks();
    testing::internal::CaptureStdout();
    mCatalogue->DancingDorv(0.3);
    mCatalogue->PlayCredits();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(getTicks() - start, 9000u + 20000u);

    // Both inputs must still be queued after 29000 ms, in the order they were pushed.
    Event event;
    ASSERT_TRUE(pollEvent(event));
    EXPECT_EQ(event.kind, EventKind::KeyPress);
    ASSERT_TRUE(pollEvent(event));
    EXPECT_EQ(event.kind, EventKind::MouseUp);
}

using CreditsDeathTest = CreditsTest;

// Neither sequence reads keys, but a request to close the window ends the program with status 1 within a tenth of
// a second, however long the sequence has left to run.
TEST_F(CreditsDeathTest, ClosingTheWindowEndsTheDanceAndTheCreditsAtOnce)
{
    writeDanceFrames();
    writeCreditPages();
    // The close comes at 4000 of the dance's 9000 ms and at 7000 of the credits' 20000 ms, during
    // the second page, so neither sequence could be ending by itself.
    for (const bool dance : {true, false}) {
        // The statement runs in a child process, so its exit handler, close time and stdout
        // capture do not reach the parent. A sequence that returns normally exits with 3, which
        // cannot pass for the expected 1. The pattern is matched against the delay that the exit
        // handler prints to stderr.
        EXPECT_EXIT(
            {
                reportCloseDelayAtExit();
                closeWindowAt(getTicks() + (dance ? 4000 : 7000));
                testing::internal::CaptureStdout();
                if (dance) mCatalogue->DancingDorv(0.3);
                else mCatalogue->PlayCredits();
                std::exit(3);
            },
            ::testing::ExitedWithCode(1), kEndedWithinATenth)
            << (dance ? "the dance" : "the credits");
    }
}

} // namespace
