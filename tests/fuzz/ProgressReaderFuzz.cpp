// Any bytes as the progress file in the player's data folder: the reader turns them away with one line, or
// accepts a progress the campaign can start from, which must then be written out and read back unchanged.
#include "FuzzSupport.h"

#include "Menu/Campaign.h"
#include "Menu/Progress.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    setenv("XDG_DATA_HOME", std::filesystem::current_path().c_str(), 1);
    std::filesystem::create_directories(std::filesystem::path(progressFilePath()).parent_path());
    return 0;
}

static bool sameProgress(const Progress& a, const Progress& b)
{
    return a.level == b.level && a.ammo == b.ammo && a.direction.x == b.direction.x &&
           a.direction.y == b.direction.y && a.cameraPlane.x == b.cameraPlane.x &&
           a.cameraPlane.y == b.cameraPlane.y && a.difficulty == b.difficulty;
}

static bool playable(const Progress& progress)
{
    return progress.level < std::size(kCampaign) && progress.ammo >= 0 && progress.ammo <= 100 &&
           std::isfinite(progress.direction.x) && std::isfinite(progress.direction.y) &&
           std::isfinite(progress.cameraPlane.x) && std::isfinite(progress.cameraPlane.y);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(progressFilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::optional<Progress> progress = readProgress();
    if (!progress) return 0;
    if (!playable(*progress)) std::abort();
    std::string problem;
    const std::optional<Progress> again = parseProgress(progressText(*progress), problem);
    if (!again || !sameProgress(*again, *progress)) std::abort();
    return 0;
}
