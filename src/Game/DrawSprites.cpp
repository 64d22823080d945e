// Every object of the level as a billboard one cell wide and one cell tall, standing on the floor like a wall
// of one cell at the same distance. Drawn farthest first; a column shows only where it is nearer than the
// wall there. On the way each enemy learns whether it is on screen and how near its drawn columns come to the
// crosshair column, which is what the spray aims with.
#include "Game/Game.h"

#include "Character/Enemy.h"
#include "Game/HudBar.h"
#include "Game/TextureRows.h"
#include "Game/WorldTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>

static constexpr int kNoColumn = std::numeric_limits<int>::max(); // an enemy's mCameraX when nothing was drawn
static constexpr int kCentreColumn = 400;
static constexpr int kCombShrinkNumerator = 10; // comb sort shrinks its gap by 1.3 ...
static constexpr int kCombShrinkDenominator = 13;
static constexpr int kCombLargeGapLow = 9; // ... and lifts gaps of 9 and 10 to 11
static constexpr int kCombLargeGapHigh = 10;
static constexpr int kCombLargeGap = 11;
// Texture columns are found in integers scaled by these factors (16384 = 256 x 64 across a sprite).
static constexpr int64_t kColumnScale = 16384;
static constexpr int64_t kUnscale = 256;
static constexpr Uint32 kAlphaMask = 0xFF000000;
// An object this near the eye would project larger than this many pixels; it is inside the player's head
// and is not drawn. Below it every screen position and texture coordinate stays well within range.
static constexpr double kMaxSpriteSize = 1 << 24;
static constexpr int kFarOffScreen = 1 << 30; // a sprite centred beyond this reaches no screen column
static constexpr double kHalfWidth = 0.5;     // the on-screen test treats a sprite as a segment one cell wide

// Where one sprite lands on screen.
struct SpriteProjection {
    double depth; // transformY: distance in front of the camera plane
    int screenX;  // column of the sprite's centre
    int size;     // height and width in pixels
    int drawStartX, drawEndX, drawStartY, drawEndY;
};

static double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Whether the sprite, seen as a segment one cell wide across the view, reaches inside both edges of the view.
static bool reachesIntoView(const Vector2<double>& pos, const Vector2<double>& dir, const Vector2<double>& plane,
                            const Vector2<double>& object)
{
    const double perpX = kHalfWidth * dir.y, perpY = kHalfWidth * -dir.x;
    const double leftX = pos.x + dir.x - plane.x, leftY = pos.y + dir.y - plane.y;
    const double rightX = pos.x + dir.x + plane.x, rightY = pos.y + dir.y + plane.y;
    const double leftCross = cross(leftX - pos.x, leftY - pos.y, object.x + perpX - pos.x, object.y + perpY - pos.y);
    const double rightCross =
        cross(rightX - pos.x, rightY - pos.y, object.x - perpX - pos.x, object.y - perpY - pos.y);
    return leftCross < 0.0 && rightCross > 0.0;
}

// False when the object stands behind the camera plane or at the eye. An object so far to a side that no
// column of the screen can show it gets an empty range of columns.
static bool project(const Vector2<double>& pos, const Vector2<double>& dir, const Vector2<double>& plane,
                    const Vector2<double>& object, int width, int height, SpriteProjection& sprite)
{
    const double spriteX = object.x - pos.x;
    const double spriteY = object.y - pos.y;
    const double invDet = 1.0 / (plane.x * dir.y - dir.x * plane.y);
    const double transformX = invDet * (dir.y * spriteX - dir.x * spriteY);
    sprite.depth = invDet * (-plane.y * spriteX + plane.x * spriteY);
    const double size = height / sprite.depth;
    if (!(size > 0.0 && size < kMaxSpriteSize)) return false;

    const double screenX = (width / 2) * (1 + transformX / sprite.depth);
    sprite.screenX = std::fabs(screenX) < kFarOffScreen ? static_cast<int>(screenX) : -kFarOffScreen;
    sprite.size = static_cast<int>(size);

    sprite.drawStartY = std::max(-sprite.size / 2 + height / 2, 0);
    sprite.drawEndY = sprite.size / 2 + height / 2;
    if (sprite.drawEndY >= height) sprite.drawEndY = height - 1;
    sprite.drawStartX = std::max(-sprite.size / 2 + sprite.screenX, 0);
    sprite.drawEndX = sprite.size / 2 + sprite.screenX;
    if (sprite.drawEndX >= width) sprite.drawEndX = width - 1;
    return true;
}

// The sprite's drawn columns as runs of neighbouring columns that show the same texture column: a sprite
// wider than its texture repeats each texture column over several screen columns, and a near one over many.
struct ColumnRun {
    int start, end; // screen columns [start, end)
    int texX;
};
struct SpriteColumns {
    ColumnRun runs[kBufferWidth];
    int count = 0;
    void add(int stripe, int texX)
    {
        if (count > 0 && runs[count - 1].end == stripe && runs[count - 1].texX == texX) ++runs[count - 1].end;
        else runs[count++] = {stripe, stripe + 1, texX};
    }
};

