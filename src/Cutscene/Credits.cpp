#include "Cutscene/Cutscene.h"

#include "HelperClasses/Pictures.h"
#include "HelperClasses/SharpPictures.h"

#include <functional>
#include <iostream>
#include <string>
#include <vector>

static constexpr int kCreditPageMs = 5000;

// Decodes count full-screen pictures, the i-th from fileOf(i), side by side. A picture of the wrong size is
// refused (its complaint names it) and, like a missing one, leaves its vector as it was.
static std::vector<SizedImageLoad<ColorRGB>> loadFullScreens(std::vector<ColorRGB>* pictures, int count,
                                                             const std::function<std::string(int)>& fileOf)
{
    std::vector<SizedImageLoad<ColorRGB>> loads;
    for (int i = 0; i < count; ++i)
        loads.push_back({&pictures[i], fileOf(i), kScenePictureWidth, kFullScreenRows, kFullScreenRows});
    loadSizedImages(loads);
    return loads;
}

bool loadDanceFrames(std::vector<ColorRGB> (&frames)[kDanceFrames])
{
    // Each name, then what was wrong with it, as if they had been loaded one after the other.
    bool failed = false;
    const auto loads = loadFullScreens(frames, kDanceFrames, [](int i) { return danceFrameFile(i + 1); });
    for (const SizedImageLoad<ColorRGB>& frame : loads) {
        std::cout << frame.file << '\n' << frame.complaint;
        failed = failed || frame.result != 0;
    }
    std::cout << (failed ? "big failed" : "all images loaded good") << '\n';
    return !failed;
}

void CutsceneManager::DancingDorv(double delay)
{
    std::vector<ColorRGB> frames[kDanceFrames];
    loadDanceFrames(frames);

    for (Uint32 counter = 0; counter < kDanceFrames; ++counter) {
        for (Uint32 ahead = counter + 1; ahead <= counter + kDanceFramesAhead && ahead < Uint32{kDanceFrames}; ++ahead)
            prepareSharpPicture(danceFrameFile(static_cast<int>(ahead) + 1));
        Show(danceFrameFile(static_cast<int>(counter % kDanceFrames) + 1), frames[counter % kDanceFrames],
             kFullScreenRows);
        std::cout << "drawing frame " << counter % kDanceFrames << '\n';
        redraw();
        // The design's sleep, unless the frame is still to be shown sharp on the way.
        if (mShown.final) sleep(delay);
        else WaitSince(static_cast<Uint32>(getTicks()), static_cast<Uint32>(delay * 1000.0));
        if (closeRequested()) end();
    }
}

void CutsceneManager::PlayCredits()
{
    std::vector<ColorRGB> splash[kCreditPages];
    bool failed = false;
    const auto loads = loadFullScreens(splash, kCreditPages, [](int i) { return std::string(kCreditPageFiles[i]); });
    for (const SizedImageLoad<ColorRGB>& page : loads) {
        std::cout << page.complaint;
        if (page.result == 0) continue;
        failed = true;
        page.out->assign(static_cast<size_t>(kScenePictureWidth) * kFullScreenRows, RGB_Black);
    }
    std::cout << (failed ? "big error" : "done") << '\n';

    for (int i = 0; i < kCreditPages; ++i) {
        if (i + 1 < kCreditPages) prepareSharpPicture(kCreditPageFiles[i + 1]);
        std::cout << "displaying" << '\n';
        Show(kCreditPageFiles[i], splash[i], kFullScreenRows);
        redraw();
        WaitSince(static_cast<Uint32>(getTicks()), kCreditPageMs);
    }
}
