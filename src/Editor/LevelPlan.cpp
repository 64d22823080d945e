/*
 * Draws the level from above straight into the picture's pixels. The constructor works out a mean
 * colour and the square round the visible texels for each texture; Draw then goes through the
 * cells in view, and DrawCell lays floor or wall, glass and thing over each other in that order,
 * with the start arrow last. Writes are bounded by span, which cuts a square to the clip and the
 * picture. The grid's x runs down the screen and its y to the right, so the two swap wherever
 * cells become pixels.
 */
#include "Editor/LevelPlan.h"

#include "HelperClasses/Pictures.h"
#include "World/LevelCodes.h"

#include <algorithm>
#include <cmath>

static constexpr int kSmallestPicture = 8; // pixels a side: below this a square shows its picture's mean colour
static constexpr int kFloorShade = 150;    // of 256: floors and ceilings under the walls' full brightness
static constexpr int kFullShade = 256;
static constexpr int kSpriteAlpha = 0x80;      // a sprite's texel below this is its transparent background
static constexpr Uint32 kNoPicture = 0xFF00FF; // a code that names no picture, as the checker refuses it
static constexpr Uint32 kPlainFloor = 0x3A3530;
static constexpr Uint32 kPlainWall = 0x8C8C8C;
static constexpr Uint32 kPlainThing = 0xE0E0E0;
static constexpr Uint32 kGlassTint = 0x5AAAFF;
static constexpr Uint32 kArrowFill = 0xFFDC3C;
static constexpr Uint32 kArrowEdge = 0x201800;
static constexpr double kArrowReach = 0.42; // of the square, from its middle to the arrow's tip
static constexpr double kArrowBack = 0.55;  // of the reach, behind the middle and to each side
static constexpr double kArrowEdgePixels = 1.5;
static constexpr int kThingMargin = 1; // of 8, round a small square's thing

// Gives the texture slot for a thing's code, or -1 when the code places nothing or is unknown,
// which DrawCell shows as a square of kNoPicture.
int thingPicture(std::int32_t code)
{
    const Placement placed = placedBy(code);
    switch (placed.what) {
    case Placed::Enemy:
    case Placed::Boss: return enemyKind(placed.kind)->texture;
    case Placed::Marker: return RedMarker;
    case Placed::Bottle: return RaidBottle;
    case Placed::Nothing:
    case Placed::Unknown: break;
    }
    return -1;
}

void loadPlanPictures(std::vector<Uint32> (&pictures)[kTextureSlots])
{
    std::vector<SizedImageLoad<Uint32>> batch;
    // Each slot gets an entry, pointing at its own place in pictures, so that index and texture
    // slot stay the same number.
    for (int i = 0; i < kTextureSlots; ++i)
        batch.push_back({&pictures[i], kTextureFiles[i] != nullptr ? kTextureFiles[i] : "", kTextureSize, kTextureSize,
                         kTextureSize});
    loadSizedImages(batch);
}

// Scales each channel by shade / 256: 200 at shade 150 gives 30000 >> 8 = 117, and 256 leaves it
// as it was. The top byte is dropped.
static Uint32 shaded(Uint32 color, int shade)
{
    const auto channel = [&](int shift) {
        return ((color >> shift & 0xFF) * static_cast<Uint32>(shade) >> 8) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Averages all three channels at once. The mask removes the bit that the shift pushes into the
// channel below, and two halves add up to at most 254, so nothing carries over.
static Uint32 blended(Uint32 a, Uint32 b)
{
    return ((a >> 1) & 0x7F7F7F) + ((b >> 1) & 0x7F7F7F);
}

LevelPlan::LevelPlan(const std::vector<Uint32> (&pictures)[kTextureSlots]) : mPictures(designTextures(pictures))
{
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        const Uint32* const texels = mPictures.texture(slot);
        if (texels == nullptr) continue;
        Uint32 sum[3] = {}, count = 0;
        int left = kTextureSize, top = kTextureSize, right = -1, bottom = -1;
        for (int i = 0; i < kTextureSize * kTextureSize; ++i) {
            // Transparent texels would pull the mean towards their hidden colour and stretch the
            // bounds, so they count for neither.
            if ((texels[i] >> 24) < kSpriteAlpha) continue;
            for (int c = 0; c < 3; ++c) sum[c] += texels[i] >> (16 - 8 * c) & 0xFF;
            ++count;
            left = std::min(left, i % kTextureSize), right = std::max(right, i % kTextureSize);
            top = std::min(top, i / kTextureSize), bottom = std::max(bottom, i / kTextureSize);
        }
        // A texture with nothing visible has no mean, and dividing by its count would be a
        // division by zero.
        if (count == 0) continue;
        mMeans[slot] = (sum[0] / count) << 16 | (sum[1] / count) << 8 | sum[2] / count;
        // The longer extent sets the side, so the sprite keeps its proportions. Visible columns 10
        // to 29 and rows 5 to 44 give side 40, starting at column 0 and row 5, with 10 empty
        // columns either side. The clamp keeps the square within the texture.
        const int side = std::max(right - left, bottom - top) + 1;
        mShown[slot] = {std::clamp((left + right + 1 - side) / 2, 0, kTextureSize - side),
                        std::clamp((top + bottom + 1 - side) / 2, 0, kTextureSize - side), side};
    }
}

namespace {

// The pixels of the picture a square may cover: within the clip and the picture.
struct Span {
    // The far ends x1 and y1 are left out. A square wholly outside gives an end at or before its
    // start, which the loops take as nothing to draw.
    int x0, y0, x1, y1;
};

Span span(int left, int top, int pixels, const PlanPlace& clip)
{
    return {std::max({left, clip.clipLeft, 0}), std::max({top, clip.clipTop, 0}),
            std::min({left + pixels, clip.clipRight, w}), std::min({top + pixels, clip.clipBottom, h})};
}

void fillSquare(Uint32 color, int left, int top, int pixels, const PlanPlace& clip)
{
    Uint32* const picture = picturePixels();
    const Span s = span(left, top, pixels, clip);
    if (picture == nullptr) return;
    // Unlike a loop, std::fill needs its end not to lie before its start, hence the max for a span
    // that came out reversed.
    for (int y = s.y0; y < s.y1; ++y) std::fill(picture + y * w + s.x0, picture + y * w + std::max(s.x0, s.x1), color);
}

void tintSquare(Uint32 tint, int left, int top, int pixels, const PlanPlace& clip)
{
    Uint32* const picture = picturePixels();
    const Span s = span(left, top, pixels, clip);
    if (picture == nullptr) return;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) picture[y * w + x] = blended(picture[y * w + x], tint);
}

} // namespace

