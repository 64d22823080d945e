#include "Cutscene/Cutscene.h"

#include "Cutscene/Picture.h"
#include "HelperClasses/HelperFunctions.h"

#include <iostream>

static constexpr int kCreditPageMs = 5000;

// A picture of the wrong size is refused (one line names it) and, like a missing one, shows black.
static bool loadFullScreen(std::vector<ColorRGB>& picture, const std::string& file)
{
    return loadSizedImage(picture, file, kScenePictureWidth, kFullScreenRows, kFullScreenRows) == 0;
}

bool loadDanceFrames(std::vector<ColorRGB> (&frames)[kDanceFrames])
{
    bool failed = false;
    for (int i = 0; i < kDanceFrames; ++i) {
        const std::string name = danceFrameFile(i + 1);
        std::cout << name << '\n';
        if (!loadFullScreen(frames[i], name)) failed = true;
    }
    std::cout << (failed ? "big failed" : "all images loaded good") << '\n';
    return !failed;
}

void CutsceneManager::DancingDorv(double delay)
{
    std::vector<ColorRGB> frames[kDanceFrames];
    loadDanceFrames(frames);

    for (Uint32 counter = 0; counter < kDanceFrames; ++counter) {
        drawPicture(frames[counter % kDanceFrames], kFullScreenRows);
        std::cout << "drawing frame " << counter % kDanceFrames << '\n';
        redraw();
        sleep(delay);
    }
}

void CutsceneManager::PlayCredits()
{
    std::vector<ColorRGB> splash[kCreditPages];
    bool success = false; // set when a page failed: the historical name of the flag reads the other way round
    for (int i = 0; i < kCreditPages; ++i) {
        splash[i].assign(static_cast<size_t>(kScenePictureWidth) * kFullScreenRows, RGB_Black);
        if (!loadFullScreen(splash[i], kCreditPageFiles[i])) success = true;
    }
    std::cout << (success ? "big error" : "done") << '\n';

    for (const std::vector<ColorRGB>& page : splash) {
        std::cout << "displaying" << '\n';
        drawPicture(page, kFullScreenRows);
        redraw();
        WaitSince(static_cast<Uint32>(getTicks()), kCreditPageMs);
    }
}
