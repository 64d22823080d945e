// Each layer of the frame painted in turn onto a plain screen array, straight from the rules of the picture:
// walls, then floor and ceiling, then sprites far to near, then gun, HUD bar, crosshair, numbers and minimap.
// Nothing is shared with the game's renderer except the inputs, and nothing here is tuned.
#include "Support/ReferenceRenderer.h"

#include "Character/Enemy.h"
#include "Platform/quickcg.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

static constexpr int kW = 800;
static constexpr int kH = 600;
// The edge of a texture in texels. The column arithmetic below writes 64 and 63 out as numbers, so
// a new size has to be made there as well.
static constexpr int kTex = 64;

// The renderer's decisions for input it cannot draw, restated here:
static constexpr double kLineHeightCap = 16777216.0;     // a wall at the eye draws 2^24 pixels tall
static constexpr double kSpriteSizeCap = 16777216.0;     // a sprite projecting to 2^24 pixels or more is not drawn
static constexpr double kSpriteCentreCap = 1073741824.0; // a sprite centred 2^30 columns away shows nothing

struct Screen {
    // Row by row from the top left, so (x, y) is at y * kW + x; a pixel no layer paints stays 0,
    // black.
    std::vector<Uint32> pixels = std::vector<Uint32>(kW * kH, 0);
    // Ignores a position off the screen, so glyphs and guns may hang over an edge without clipping
    // of their own.
    void put(int x, int y, Uint32 color)
    {
        if (x >= 0 && x < kW && y >= 0 && y < kH) pixels[y * kW + x] = color;
    }
};

// The texel (tx, ty) of world texture slot, or false when the slot index is outside the table or the slot is
// not a whole 64 x 64 texture.
static bool texel(Game& game, long long slot, long long tx, long long ty, Uint32& color)
{
    if (slot < 0 || slot >= kTextureSlots) return false;
    const std::vector<Uint32>& image = game.renderer().textures()[slot];
    if (image.size() < static_cast<size_t>(kTex * kTex)) return false;
    // Texels lie row by row. tx and ty are not checked one by one: at() throws only past the end
    // of the image, while a tx of 64 would quietly read the next row.
    color = image.at(static_cast<size_t>(ty * kTex + tx));
    return true;
}

// Halves each channel apart, so no bit runs into its neighbour, and drops the top byte: 0xFF8001
// becomes 0x7F4000.
static Uint32 halve(Uint32 color)
{
    const Uint32 r = ((color >> 16) & 0xFF) / 2, g = ((color >> 8) & 0xFF) / 2, b = (color & 0xFF) / 2;
    return (r << 16) | (g << 8) | b;
}

// The upper bound is excluded, so a position that passes can be cut to an index from 0 to 29. NaN
// fails the comparisons and counts as off the grid.
static bool onGrid(double x, double y)
{
    return 0.0 <= x && x < 30.0 && 0.0 <= y && y < 30.0;
}

//--------------------------------------------------------------------------------------------------------------
// Walls, floor, ceiling
//--------------------------------------------------------------------------------------------------------------

struct RayResult {
    bool wall = false; // the walk stopped in a wall cell; otherwise it left the grid
    // Where the walk stopped; without a wall this is the first cell outside, so an index can be -1
    // or 30 and must not be used on the map.
    int cellX = 0, cellY = 0;
    // 0 when the last line crossed was one of constant x, 1 for constant y.
    int side = 0;
    double stepX = 1.0, stepY = 1.0;
};

// The grid walk: step to whichever grid line is nearer along the ray (y on ties) until a cell with a positive
// wall code, or until the next cell would lie outside the grid.
static RayResult walkRay(Game& game, double px, double py, double dx, double dy)
{
    RayResult r;
    // The length along the ray between two grid lines of the same kind. For a ray (3, 4) that is
    // 5/3 between x lines and 5/4 between y lines. With dx == 0 the division gives infinity, nextX
    // becomes infinite too, and the walk takes only y steps.
    const double deltaX = std::sqrt(1 + dy * dy / (dx * dx));
    const double deltaY = std::sqrt(1 + dx * dx / (dy * dy));
    // Cutting equals rounding down only for positions that are not negative, which the caller
    // makes sure of with onGrid.
    int cx = static_cast<int>(px), cy = static_cast<int>(py);
    double nextX, nextY;
    if (dx < 0) {
        r.stepX = -1.0;
        nextX = (px - cx) * deltaX;
    } else {
        r.stepX = 1.0;
        nextX = (cx + 1.0 - px) * deltaX;
    }
    if (dy < 0) {
        r.stepY = -1.0;
        nextY = (py - cy) * deltaY;
    } else {
        r.stepY = 1.0;
        nextY = (cy + 1.0 - py) * deltaY;
    }
    for (;;) {
        // The step comes before the test, so the cell the eye stands in is never examined, even if
        // it holds a wall.
        if (nextX < nextY) {
            nextX += deltaX;
            cx += static_cast<int>(r.stepX);
            r.side = 0;
        } else {
            nextY += deltaY;
            cy += static_cast<int>(r.stepY);
            r.side = 1;
        }
        r.cellX = cx;
        r.cellY = cy;
        // Must come before the map is read, as the cell may have just left the grid; r.wall is
        // then still false.
        if (cx < 0 || cx >= 30 || cy < 0 || cy >= 30) return r;
        if (game.world().mMap[cx][cy].wall > 0) {
            r.wall = true;
            return r;
        }
    }
}