// With keyed set, the texture is a sprite: only its visible square is stretched over the cell and
// transparent texels are skipped. A square too small, or a slot without a texture, falls back to
// one flat colour.
void LevelPlan::DrawPicture(int slot, int left, int top, int pixels, bool keyed, int shade,
                            const PlanPlace& clip) const
{
    const Uint32* const texels = mPictures.texture(slot);
    if (pixels < kSmallestPicture || texels == nullptr) {
        const Uint32 plain = texels != nullptr ? mMeans[static_cast<size_t>(slot)] : keyed ? kPlainThing : kPlainWall;
        // A small thing is a dot within its square, so that the floor round it still shows.
        const int margin = keyed ? pixels * kThingMargin / 8 + 1 : 0;
        // The margin comes off both sides: a thing in 7 pixels gets margin 1 and a dot of 5. At 2
        // pixels or fewer nothing is left and nothing is drawn.
        fillSquare(shaded(plain, shade), left + margin, top + margin, pixels - 2 * margin, clip);
        return;
    }
    Uint32* const picture = picturePixels();
    if (picture == nullptr) return;
    const Span s = span(left, top, pixels, clip);
    const Square shown = keyed ? mShown[static_cast<size_t>(slot)] : Square{};
    for (int y = s.y0; y < s.y1; ++y) {
        // Takes the nearest texel. As y - top stays below pixels, the result stays below side: for
        // 32 pixels and side 64, row 31 reads texel row 62. Counting from top, not from the
        // clipped s.y0, keeps a cut-off picture in place.
        const Uint32* const row = texels + kTextureSize * (shown.top + (y - top) * shown.side / pixels);
        for (int x = s.x0; x < s.x1; ++x) {
            const Uint32 texel = row[shown.left + (x - left) * shown.side / pixels];
            if (keyed && (texel >> 24) < kSpriteAlpha) continue;
            picture[y * w + x] = shade == kFullShade ? texel & 0xFFFFFF : shaded(texel, shade);
        }
    }
}

// The sign of the wall code decides: above 0 is a solid wall that hides the floor, below 0 is
// glass tinted over the floor or ceiling, and 0 is open.
void LevelPlan::DrawCell(const mapTile& tile, int left, int top, int pixels, bool ceilings,
                         const PlanPlace& clip) const
{
    if (tile.wall > 0) {
        if (drawsTexture(tile.wall)) DrawPicture(tile.wall - 1, left, top, pixels, false, kFullShade, clip);
        else fillSquare(kNoPicture, left, top, pixels, clip);
    } else {
        const std::int32_t surface = ceilings ? tile.ceiling : tile.floor;
        // drawsTexture must hold before 1 is subtracted to get the slot. A surface of 0 is merely
        // bare and gets a plain colour, while any other code without a texture gets kNoPicture.
        if (drawsTexture(surface)) DrawPicture(surface - 1, left, top, pixels, false, kFloorShade, clip);
        else fillSquare(surface == 0 ? kPlainFloor : kNoPicture, left, top, pixels, clip);
        if (tile.wall < 0) tintSquare(kGlassTint, left, top, pixels, clip);
    }
    if (tile.enemy == 0) return;
    const int sprite = thingPicture(tile.enemy);
    // An unknown thing fills only the middle half, pixels 4 to 11 of 16, so that the surface round
    // it can still be seen.
    if (sprite >= 0) DrawPicture(sprite, left, top, pixels, true, kFullShade, clip);
    else fillSquare(kNoPicture, left + pixels / 4, top + pixels / 4, pixels / 2, clip);
}

