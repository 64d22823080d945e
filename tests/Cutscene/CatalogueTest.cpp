/*
 * Checks the story's picture catalogue: its file names, how it reports and replaces pictures it
 * cannot use, and how captions are typed. Apart from the name check, the tests build a
 * CutsceneManager inside a scratch directory, with its printed report captured, then draw slots
 * and read pixels or glyphs back from the screen surface. File names are relative, so the scratch
 * directory must be in place before pictures are written, and a picture must be spoiled before the
 * manager is built, because the constructor loads them.
 */
#include "Cutscene/Cutscene.h"

#include "Cutscene/StoryFixtures.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Shows one slot's picture and caption: a non-skippable still scene that ends as soon as it is typed.
void showSlot(CutsceneManager& cm, int slot)
{
    cm.DrawCutscene(slot, false, STATIC, 0, 1, 0);
}

TEST(CatalogueTest, NamesEveryPictureOfTheStoryOnce)
{
    std::vector<std::string> files;
    for (int slot = 0; slot < kCutsceneSlots; ++slot) {
        const bool special = slot == DANCINGDORV || slot == CREDITS;
        EXPECT_EQ(kScenes[slot].picture == nullptr, special) << slot;
        if (!special) files.push_back(kScenes[slot].picture);
    }
    for (int page = 0; page < kCreditPages; ++page) files.push_back(kCreditPageFiles[page]);
    for (int frame = 1; frame <= kDanceFrames; ++frame) files.push_back(danceFrameFile(frame));
    EXPECT_EQ(files.size(), 31u + 4u + 30u);
    // Sorting puts equal names side by side, so adjacent_find reaches the end only if no file is
    // named twice.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
    EXPECT_EQ(danceFrameFile(10), "scenes/dancing/10dance.png");
    EXPECT_EQ(danceFrameFile(1), "scenes/dancing/1dance.png");
}

// Each case spoils the picture of one slot (or none) before the catalogue is built.
TEST(CatalogueTest, ReportsOnceAndShowsBlackForAPictureItCannotUse)
{
    // One catalogue with at most one spoiled picture. A slot of -1 spoils none, and report is the
    // exact text the constructor should print.
    struct LoadCase {
        const char* what;
        int slot;
        int width, height; // 0 x 0: the file is missing
        bool usable;
        std::string report;
    };
    // The bad sizes miss the limits by one pixel, 799 for a width of 800 and 399 for a height of
    // at least 400, while 800 x 600 is the largest size accepted.
    const LoadCase cases[] = {
        {"all present", -1, 0, 0, true, "Images Loaded\n"},
        {"missing", SCENE4, 0, 0, false, "Images Not Loaded\n"},
        {"too narrow", GAMEOVER2, 799, 400, false,
         "scenes/gameover2.png: 799x400 pixels, expected 800x400 to 800x600\nImages Not Loaded\n"},
        {"too short", SCENE7_3, 800, 399, false,
         "scenes/scene7-3.png: 800x399 pixels, expected 800x400 to 800x600\nImages Not Loaded\n"},
        {"full screen", SCENE8, 800, 600, true, "Images Loaded\n"},
    };
    for (const LoadCase& c : cases) {
        ScreenTestGuard guard;
        ScratchDir dir;
        writeScenePictures();
        if (c.slot >= 0) {
            // The file is removed in every case that names a slot; one with a width is then
            // written again at that size, and the missing one stays away.
            std::filesystem::remove(kScenes[c.slot].picture);
            if (c.width > 0) writeScenePicture(c.slot, c.width, c.height);
        }
        testing::internal::CaptureStdout();
        CutsceneManager cm;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report) << c.what;

        const int slot = c.slot >= 0 ? c.slot : SCENE2;
        showSlot(cm, slot);
        const ColorRGB expected = c.usable ? sceneColor(slot) : RGB_Black;
        EXPECT_EQ(readPixel(kPictureSampleX, kPictureSampleY), expected) << c.what;
        EXPECT_EQ(readPixel(799, 399), expected) << c.what;
        EXPECT_EQ(readPixel(799, 400), RGB_Black) << c.what << ": only 400 rows of a picture are shown";
        showSlot(cm, SCENE3);
        EXPECT_EQ(readPixel(kPictureSampleX, kPictureSampleY), sceneColor(SCENE3)) << c.what;
    }
}

