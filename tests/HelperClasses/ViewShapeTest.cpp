#include "HelperClasses/ViewShape.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The picture play draws for each choice of shape and resolution on the screens players have: the design's
// 800 x 600 unless asked otherwise; the screen's shape from 5:4 to 32:9 at the design's height, or at the screen's
// own pixels; the largest the renderer can show.
TEST(ViewShapeTest, ThePictureTakesTheShapeAndPixelsAskedFor)
{
    struct Case {
        ViewAspect aspect;
        bool native;
        int outputWidth, outputHeight;
        int maxSide;
        ViewSize expected;
    };
    const auto O = ViewAspect::Original;
    const auto S = ViewAspect::Screen;
    const Case cases[] = {
        {O, false, 1920, 1080, 8192, {800, 600}},  {O, false, 800, 600, 8192, {800, 600}},
        {S, false, 1920, 1080, 8192, {1067, 600}}, {S, false, 1280, 800, 8192, {960, 600}},
        {S, false, 2560, 1080, 8192, {1422, 600}}, {S, false, 3840, 1080, 8192, {2133, 600}},
        {S, false, 5760, 1080, 8192, {2133, 600}}, {S, false, 1280, 1024, 8192, {750, 600}},
        {S, false, 1080, 1920, 8192, {750, 600}},  {S, false, 1600, 1200, 8192, {800, 600}},
        {O, true, 1920, 1080, 8192, {1440, 1080}}, {O, true, 1280, 800, 8192, {1067, 800}},
        {O, true, 800, 600, 8192, {800, 600}},     {O, true, 1000, 1000, 8192, {1000, 750}},
        {S, true, 1920, 1080, 8192, {1920, 1080}}, {S, true, 2560, 1440, 8192, {2560, 1440}},
        {S, true, 1280, 800, 8192, {1280, 800}},   {S, true, 3840, 1080, 8192, {3840, 1080}},
        {S, true, 5760, 1080, 8192, {3840, 1080}}, {S, true, 1080, 1920, 8192, {1080, 864}},
        {S, true, 7680, 4320, 4096, {4096, 2304}}, {O, true, 0, 0, 8192, {800, 600}},
    };
    for (const Case& c : cases) {
        const ViewSettings view{c.aspect, 0, c.native, 0};
        const ViewSize size = viewPictureSize(view, c.outputWidth, c.outputHeight, c.maxSide, c.maxSide);
        EXPECT_EQ(size, c.expected) << (c.aspect == S ? "screen" : "original") << (c.native ? " native " : " ")
                                    << c.outputWidth << " x " << c.outputHeight << ": " << size.width << " x "
                                    << size.height;
    }
}

// The design's view draws with the rules' own camera plane and the picture's height as its rows per unit, exactly;
// a field of view widens the plane across a 4:3 view and a wider shape widens it further, the world's height on
// screen following the field of view alone.
TEST(ViewShapeTest, TheProjectionScalesThePlaneByTheFieldOfViewAndTheShape)
{
    const ViewProjection design = viewProjection(ViewSettings{}, 800, 600);
    EXPECT_EQ(design.planeScale, 1.0);
    EXPECT_EQ(design.focal, 600.0);
    EXPECT_EQ(viewProjection(ViewSettings{}, 1920, 1080).planeScale, 1.0) << "original keeps the plane";
    const ViewProjection wide = viewProjection({ViewAspect::Screen, 0, true, 0}, 1920, 1080);
    EXPECT_DOUBLE_EQ(wide.planeScale, (1920.0 / 1080.0) / (4.0 / 3.0));
    EXPECT_EQ(wide.focal, 1080.0);
    const ViewProjection ninety = viewProjection({ViewAspect::Original, 90, false, 0}, 800, 600);
    EXPECT_NEAR(ninety.planeScale * 0.66, 1.0, 1e-12) << "tan(45 degrees) across the 4:3 view";
    EXPECT_NEAR(ninety.focal, 600.0 * 0.66, 1e-9);
    const ViewProjection both = viewProjection({ViewAspect::Screen, 90, false, 0}, 1067, 600);
    EXPECT_NEAR(both.planeScale * 0.66, (1067.0 / 600.0) / (4.0 / 3.0), 1e-12);
    EXPECT_NEAR(both.focal, ninety.focal, 1e-9) << "the same height of the world at any shape";
}

TEST(ViewShapeTest, ThreadsAreAskedForOrOnePerCoreUpToEight)
{
    EXPECT_EQ(renderThreadCount({ViewAspect::Original, 0, false, 3}), 3);
    EXPECT_EQ(renderThreadCount({ViewAspect::Original, 0, false, kMaxRenderThreads + 5}), kMaxRenderThreads);
    const int automatic = renderThreadCount(ViewSettings{});
    EXPECT_GE(automatic, 1);
    EXPECT_LE(automatic, 8);
}

// A game let run on some of the machine's cores (taskset, a container) makes a thread for each of those alone.
TEST(ViewShapeTest, AutomaticThreadsCountTheCoresTheGameMayRunOn)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE && cores.size() < 3; ++core)
        if (CPU_ISSET(core, &all)) cores.push_back(core);
    for (size_t count = 1; count <= cores.size(); ++count) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < count; ++i) CPU_SET(cores[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
        EXPECT_EQ(renderThreadCount(ViewSettings{}), static_cast<int>(count));
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
}

} // namespace
