// Every object of the level as a billboard one cell wide and one cell tall, standing on the floor like a wall
// of one cell at the same distance. Drawn farthest first; a column shows only where it is nearer than the
// wall there. On the way each enemy learns whether it is on screen and how near its drawn columns come to the
// crosshair column, which is what the spray aims with.
#include "Game/Game.h"

#include "Character/Enemy.h"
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
static constexpr int kCombLargeGapLow = 9;      // ... and lifts gaps of 9 and 10 to 11
static constexpr int kCombLargeGapHigh = 10;
static constexpr int kCombLargeGap = 11;
// Texture coordinates are found in integers scaled by these factors (16384 = 256 x 64 across a sprite).
static constexpr int64_t kColumnScale = 16384;
static constexpr int64_t kRowScale = 128;
static constexpr int64_t kUnscale = 256;
// An object this near the eye would project larger than this many pixels; it is inside the player's head
// and is not drawn. Below it every screen position and texture coordinate stays well within range.
static constexpr double kMaxSpriteSize = 1 << 24;
static constexpr int kFarOffScreen = 1 << 30;   // a sprite centred beyond this reaches no screen column
static constexpr double kHalfWidth = 0.5;       // the on-screen test treats a sprite as a segment one cell wide

// Where one sprite lands on screen.
struct SpriteProjection {
    double depth;      // transformY: distance in front of the camera plane
    int screenX;       // column of the sprite's centre
    int size;          // height and width in pixels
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

// Draws one object's sprite column by column, and keeps an enemy's aim fields. A texture index
// outside the table draws as fully transparent: the object is then unseen but still counts for the spray.
static void drawSprite(Game& game, Object& object, int width, int height)
{
    Enemy* const enemy = dynamic_cast<Enemy*>(&object);
    if (enemy != nullptr) enemy->setCameraX(kNoColumn);

    const Vector2<double> pos = game.mPlayer.getPosition();
    const Vector2<double> dir = game.mPlayer.getDirection();
    const Vector2<double> plane = game.mPlayer.getCameraPlane();
    const Vector2<double> where = object.getPosition();
    SpriteProjection sprite;
    if (!project(pos, dir, plane, where, width, height, sprite)) {
        if (enemy != nullptr) enemy->setVisibility(false); // behind the player is out of sight
        return;
    }
    const bool inView = reachesIntoView(pos, dir, plane, where);
    const Uint32* const texels = worldTexture(game.mTextures, object.getTexture());
    const int left = -sprite.size / 2 + sprite.screenX; // the sprite's first column, even when off screen

    for (int stripe = sprite.drawStartX; stripe < sprite.drawEndX; ++stripe) {
        const bool drawn = inView && sprite.depth < game.mZBuffer[stripe];
        if (enemy != nullptr && !drawn) enemy->setVisibility(false);
        if (enemy != nullptr && drawn) {
            enemy->setCameraX(std::min(enemy->getCameraX(), std::abs(kCentreColumn - stripe)));
            if (sprite.drawStartY < sprite.drawEndY) enemy->setVisibility(true);
        }
        if (!drawn || texels == nullptr) continue;

        const int64_t texX = (stripe - left) * kColumnScale / sprite.size / kUnscale;
        for (int y = sprite.drawStartY; y < sprite.drawEndY; ++y) {
            const int64_t d = (2 * int64_t(y) - height + sprite.size) * kRowScale;
            const int64_t texY = d * kTextureSize / sprite.size / kUnscale;
            const Uint32 color = texels[kTextureSize * texY + texX];
            if (color & 0xFF000000) game.mBuffer[y][stripe] = color;
        }
    }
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
    const Vector2<double> pos = mPlayer.getPosition();
    try {
        for (int i = 0; i < count; ++i) {
            const Vector2<double> where = mObjects.at(i)->getPosition();
            spriteOrder.at(i) = i;
            spriteDistance.at(i) = (pos.x - where.x) * (pos.x - where.x) + (pos.y - where.y) * (pos.y - where.y);
        }
    } catch (const std::out_of_range& error) {
        reportCaught(error, "EXCEPTION IN SPRITE CASTING");
        return;
    }
    combSort(spriteOrder, spriteDistance, count);

    for (int i = 0; i < count; ++i) {
        try {
            drawSprite(*this, *mObjects.at(spriteOrder.at(i)), width, height);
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