// The sprite's pixels, row by row and run by run: a texel is read and tested once per run, and an opaque
// one filled over its run's pixels, which lie side by side in the buffer's row. Every column shows the same
// texture row on the same screen row, so the texture row is stepped once per row.
static void drawSpriteRows(Uint32 (&buffer)[kBufferHeight][kBufferWidth], const SpriteProjection& sprite, int height,
                           const Uint32* texels, const SpriteColumns& columns, int seenRows)
{
    TextureRows rows(sprite.drawStartY, height, sprite.size);
    for (int y = sprite.drawStartY; y < std::min(sprite.drawEndY, seenRows); ++y, rows.next()) {
        const Uint32* const texelRow = texels + kTextureSize * rows.texY();
        Uint32* const line = buffer[y];
        for (int i = 0; i < columns.count; ++i) {
            const ColumnRun& run = columns.runs[i];
            const Uint32 color = texelRow[run.texX];
            if (color & kAlphaMask) std::fill(line + run.start, line + run.end, color);
        }
    }
}

// Draws one object's sprite, and keeps an enemy's aim fields: it is visible when any column of its sprite was
// drawn in front of the walls, whichever columns those are, and its camera distance is that of the drawn column
// nearest the crosshair. A texture index outside the table draws as fully transparent: the object is then
// unseen but still counts for the spray.
static void drawSprite(Game& game, Object& object, int width, int height, int seenRows)
{
    Enemy* const enemy = dynamic_cast<Enemy*>(&object);
    if (enemy != nullptr) {
        enemy->setCameraX(kNoColumn);
        enemy->setVisibility(false);
    }

    const Vector2<double> pos = game.mPlayer.getPosition();
    const Vector2<double> dir = game.mPlayer.getDirection();
    const Vector2<double> plane = game.mPlayer.getCameraPlane();
    const Vector2<double> where = object.getPosition();
    SpriteProjection sprite;
    if (!project(pos, dir, plane, where, width, height, sprite)) return; // behind the player: out of sight
    const bool inView = reachesIntoView(pos, dir, plane, where);
    const Uint32* const texels = worldTexture(game.mTextures, object.getTexture());
    const int left = -sprite.size / 2 + sprite.screenX; // the sprite's first column, even when off screen

    SpriteColumns columns;
    for (int stripe = sprite.drawStartX; stripe < sprite.drawEndX; ++stripe) {
        const bool drawn = inView && sprite.depth < game.mZBuffer[stripe];
        if (enemy != nullptr && drawn) {
            enemy->setCameraX(std::min(enemy->getCameraX(), std::abs(kCentreColumn - stripe)));
            if (sprite.drawStartY < sprite.drawEndY) enemy->setVisibility(true);
        }
        if (drawn) columns.add(stripe, static_cast<int>((stripe - left) * kColumnScale / sprite.size / kUnscale));
    }
    if (texels != nullptr && columns.count > 0)
        drawSpriteRows(game.mBuffer, sprite, height, texels, columns, seenRows);
}

static void reportCaught(const std::out_of_range& error, const char* message)
{
    std::cout << error.what() << '\n' << '\t' << message << '\n';
}

void Game::DrawSprites()
{
    const int width = std::clamp(getWidth(), 0, kBufferWidth);
    const int height = std::clamp(getHeight(), 0, kBufferHeight);
    const int count = mObjects.size();
    std::vector<int> spriteOrder(count);
    std::vector<double> spriteDistance(count);
    // The objects in list order, taken in the one walk down the list, so that drawing them in depth order
    // costs no further walks.
    std::vector<Object*> objects(count);
    const Vector2<double> pos = mPlayer.getPosition();
    try {
        for (int i = 0; i < count; ++i) {
            objects.at(i) = mObjects.at(i);
            const Vector2<double> where = objects[i]->getPosition();
            spriteOrder.at(i) = i;
            spriteDistance.at(i) = (pos.x - where.x) * (pos.x - where.x) + (pos.y - where.y) * (pos.y - where.y);
        }
    } catch (const std::out_of_range& error) {
        reportCaught(error, "EXCEPTION IN SPRITE CASTING");
        return;
    }
    combSort(spriteOrder, spriteDistance, count);
    const int seenRows = rowsAboveHud(*this, height); // the HUD bar covers the rest

    for (int i = 0; i < count; ++i) {
        try {
            drawSprite(*this, *objects.at(spriteOrder.at(i)), width, height, seenRows);
        } catch (const std::out_of_range& error) {
            reportCaught(error, "EXCEPTION IN SPRITE PROJECTION");
        }
    }
}

// Sorts the first amount entries of dist into descending order and applies every swap to order as well.
// Equal distances are never swapped with each other directly. An amount beyond either sequence sorts what
// the two hold.
void Game::combSort(std::vector<int>& order, std::vector<double>& dist, int amount)
{
    amount = std::min({amount, static_cast<int>(order.size()), static_cast<int>(dist.size())});
    int gap = amount;
    bool swapped = false;
    while (gap > 1 || swapped) {
        gap = gap * kCombShrinkNumerator / kCombShrinkDenominator;
        if (gap == kCombLargeGapLow || gap == kCombLargeGapHigh) gap = kCombLargeGap;
        if (gap < 1) gap = 1;
        swapped = false;
        for (int i = 0; i < amount - gap; ++i) {
            const int j = i + gap;
            if (dist[i] < dist[j]) {
                std::swap(dist[i], dist[j]);
                std::swap(order[i], order[j]);
                swapped = true;
            }
        }
    }
}
