#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Render/VectorClones.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Every build of the hot loops that this processor runs draws the same pixels as the plain build: with the
// design's pictures and the detailed ones, at the design's size and at 1920 x 1080, from poses that put walls near
// and far, floors and ceilings out to the horizon, the floor's edge, sprites and the gun in view.
TEST(VectorClonesTest, EveryBuildDrawsTheSamePixels)
{
    std::vector<VectorBuild> builds;
    for (const VectorBuild build : {VectorBuild::Avx2, VectorBuild::Avx512})
        if (runsOn(build)) builds.push_back(build);
    if (builds.empty()) GTEST_SKIP() << "the plain build alone runs here";
    ASSERT_EQ(widestVectorBuild(), builds.back());

    struct Pose {
        double x, y, dirX, dirY;
    };
    const Pose poses[] = {{15.5, 15.5, -1.0, 0.3}, {3.2, 25.1, 0.7, -0.7}, {20.5, 8.5, 0.0, 1.0}, {8.1, 9.9, -1, -1}};
    const struct {
        int width, height;
        TextureDetail detail;
    } views[] = {
        {800, 600, TextureDetail::Design}, {1920, 1080, TextureDetail::Design}, {1920, 1080, TextureDetail::Detailed}};
    for (const auto& view : views) {
        auto game = std::make_unique<Game>(800, 600);
        Settings settings;
        settings.view = {ViewAspect::Screen, 0, true, 1, view.detail};
        game->UseSettings(settings);
        game->renderer().SetPictureSize(view.width, view.height);
        loadCodedTextures(*game);
        loadCodedDetailedTextures(*game);
        TestGrid grid;
        grid.ring(1).floorAndCeiling(9, 2).wall(8, 8, 3).wall(8, 9, 4).wall(20, 20, 13).wall(10, 15, 10);
        grid.build(game->world().mMap);
        for (int y = 20; y <= 22; ++y) game->world().mMap[5][y].floor = 0;
        game->world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 12.5, 14.5, cock));
        game->world().mObjects.insertAtEnd(new Pickup(10.5, 10.5, BlackMarker, 10, 0));
        game->world().mPlayer.AddGun(150, 275, 1, 500, Raid); // its frame over the view, transparent in places
        for (const Pose& pose : poses) {
            placeCamera(*game, pose.x, pose.y, pose.dirX, pose.dirY);
            game->renderer().UseVectorBuild(VectorBuild::Plain);
            ASSERT_EQ(game->renderer().vectorBuild(), VectorBuild::Plain);
            drawFrame(*game);
            const std::vector<Uint32> plain = readPicture();
            for (const VectorBuild build : builds) {
                game->renderer().UseVectorBuild(build);
                ASSERT_EQ(game->renderer().vectorBuild(), build);
                drawFrame(*game);
                EXPECT_TRUE(readPicture() == plain)
                    << "build " << static_cast<int>(build) << ", " << view.width << " x " << view.height
                    << (view.detail == TextureDetail::Detailed ? " detailed" : "") << ", pose (" << pose.x << ", "
                    << pose.y << ")";
            }
        }
    }
}
