#include "Cutscene/Cutscene.h"

#include "Cutscene/Picture.h"
#include "HelperClasses/HelperFunctions.h"

#include <iostream>
#include <string>

static constexpr int kCreditPageMs = 5000;

// Decodes full-screen pictures side by side on the processor's cores. A picture of the wrong size is refused,
// with one line naming it in complaints, and, like a missing one, leaves its vector as it was. True for each
// picture that loaded.
static void loadFullScreens(std::vector<ColorRGB>* pictures, const std::string* files, int count, bool* loaded,
                            std::string* complaints)
{
    runInParallel(count, [&](int i) {
        loaded[i] = loadSizedImageQuietly(pictures[i], files[i], kScenePictureWidth, kFullScreenRows,
                                          kFullScreenRows, complaints[i]) == 0;
    });
}

bool loadDanceFrames(std::vector<ColorRGB> (&frames)[kDanceFrames])
{
    std::string names[kDanceFrames], complaints[kDanceFrames];
    bool loaded[kDanceFrames];
    for (int i = 0; i < kDanceFrames; ++i) names[i] = danceFrameFile(i + 1);
    loadFullScreens(frames, names, kDanceFrames, loaded, complaints);
    // Each name, then what was wrong with it, as if they had been loaded one after the other.
    bool failed = false;
    for (int i = 0; i < kDanceFrames; ++i) {
        std::cout << names[i] << '\n' << complaints[i];
        failed = failed || !loaded[i];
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
    std::string files[kCreditPages], complaints[kCreditPages];
    bool loaded[kCreditPages];
    for (int i = 0; i < kCreditPages; ++i) files[i] = kCreditPageFiles[i];
    loadFullScreens(splash, files, kCreditPages, loaded, complaints);
    bool success = false; // set when a page failed: the historical name of the flag reads the other way round
    for (int i = 0; i < kCreditPages; ++i) {
        std::cout << complaints[i];
        if (loaded[i]) continue;
        success = true;
        splash[i].assign(static_cast<size_t>(kScenePictureWidth) * kFullScreenRows, RGB_Black);
    }
    std::cout << (success ? "big error" : "done") << '\n';

    for (const std::vector<ColorRGB>& page : splash) {
        std::cout << "displaying" << '\n';
        drawPicture(page, kFullScreenRows);
        redraw();
        WaitSince(static_cast<Uint32>(getTicks()), kCreditPageMs);
    }
}
