#include "HelperClasses/ViewShape.h"

#include "HelperClasses/PictureSize.h"

#include <algorithm>
#include <cmath>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

static constexpr double kDesignAspect = static_cast<double>(kPictureWidth) / kPictureHeight;
static constexpr double kNarrowestScreen = 5.0 / 4.0;
static constexpr double kWidestScreen = 32.0 / 9.0;
static constexpr double kDesignPlane = 0.66; // the camera plane's length the rules give the player
static constexpr int kMaxAutoThreads = 8;
static constexpr double kPi = 3.14159265358979323846;

static int rounded(double value)
{
    return std::max(1, static_cast<int>(std::lround(value)));
}

ViewSize viewPictureSize(const ViewSettings& view, int outputWidth, int outputHeight, int maxWidth, int maxHeight)
{
    if (outputWidth <= 0 || outputHeight <= 0) {
        outputWidth = kPictureWidth;
        outputHeight = kPictureHeight;
    }
    const double shape =
        view.aspect == ViewAspect::Original
            ? kDesignAspect
            : std::clamp(static_cast<double>(outputWidth) / outputHeight, kNarrowestScreen, kWidestScreen);
    ViewSize size{rounded(kPictureHeight * shape), kPictureHeight};
    if (view.nativeResolution) {
        if (static_cast<double>(outputWidth) / outputHeight > shape)
            size = {rounded(outputHeight * shape), outputHeight};
        else size = {outputWidth, rounded(outputWidth / shape)};
    }
    // Larger than the renderer can show: the largest of the same shape that it can.
    const double fits =
        std::min({1.0, static_cast<double>(maxWidth) / size.width, static_cast<double>(maxHeight) / size.height});
    if (fits < 1.0) size = {rounded(size.width * fits), rounded(size.height * fits)};
    size.width = std::min(size.width, maxWidth);
    size.height = std::min(size.height, maxHeight);
    return size;
}

ViewProjection viewProjection(const ViewSettings& view, int width, int height)
{
    // The plane's length across a 4:3 view, against the design's; exactly 1 for the design's.
    const double fieldScale = view.fieldOfView == 0 ? 1.0 : std::tan(view.fieldOfView * kPi / 360.0) / kDesignPlane;
    // The same height of the world whatever the shape, so a wider view sees more to the sides.
    const double shapeScale = view.aspect == ViewAspect::Screen && width > 0 && height > 0
                                  ? (static_cast<double>(width) / height) / kDesignAspect
                                  : 1.0;
    return {fieldScale * shapeScale, height / fieldScale};
}

// The cores this process may run on: a game started on some of the machine's cores (taskset, a container's
// share) has only those, where the standard library counts every core of the machine; more drawing threads than
// cores wait on each other.
static int usableCores()
{
#ifdef __linux__
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return CPU_COUNT(&cores);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

int renderThreadCount(const ViewSettings& view)
{
    if (view.renderThreads > 0) return std::min(view.renderThreads, kMaxRenderThreads);
    return std::clamp(usableCores(), 1, kMaxAutoThreads);
}
