// The 3-D view: one ray per screen column finds the wall it meets and draws that wall's textured slice; the
// floor below it and, mirrored about the horizon, the ceiling are drawn for a few columns at a time, row by row
// (ViewColumn.cpp).
// Rows that the HUD bar will cover are left alone: a quarter of the screen that nobody would see.
#include "Game/Game.h"

#include "Game/HudBar.h"
#include "Game/ViewColumn.h"
#include "Game/WorldTexture.h"
#include "Objects/Projectile.h"

#include <algorithm>
#include <cmath>
#include <limits>

static constexpr double kNoWall = std::numeric_limits<double>::infinity(); // depth of a column with no wall

static bool insideGrid(double x, double y)
{
    return x >= 0.0 && x < kMapSize && y >= 0.0 && y < kMapSize;
}

// One column of the view, the wall drawn and the floor's points found: its entry i of the block. The depth
// buffer learns the wall's distance.
static void drawColumn(Game& game, const Camera& camera, const double* rows, int x, int width, int height,
                       int seenRows, FloorBlock& block, int i)
{
    const Vector2<double>& pos = camera.pos;
    const Vector2<double>& dir = camera.dir;
    const Vector2<double>& plane = camera.plane;
    const double cameraX = 2.0 * x / width - 1.0;
    const Vector2<double> rayDir(dir.x + plane.x * cameraX, dir.y + plane.y * cameraX);
    block.first[i] = height;
    WallSlice slice;
    if (!castColumn(game.mMap, pos, rayDir, height, slice)) return;

    Uint32* const column = &game.mBuffer[0][x];
    const int pitch = game.mBuffer.width();
    if (slice.isWall) {
        // A wall code outside the table blocks the view like any wall but shows black.
        const Uint32* texels = mapTexture(game.mTextures, game.mMap[slice.cell.x][slice.cell.y].wall);
        if (texels != nullptr)
            drawWallSlice(column, pitch, height, seenRows, slice, texels, wallTextureColumn(slice, rayDir));
        game.mZBuffer[x] = slice.distance;
    }
    locateFloorPoints(rows, height, slice, pos, rayDir, block.points[i]);
    block.first[i] = slice.floorStart(height);
}

// Further than any tick walks: a move this long is a jump (a new level, a start set), never blended.
static constexpr double kLongestStep = 0.5;

static Vector2<double> between(const Vector2<double>& from, const Vector2<double>& to, double blend)
{
    return from + blend * (to - from);
}

static Vector2<double> turned(const Vector2<double>& v, double angle)
{
    const double cosA = std::cos(angle), sinA = std::sin(angle);
    return {v.x * cosA - v.y * sinA, v.x * sinA + v.y * cosA};
}

void Game::RememberTick()
{
    mPreviousCamera = {mPlayer.getPosition(), mPlayer.getDirection(), mPlayer.getCameraPlane()};
}

void Game::setPictureBlend(double blend, double pointerTurn)
{
    mBlend = blend;
    mPointerTurn = pointerTurn;
}

// At the design's pace (blend 1, no pointer turn) exactly the player's camera, so the picture is the tick's.
Camera Game::viewCamera() const
{
    Camera view{mPlayer.getPosition(), mPlayer.getDirection(), mPlayer.getCameraPlane()};
    if (mBlend < 1.0 && mPreviousCamera.pos.distanceTo(view.pos) <= kLongestStep) {
        view.pos = between(mPreviousCamera.pos, view.pos, mBlend);
        // Under mouse look the view follows the pointer itself, so it is never taken back to the tick before.
        if (!mControls.mouseLook()) {
            const Vector2<double>& before = mPreviousCamera.dir;
            const double angle = std::atan2(before.x * view.dir.y - before.y * view.dir.x,
                                            before.x * view.dir.x + before.y * view.dir.y);
            view.dir = turned(before, mBlend * angle);
            view.plane = turned(mPreviousCamera.plane, mBlend * angle);
        }
    }
    if (mPointerTurn != 0.0) {
        view.dir = turned(view.dir, mPointerTurn);
        view.plane = turned(view.plane, mPointerTurn);
    }
    return view;
}

// Bugs, markers and bottles stand still; a shot is blended once it has taken two steps, so that it never shows
// behind the bug that fired it.
Vector2<double> Game::drawnPosition(const Object& object) const
{
    const Projectile* const shot = dynamic_cast<const Projectile*>(&object);
    if (mBlend >= 1.0 || shot == nullptr || shot->getSteps() < 2) return object.getPosition();
    return between(shot->getPreviousPosition(), shot->getPosition(), mBlend);
}

void Game::Render()
{
    const int width = std::clamp(getWidth(), 0, mBuffer.width());
    const int height = std::clamp(getHeight(), 0, mBuffer.height());
    std::fill_n(mZBuffer.begin(), width, kNoWall);
    // A camera outside the grid has nothing around it to see.
    const Camera camera = viewCamera(); // read once per frame
    if (insideGrid(camera.pos.x, camera.pos.y)) {
        CellTable cells;
        lookUpCellTextures(*this, cells);
        double* const rows = mViewWork.rowDistances.data();
        measureRows(height, rows);
        const int seenRows = rowsAboveHud(*this, height);
        FloorBlock& block = mViewWork.block;
        for (int left = 0; left < width; left += kFloorBlock) {
            block.columns = std::min(kFloorBlock, width - left);
            for (int i = 0; i < block.columns; ++i)
                drawColumn(*this, camera, rows, left + i, width, height, seenRows, block, i);
            drawFloorAndCeiling(&mBuffer[0][left], mBuffer.width(), height, seenRows, cells, block);
        }
    }

    DrawSprites();
    DrawUI();
}
