#include "HelperClasses/SpriteProjection.h"

#include <algorithm>
#include <cmath>

// An object this near the eye would project larger than this many pixels; it is inside the player's head
// and is not drawn. Below it every screen position and texture coordinate stays well within range.
static constexpr double kMaxSpriteSize = 1 << 24;
static constexpr int kFarOffScreen = 1 << 30; // a sprite centred beyond this reaches no screen column
static constexpr double kHalfWidth = 0.5;     // the on-screen test treats a sprite as a segment one cell wide

static double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

bool reachesIntoView(const Vector2<double>& pos, const Vector2<double>& dir, const Vector2<double>& plane,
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

bool projectSprite(const Vector2<double>& pos, const Vector2<double>& dir, const Vector2<double>& plane,
                   const Vector2<double>& object, int width, int height, double focal, SpriteProjection& sprite)
{
    const double spriteX = object.x - pos.x;
    const double spriteY = object.y - pos.y;
    const double invDet = 1.0 / (plane.x * dir.y - dir.x * plane.y);
    const double transformX = invDet * (dir.y * spriteX - dir.x * spriteY);
    sprite.depth = invDet * (-plane.y * spriteX + plane.x * spriteY);
    const double size = focal / sprite.depth;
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