static void paintWorldColumn(Game& game, Screen& screen, std::vector<double>& depth, int x)
{
    // Infinity lets any sprite in front of the eye pass the depth test. It stays for a column that
    // returns early or whose ray meets no wall.
    depth[x] = std::numeric_limits<double>::infinity();
    const Vector2<double> pos = game.world().mPlayer.getPosition();
    const Vector2<double> dir = game.world().mPlayer.getDirection();
    const Vector2<double> plane = game.world().mPlayer.getCameraPlane();
    if (!onGrid(pos.x, pos.y)) return;

    // Runs from -1 in column 0 through 0 in column 400 to just under 1 in column 799.
    const double cameraX = 2.0 * x / kW - 1.0;
    const double rayX = dir.x + plane.x * cameraX;
    const double rayY = dir.y + plane.y * cameraX;
    const RayResult ray = walkRay(game, pos.x, pos.y, rayX, rayY);

    double dist;
    // The distance in multiples of the ray, whose part along the view is dir itself, so flat walls
    // stay straight. The last term picks the face turned to the eye: from x = 5.5 with rayX = -1
    // and a wall in cell 2, (2 - 5.5 + 1) / -1 gives 2.5.
    if (ray.side == 0) dist = (ray.cellX - pos.x + (1 - ray.stepX) / 2) / rayX;
    else dist = (ray.cellY - pos.y + (1 - ray.stepY) / 2) / rayY;
    if (std::isnan(dist) || std::isinf(dist)) return;

    const double tall = kH / dist;
    // At distance 2.5 the wall is 240 rows tall and fills rows 180 to 419. A distance of 0 makes
    // tall infinite, and the test sends it to the cap before a conversion that would be undefined.
    const long long lineHeight =
        (tall >= 0.0 && tall < kLineHeightCap) ? static_cast<long long>(tall) : static_cast<long long>(kLineHeightCap);
    long long drawStart = -lineHeight / 2 + kH / 2;
    long long drawEnd = lineHeight / 2 + kH / 2;
    if (drawStart < 0) drawStart = 0;
    if (drawEnd >= kH) drawEnd = kH - 1;

    // Where along the cell's face the ray struck, as a fraction of the cell.
    double wallX = ray.side == 0 ? pos.y + dist * rayY : pos.x + dist * rayX;
    wallX = wallX - std::floor(wallX);
    long long texX = static_cast<long long>(wallX * 64);
    // Two of the four faces are mirrored, 0 becoming 63, so that a texture is not reversed between
    // opposite sides of a block.
    if (ray.side == 0 && rayX > 0) texX = 63 - texX;
    if (ray.side == 1 && rayY < 0) texX = 63 - texX;

    // A ray that left the grid paints no wall and keeps the infinite depth, but the floor and
    // ceiling below still use its distance to the edge.
    if (ray.wall) {
        depth[x] = dist;
        const long long slot = static_cast<long long>(game.world().mMap[ray.cellX][ray.cellY].wall) - 1;
        for (long long y = drawStart; y < drawEnd; ++y) {
            // Fixed point with 8 fraction bits. For a height of 240, row 180 gives texel row 0,
            // row 300 gives 32 and row 419 gives 63. At the capped height the product goes far
            // beyond 32 bits, hence long long.
            const long long d = (2 * y - kH + lineHeight) * 128;
            const long long texY = ((d * 64) / lineHeight) / 256;
            Uint32 color;
            // The slot is the same for the whole column, so no later row could succeed. The depth
            // is already set, and the undrawn wall still hides sprites.
            if (!texel(game, slot, texX, texY, color)) break;
            screen.put(x, static_cast<int>(y), ray.side == 1 ? halve(color) : (color & 0xFFFFFF));
        }
    }

    // The point where the wall's face meets the floor. A ray towards larger coordinates strikes
    // the low edge of the cell, one towards smaller coordinates the high edge, hence the 1.0 added
    // in two cases.
    double footX, footY;
    if (ray.side == 0 && rayX > 0) {
        footX = ray.cellX;
        footY = ray.cellY + wallX;
    } else if (ray.side == 0 && rayX < 0) {
        footX = ray.cellX + 1.0;
        footY = ray.cellY + wallX;
    } else if (ray.side == 1 && rayY > 0) {
        footX = ray.cellX + wallX;
        footY = ray.cellY;
    } else {
        footX = ray.cellX + wallX;
        footY = ray.cellY + 1.0;
    }
    const double distWall = dist, distPlayer = 0.0;
    for (long long y = drawEnd < 0 ? kH : drawEnd; y < kH; ++y) {
        // The distance at which row y sees the floor. Below the 240-row wall, row 420 gives 600 /
        // 240 = 2.5, so its weight is 1 and it lies at the foot of the wall; lower rows have
        // smaller weights and move towards the player.
        const double currentDist = kH / (2.0 * y - kH);
        const double weight = (currentDist - distPlayer) / (distWall - distPlayer);
        const double fx = weight * footX + (1.0 - weight) * pos.x;
        const double fy = weight * footY + (1.0 - weight) * pos.y;
        // Rounding can push a point past the edge of the grid, and the map may only be indexed
        // inside it.
        if (!onGrid(fx, fy)) continue;
        const mapTile& tile = game.world().mMap[static_cast<int>(fx)][static_cast<int>(fy)];
        const long long tx = static_cast<long long>(fx * 64) % 64;
        const long long ty = static_cast<long long>(fy * 64) % 64;
        Uint32 floorColor, ceilingColor;
        if (!texel(game, static_cast<long long>(tile.floor) - 1, tx, ty, floorColor)) continue;
        // Both colours are looked up before either is painted, so a tile lacking one texture shows
        // neither its floor nor its ceiling.
        if (!texel(game, static_cast<long long>(tile.ceiling) - 1, tx, ty, ceilingColor)) continue;
        screen.put(x, static_cast<int>(y), halve(floorColor));
        // The ceiling mirrors the floor about the middle of the screen, row 420 to row 180, and
        // keeps its full brightness.
        screen.put(x, static_cast<int>(kH - y), ceilingColor & 0xFFFFFF);
    }
}

