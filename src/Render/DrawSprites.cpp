// Every object of the level as a billboard one cell wide and one cell tall, standing on the floor like a wall
// of one cell at the same distance (HelperClasses/SpriteProjection.h). Drawn farthest first; a column shows only where it
// is nearer than the wall there. The pass only draws: what the spray hits, the rules work out for themselves. The
// sprites are placed once a frame and drawn by the bands of columns the view is drawn in.
#include "Render/Renderer.h"

#include "HelperClasses/SpriteProjection.h"
#include "Render/TextureRows.h"
#include "Render/WorldTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <stdexcept>

static constexpr int kCombShrinkNumerator = 10; // comb sort shrinks its gap by 1.3 ...
static constexpr int kCombShrinkDenominator = 13;
static constexpr int kCombLargeGapLow = 9; // ... and lifts gaps of 9 and 10 to 11
static constexpr int kCombLargeGapHigh = 10;
static constexpr int kCombLargeGap = 11;
// Texture columns are found in integers scaled by 256 times the texture's size (16384 = 256 x 64 across a sprite
// of the design's), then unscaled by 256.
static constexpr int64_t kUnscale = 256;
static constexpr Uint32 kAlphaMask = 0xFF000000;

// The sprite's drawn columns as runs of neighbouring columns that show the same texture column: a sprite
// wider than its texture repeats each texture column over several screen columns, and a near one over many.
struct SpriteColumns {
    ColumnRun* runs; // room for one a column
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
static void drawSpriteRows(FrameBuffer& buffer, const SpriteProjection& sprite, int height, const Uint32* texels,
                           int shift, const SpriteColumns& columns, int seenRows)
{
    TextureRows rows(sprite.drawStartY, height, sprite.size, shift);
    for (int y = sprite.drawStartY; y < std::min(sprite.drawEndY, seenRows); ++y, rows.next()) {
        const Uint32* const texelRow = texels + (rows.texY() << shift);
        Uint32* const line = buffer[y];
        for (int i = 0; i < columns.count; ++i) {
            const ColumnRun& run = columns.runs[i];
            const Uint32 color = texelRow[run.texX];
            if (color & kAlphaMask) std::fill(line + run.start, line + run.end, color);
        }
    }
}

// The sprite where it meets the band of columns from left to before right. A column shows only where the sprite is
// nearer than that column's wall.
static void drawSpriteInBand(FrameBuffer& buffer, const std::vector<double>& zBuffer, const DrawnSprite& drawn,
                             int height, int seenRows, int left, int right, ColumnRun* runs)
{
    const SpriteProjection& sprite = drawn.place;
    const int first = -sprite.size / 2 + sprite.screenX; // the sprite's first column, even when off screen
    SpriteColumns columns{runs};
    const int64_t columnScale = kUnscale << drawn.shift;
    for (int stripe = std::max(sprite.drawStartX, left); stripe < std::min(sprite.drawEndX, right); ++stripe)
        if (sprite.depth < zBuffer[stripe])
            columns.add(stripe, static_cast<int>((stripe - first) * columnScale / sprite.size / kUnscale));
    if (columns.count > 0) drawSpriteRows(buffer, sprite, height, drawn.texels, drawn.shift, columns, seenRows);
}

// Where one object's sprite falls, when it shows at all. A texture index outside the table draws as fully
// transparent, that is not at all.
static bool placeSprite(const TextureSet& textures, const Camera& camera, const Object& object, double blend,
                        int width, int height, double focal, DrawnSprite& drawn)
{
    const Vector2<double> where = drawnPosition(object, blend);
    // Behind the player: out of sight.
    if (!projectSprite(camera.pos, camera.dir, camera.plane, where, width, height, focal, drawn.place)) return false;
    drawn.texels = textures.texture(object.getTexture());
    if (drawn.texels == nullptr) return false;
    const int level = textures.levelFor(drawn.place.size);
    drawn.texels += textures.offset[level];
    drawn.shift = textures.shift - level;
    return reachesIntoView(camera.pos, camera.dir, camera.plane, where) &&
           drawn.place.drawStartX < drawn.place.drawEndX;
}

static void reportCaught(const std::out_of_range& error, const char* message)
{
    std::cout << error.what() << '\n' << '\t' << message << '\n';
}

bool Renderer::PlaceSprites(const World& world, const Camera& view, double blend)
{
    const int width = std::clamp(getWidth(), 0, mBuffer.width());
    const int height = std::clamp(getHeight(), 0, mBuffer.height());
    const int count = world.mObjects.size();
    std::vector<int>& spriteOrder = mViewWork.spriteOrder;
    std::vector<double>& spriteDistance = mViewWork.spriteDistance;
    // The objects in list order, taken in the one walk down the list, so that drawing them in depth order
    // costs no further walks.
    std::vector<const Object*>& objects = mViewWork.objects;
    std::vector<DrawnSprite>& sprites = mViewWork.sprites;
    sprites.clear();
    spriteOrder.resize(static_cast<size_t>(count));
    spriteDistance.resize(static_cast<size_t>(count));
    objects.resize(static_cast<size_t>(count));
    const Camera camera = drawingCamera(view);
    const Vector2<double> pos = camera.pos;
    try {
        Node<Object*>* node = world.mObjects.getHead();
        for (int i = 0; i < count; ++i, node = node->getNext()) {
            objects.at(i) = node->getData();
            const Vector2<double> where = drawnPosition(*objects[i], blend);
            spriteOrder.at(i) = i;
            spriteDistance.at(i) = (pos.x - where.x) * (pos.x - where.x) + (pos.y - where.y) * (pos.y - where.y);
        }
    } catch (const std::out_of_range& error) {
        reportCaught(error, "EXCEPTION IN SPRITE CASTING");
        return false;
    }
    combSort(spriteOrder, spriteDistance, count);

    const TextureSet& textures = FrameTextures();
    for (int i = 0; i < count; ++i) {
        try {
            DrawnSprite drawn;
            if (placeSprite(textures, camera, *objects.at(spriteOrder.at(i)), blend, width, height, mProjection.focal,
                            drawn))
                sprites.push_back(drawn);
        } catch (const std::out_of_range& error) {
            reportCaught(error, "EXCEPTION IN SPRITE PROJECTION");
        }
    }
    return !sprites.empty();
}

void Renderer::DrawSpritesInBand(int band, int worker)
{
    const ColumnBand columns = columnBand(band, std::clamp(getWidth(), 0, mBuffer.width()));
    const int height = std::clamp(getHeight(), 0, mBuffer.height());
    const int seenRows = rowsAboveHud(height); // the HUD bar covers the rest
    for (const DrawnSprite& drawn : mViewWork.sprites)
        drawSpriteInBand(mBuffer, mZBuffer, drawn, height, seenRows, columns.left, columns.right,
                         mViewWork.spriteRuns[worker].data());
}

void Renderer::DrawSprites(const World& world, const Camera& camera, double blend)
{
    if (!PlaceSprites(world, camera, blend)) return;
    auto band = [this](int part, int worker) { DrawSpritesInBand(part, worker); };
    mPool.Run(columnBands(std::clamp(getWidth(), 0, mBuffer.width())), band, DrawingHelpers());
}

// Sorts the first amount entries of dist into descending order and applies every swap to order as well.
// Equal distances are never swapped with each other directly. An amount beyond either sequence sorts what
// the two hold.
void Renderer::combSort(std::vector<int>& order, std::vector<double>& dist, int amount)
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