void LevelPlan::Draw(const LevelGrid& grid, LevelStart start, Facing facing, const PlanPlace& place,
                     bool ceilings) const
{
    const int pixels = place.cellPixels;
    if (pixels <= 0) return;
    // place.first is the cell at the top left and must not be negative, because the loops index
    // the grid from it.
    for (int x = place.first.x; x < kMapSize; ++x) {
        const int top = place.top + (x - place.first.x) * pixels;
        // Later rows lie further down, so the first one past the clip ends the loop; columns do
        // the same at the right.
        if (top >= place.clipBottom) break;
        for (int y = place.first.y; y < kMapSize; ++y) {
            const int left = place.left + (y - place.first.y) * pixels;
            if (left >= place.clipRight) break;
            DrawCell(grid[x][y], left, top, pixels, ceilings, place);
        }
    }
    if (!insideGrid(start.x, start.y)) return;
    // The arrow stands on the start point itself, which may be a cell's corner.
    const int middleX = place.left + static_cast<int>(std::lround((start.y - place.first.y) * pixels));
    const int middleY = place.top + static_cast<int>(std::lround((start.x - place.first.x) * pixels));
    // Back from the middle to the square's corner: a start at x 2.5 with 16-pixel cells and
    // first.x 0 has its middle at 40 and its top at 32, the top of row 2.
    drawStartArrow(facing, middleX - pixels / 2, middleY - pixels / 2, pixels, place);
}

// Paints a made-up cell with a floor and a ceiling, so the swatch goes through the same drawing as
// the plan and a thing has a floor beneath it. The arrow takes its direction from facing, not from
// the brush's code.
void LevelPlan::DrawBrush(const Brush& brush, Facing facing, int left, int top, int pixels) const
{
    const PlanPlace clip{left, top, pixels, {0, 0}, left, top, left + pixels, top + pixels};
    mapTile tile{Ground + 1, 0, 0, DorvCeiling + 1};
    paintTile(tile, brush);
    DrawCell(tile, left, top, pixels, brush.layer == Layer::Ceiling, clip);
    if (brush.layer == Layer::Start) drawStartArrow(facing, left, top, pixels, clip);
}

// Whether (px, py) lies within the triangle, grown outwards by margin pixels along each edge's normal.
static bool insideTriangle(const double (&tx)[3], const double (&ty)[3], double px, double py, double margin)
{
    // The inside lies on the same side of every edge, whichever way round the corners go.
    const double turn = (tx[1] - tx[0]) * (ty[2] - ty[0]) - (ty[1] - ty[0]) * (tx[2] - tx[0]) > 0 ? 1.0 : -1.0;
    // The cross product divided by the edge's length is the distance from that edge, negative
    // outside. With a margin of 1.5, a point 1 pixel outside still passes and one 2 pixels outside
    // does not.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double ex = tx[j] - tx[i], ey = ty[j] - ty[i];
        const double length = std::sqrt(ex * ex + ey * ey);
        if (turn * (ex * (py - ty[i]) - ey * (px - tx[i])) / length < -margin) return false;
    }
    return true;
}

void drawStartArrow(Facing facing, int left, int top, int pixels, const PlanPlace& clip)
{
    Uint32* const picture = picturePixels();
    if (picture == nullptr) return;
    // On the screen the grid's y runs to the right and its x down.
    const Vector2<double> direction = facingDirection(facing);
    const double dx = direction.y, dy = direction.x;
    // For a square of 100 pixels the tip is 42 from the middle, and the two rear corners are 23.1
    // behind it and 23.1 to either side.
    const double reach = kArrowReach * pixels, back = kArrowBack * reach;
    const double cx = left + pixels / 2.0, cy = top + pixels / 2.0;
    const double tx[3] = {cx + dx * reach, cx - dx * back - dy * back, cx - dx * back + dy * back};
    const double ty[3] = {cy + dy * reach, cy - dy * back + dx * back, cy - dy * back - dx * back};
    const Span s = span(left, top, pixels, clip);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            // Tested at the pixel's centre. The fill is tried first, so the edge colour goes only
            // to the rim that the grown triangle adds.
            const double px = x + 0.5, py = y + 0.5;
            if (insideTriangle(tx, ty, px, py, 0.0)) picture[y * w + x] = kArrowFill;
            else if (insideTriangle(tx, ty, px, py, kArrowEdgePixels)) picture[y * w + x] = kArrowEdge;
        }
    }
}