//--------------------------------------------------------------------------------------------------------------
// Sprites
//--------------------------------------------------------------------------------------------------------------

// Farthest first, by the comb sort the game uses: its order among equal distances is part of the picture.
static std::vector<int> farthestFirst(std::vector<std::pair<double, int>> byDistance)
{
    const int n = static_cast<int>(byDistance.size());
    int gap = n;
    bool swapped = false;
    // Ends only after a pass with gap 1 that swapped nothing. An empty or single-entry list never
    // enters the loop.
    while (gap > 1 || swapped) {
        // From 30 the gaps are 23, 17, 13, 11, 8, 6, 4, 3, 2, 1; the 11 stands in for a computed
        // 10. Another sequence would also sort, but could leave equal distances in a different
        // order.
        gap = gap * 10 / 13;
        if (gap == 9 || gap == 10) gap = 11;
        if (gap < 1) gap = 1;
        swapped = false;
        for (int i = 0; i + gap < n; ++i) {
            // Strictly less, so equal entries are not exchanged and the loop can end.
            if (byDistance[i].first < byDistance[i + gap].first) {
                std::swap(byDistance[i], byDistance[i + gap]);
                swapped = true;
            }
        }
    }
    std::vector<int> order;
    for (const std::pair<double, int>& entry : byDistance) order.push_back(entry.second);
    return order;
}