TEST(CatalogueTest, DanceAndCreditsSlotsHoldNeitherPictureNorCaption)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeScenePictures();
    testing::internal::CaptureStdout();
    CutsceneManager cm;
    testing::internal::GetCapturedStdout();
    for (const int slot : {DANCINGDORV, CREDITS}) {
        // Grey beforehand means that the black read below was drawn by the scene, not left over
        // from an empty screen.
        cls(ColorRGB(50, 50, 50));
        showSlot(cm, slot);
        EXPECT_EQ(readPixel(kPictureSampleX, kPictureSampleY), RGB_Black) << slot;
        EXPECT_TRUE(readCaptionLines().empty()) << slot;
    }
}

// Every caption, typed in full, read back from the screen glyph by glyph: the words as written and the line
// breaks (a blank ends a line once 24 characters stand before it, 23 on later lines), each line a blank font
// pixel clear of the next.
TEST(CatalogueTest, CaptionsAreTypedAsWrittenWithTheirLineBreaks)
{
    struct CaptionCase {
        int slot;
        std::vector<std::string> lines;
    };
    // Two SCENE3 lines sit right on the limits: the first has 24 characters and breaks there, and
    // the third, "going to be his hardest", breaks at 23. In SCENE1 the blank after "that" has
    // only 22 characters before it, so "sink" still joins the first line.
    const CaptionCase cases[] = {
        {SCENE1,
         {"DORV: \"...now let that sink", "in. We've got about 10 minutes", "left in class, so I'm going",
          "to let you all relax for", "a moment.\""}},
        {SCENE2,
         {"KID: \"Ehh Soir, I got a yuge", "problem wit muh program.", "Just can' figya this sucka", "out.\""}},
        {SCENE3, {"Dorv stared at the code,", "his palms sweaty. This was", "going to be his hardest", "debug yet."}},
        {SCENE4,
         {"He kneaded his temples and", "closed his eyes. He called", "upon the strength of all",
          "of the masters of computer", "science: both Kessup and", "Kessup."}},
        {SCENE5,
         {"And then, Dorv, as he was", "every time a problem this", "difficult arose, transported",
          "to the computer science", "dimension."}},
        {SCENE6, {"DORV: \"I've got it! It was", "all so simple!\""}},
        {SCENE7,
         {"With the finesse of a tiger", "sneaking downstairs to get", "a midnight snack, he deleted",
          "the offending line."}},
        {SCENE8, {"DORV: \"Now let THAT sink", "in.\""}},
        {GAMEOVER1, {"DORV: \"Thank you very much", "students, feel free to appl...\""}},
        {GAMEOVER2, {"Dorv slowly looked at the", "clock and realized it was", "11p.m."}},
        {GAMEOVER3, {"Everyone was gone. Class", "was long over."}},
        {GAMEOVER4, {"The student's computer began", "to disappear like sand through", "Dorv's fingers."}},
        {GAMEOVER5, {"DORV: \"THIS CAN'T BE HAPPENING!\""}},
        {SCENE1_2, {}},
        {SMOOTH1, {}},
        {SCENE7_7, {}},
    };
    ScreenTestGuard guard;
    ScratchDir dir;
    testing::internal::CaptureStdout();
    // No picture was written to this scratch directory: captions are typed whether or not the
    // pictures load.
    CutsceneManager cm;
    testing::internal::GetCapturedStdout();
    for (const CaptionCase& c : cases) {
        cls(RGB_Black);
        // 1000 is more than the longest caption, so the whole text is typed. The screen is cleared
        // before each one, since typing leaves the pixels between the dots as they were.
        cm.PrintText(c.slot, 1000);
        EXPECT_EQ(readCaptionLines(), c.lines) << "slot " << c.slot;
        EXPECT_EQ(captionBands(), static_cast<int>(c.lines.size()))
            << "slot " << c.slot << ": lines touching or closer than a font pixel";
    }

    const ColorRGB grey(50, 50, 50);
    cls(grey);
    cm.PrintText(SCENE6, 9);
    EXPECT_EQ(readCaptionLines(), std::vector<std::string>{"DORV: \"I'"}) << "only the first characters";
    EXPECT_EQ(readPixel(22, 422), grey) << "a font pixel is a 2 x 2 dot; the gap beside it is left alone";
    EXPECT_EQ(readPixel(20, 421), ColorRGB(0, 255, 0)) << "the D's top-left dot";
}

} // namespace