// Tells on which side of a the vector b lies; 0 when they are parallel.
static double crossSign(double ax, double ay, double bx, double by)
{
    const double c = ax * by - ay * bx;
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

// True when an enemy's sprite was drawn over the crosshair column.
static bool paintSprite(Game& game, Screen& screen, const std::vector<double>& depth, Object& object)
{
    const bool isEnemy = dynamic_cast<Enemy*>(&object) != nullptr;
    bool underCrosshair = false;

    const Vector2<double> pos = game.world().mPlayer.getPosition();
    const Vector2<double> dir = game.world().mPlayer.getDirection();
    const Vector2<double> plane = game.world().mPlayer.getCameraPlane();
    const Vector2<double> at = object.getPosition();

    const double sx = at.x - pos.x, sy = at.y - pos.y;
    // Inverts the camera matrix: transformY is the depth along the view, transformX the sideways
    // offset in camera planes. With dir (1, 0), plane (0, -0.5) and the sprite at (4, -1) from the
    // eye, invDet is 2, transformX 2 and transformY 4.
    const double invDet = 1.0 / (plane.x * dir.y - dir.x * plane.y);
    const double transformX = invDet * (dir.y * sx - dir.x * sy);
    const double transformY = invDet * (-plane.y * sx + plane.x * sy);
    const double projected = kH / transformY;
    // Written as a negation so that NaN is turned away too, along with sprites behind the eye.
    if (!(projected > 0.0 && projected < kSpriteSizeCap)) return false;

    const double centre = 400 * (1 + transformX / transformY);
    // Continuing the example, 400 * (1 + 2/4) puts the centre at column 600. A centre that is too
    // large, infinite or NaN goes to -2^30 instead; as size is below 2^24, the sprite then ends
    // left of the screen and no stripe is visited.
    const long long screenX = std::fabs(centre) < kSpriteCentreCap ? static_cast<long long>(centre)
                                                                   : -static_cast<long long>(kSpriteCentreCap);
    // A size of 0 or 1 gives equal start and end, so the loops below are empty and never divide by
    // 0.
    const long long size = std::llabs(static_cast<long long>(projected));
    long long startY = -size / 2 + kH / 2, endY = size / 2 + kH / 2;
    long long startX = -size / 2 + screenX, endX = size / 2 + screenX;
    if (startY < 0) startY = 0;
    if (endY >= kH) endY = kH - 1;
    if (startX < 0) startX = 0;
    if (endX >= kW) endX = kW - 1;

    const double perpX = dir.y, perpY = -dir.x;
    // The left and right edges of the view. The sprite counts as a tile wide, half to each side:
    // in the example the view reaches 2 to each side at depth 4, so a centre up to 2.5 away still
    // passes.
    const double lx = pos.x + dir.x - plane.x, ly = pos.y + dir.y - plane.y;
    const double rx = pos.x + dir.x + plane.x, ry = pos.y + dir.y + plane.y;
    const bool onScreen =
        crossSign(lx - pos.x, ly - pos.y, at.x + 0.5 * perpX - pos.x, at.y + 0.5 * perpY - pos.y) == -1 &&
        crossSign(rx - pos.x, ry - pos.y, at.x - 0.5 * perpX - pos.x, at.y - 0.5 * perpY - pos.y) == 1;

    for (long long stripe = startX; stripe < endX; ++stripe) {
        const bool drawn = transformY > 0 && onScreen && transformY < depth[stripe];
        if (!drawn) continue;
        // Measured from the unclipped left edge, so a sprite cut off by the screen starts inside
        // its texture. In the example the size is 150 and the edge 525, so stripe 600 shows texel
        // column 32.
        const long long texX = ((stripe - (-size / 2 + screenX)) * 16384 / size) / 256;
        for (long long y = startY; y < endY; ++y) {
            // Set before the texel is looked at, so a transparent part of the enemy, or one
            // without a usable texture, counts as well.
            if (isEnemy && stripe == 400) underCrosshair = true;
            const long long d = (2 * y - kH + size) * 128;
            const long long texY = ((d * 64) / size) / 256;
            Uint32 color;
            // A top byte of 0 marks a transparent texel, which leaves the earlier layers visible.
            if (texel(game, object.getTexture(), texX, texY, color) && (color & 0xFF000000) != 0)
                screen.put(static_cast<int>(stripe), static_cast<int>(y), color & 0xFFFFFF);
        }
    }
    return underCrosshair;
}

//--------------------------------------------------------------------------------------------------------------
// Overlays
//--------------------------------------------------------------------------------------------------------------

static void paintGunAndBar(Game& game, Screen& screen)
{
    try {
        Gun& gun = game.world().mPlayer.getCurrentGun();
        const int frame = gun.getCurrentTexture();
        // The gun's screen position holds the row in x and the column in y.
        const int top = gun.getScreenPos().x, left = gun.getScreenPos().y;
        const bool whole = frame >= 0 && frame < kGunTextureSlots &&
                           game.renderer().guns()[frame].size() >= static_cast<size_t>(kGunWidth * kGunHeight);
        for (int y = 0; whole && y < kGunHeight; ++y) {
            for (int x = 0; x < kGunWidth; ++x) {
                const Uint32 color = game.renderer().guns()[frame][y * kGunWidth + x];
                if (color >> 24) screen.put(left + x, top + y, color & 0xFFFFFF);
            }
        }
    } catch (const std::out_of_range&) {
        // no gun in hand
    }
    // Outside the try block, so the bar is painted even when there is no gun.
    if (game.renderer().hudBar().size() < static_cast<size_t>(kHudWidth * kHudHeight)) return;
    for (int y = 0; y < kHudHeight; ++y)
        for (int x = 0; x < kHudWidth; ++x)
            screen.put(x, 450 + y, game.renderer().hudBar()[y * kHudWidth + x] & 0xFFFFFF);
}

// The HUD's numbers are the game's own text, which PrintHUD prints over the bar straight onto the screen: the
// reference takes them as printed there, so that the numbers' look is the HUD's own unit and its test's alone
// (tests/Game/DrawOverlaysTest.cpp). The pens stay on the bar's rows for every number the game can show.
static void paintHudNumbers(Game& game, Screen& screen)
{
    const ColorRGB unprinted(1, 2, 3); // no colour the HUD prints in
    // Clears the real screen that PrintHUD draws on, not the reference's array. A caller who wants
    // to compare the game's own frame must have copied it before asking for the reference.
    cls(unprinted);
    game.PrintHUD();
    for (int y = 450; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const ColorRGB printed = readPixel(x, y);
            if (printed != unprinted) screen.put(x, y, RGBtoINT(printed));
        }
    }
}

// Sets only the glyph's own pixels and leaves the background. The cast keeps a char above 127 from
// becoming a negative index.
static void paintGlyph(Screen& screen, char c, int x, int y)
{
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v)
            if (font[static_cast<unsigned char>(c)][u][v]) screen.put(x + u, y + v, 0xFFFFFF);
}

static void paintMinimap(Game& game, Screen& screen)
{
    // Map x runs down the screen and map y across. Cells are 5 pixels apart but glyphs 8 wide, so
    // neighbours overlap, which does no harm because only white is added. Here any code but 0 is a
    // wall, while the ray walk stops only at positive ones.
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) paintGlyph(screen, game.world().mMap[i][j].wall != 0 ? '#' : ' ', 5 * j, 5 * i);
    const Vector2<double> pos = game.world().mPlayer.getPosition();
    if (onGrid(pos.x, pos.y)) paintGlyph(screen, '@', 5 * static_cast<int>(pos.y), 5 * static_cast<int>(pos.x));
}

//--------------------------------------------------------------------------------------------------------------

ReferenceFrame referenceFrame(Game& game)
{
    Screen screen;
    ReferenceFrame frame;
    frame.depth.assign(kW, 0.0);
    // The columns must be finished before the first sprite, which compares itself with the depth
    // of each column it covers.
    for (int x = 0; x < kW; ++x) paintWorldColumn(game, screen, frame.depth, x);

    const int count = game.world().mObjects.size();
    std::vector<std::pair<double, int>> byDistance;
    const Vector2<double> pos = game.world().mPlayer.getPosition();
    for (int i = 0; i < count; ++i) {
        const Vector2<double> at = game.world().mObjects.at(i)->getPosition();
        // Squared distances sort in the same order as the distances, so no root is needed.
        byDistance.emplace_back((pos.x - at.x) * (pos.x - at.x) + (pos.y - at.y) * (pos.y - at.y), i);
    }
    // One flag per object, indexed as in mObjects and not in the order of painting.
    frame.underCrosshair.assign(count, false);
    for (const int index : farthestFirst(byDistance))
        frame.underCrosshair[index] = paintSprite(game, screen, frame.depth, *game.world().mObjects.at(index));

    paintGunAndBar(game, screen);
    // The crosshair is a 7 x 7 square that includes column 400, the one paintSprite reports on.
    for (int y = 295; y <= 301; ++y)
        for (int x = 395; x <= 401; ++x) screen.put(x, y, 0xFF0000);
    // Has to follow the bar, which covers the same rows and would paint over the numbers.
    paintHudNumbers(game, screen);
    if (game.world().mMini) paintMinimap(game, screen);

    frame.screen = std::move(screen.pixels);
    return frame;
}
