// What lies over the 3-D view: the gun in hand and the HUD bar (into the frame buffer), the crosshair and the
// present of the buffer, then the health and ammunition numbers, the minimap, the frame counter and the timer
// straight onto the screen.
#include "Render/Renderer.h"

#include "Render/DetailedMap.h"
#include "Render/HudArt.h"
#include "Render/KeyHints.h"
#include "HelperClasses/PictureSize.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "World/Tally.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

static constexpr int kCrosshairReach = 5; // the square runs from 5 pixels before the centre ...
static constexpr int kCrosshairEnd = 1;   // ... to 1 pixel after it
// The crosshair's colours, in the order of CrosshairColor, the design's red first.
static const ColorRGB kCrosshairColors[] = {ColorRGB(255, 0, 0), ColorRGB(255, 255, 0), ColorRGB(0, 255, 255),
                                            ColorRGB(255, 255, 255)};
static_assert(std::size(kCrosshairColors) == static_cast<size_t>(CrosshairColor::White) + 1,
              "one colour per crosshair colour");
// The large crosshair: a cross about the design's square, its arms kLargeArm pixels from the middle and
// kLargeHalfWidth * 2 + 1 wide, outlined in black so that it stands out on any wall.
static constexpr int kLargeArm = 11;
static constexpr int kLargeHalfWidth = 1;
static constexpr int kOutline = 1;
static const ColorRGB kHudTextColor(0, 255, 0);
static constexpr int kHealthPenX = 25;
static constexpr int kAmmoPenX = 650;
static constexpr int kHudPenY = 520;
static constexpr int kGlyphSize = 8;   // the kit's font is 8 x 8
static constexpr int kDotPitch = 5;    // a font pixel becomes a dot on this pitch ...
static constexpr int kDotSize = 4;     // ... of this many pixels square
static constexpr int kHudAdvance = 40; // pen step per character, and per line when it wraps
static constexpr int kPenMaxX = 760;
static constexpr int kPenMaxY = 560;
static constexpr int kMapPitch = 5; // minimap pixels per grid cell
static constexpr Uint32 kAlphaMask = 0xFF000000;
// The frame counter: whole frames per second over each second, in the HUD's green, clear of the minimap's corner.
static constexpr unsigned long kFpsPeriodMs = 1000;
static constexpr double kFpsScale = 2.0;
static constexpr int kFpsMargin = 8;

// The gun's frame, transparent where alpha is 0, clipped to the buffer, to rows above lastRow and to the columns
// from to before to. A player without a gun (before the player is set up) or a frame outside the gun table shows
// no gun. The gun's place is the design's, laid out for the picture.
// A select rather than a skipped store, so that the compiler copies several pixels per instruction.
[[gnu::always_inline]] static inline void overlayRow(const Uint32* __restrict source, Uint32* __restrict target,
                                                     int count)
{
    for (int x = 0; x < count; ++x) target[x] = (source[x] & kAlphaMask) != 0 ? source[x] : target[x];
}

static void drawGun(FrameBuffer& buffer, const ArtView& image, int top, int left, int lastRow, int from, int to,
                    VectorBuild build)
{
    if (image.pixels == nullptr) return;
    const int firstY = std::max(top, 0), endY = std::min(top + image.height, lastRow);
    const int firstX = std::max({left, from, 0}), endX = std::min({left + image.width, to, buffer.width()});
    const auto overlay = VectorClones<overlayRow>::of(build);
    for (int y = firstY; y < endY; ++y)
        overlay(&image.pixels[static_cast<size_t>(y - top) * image.width + (firstX - left)], &buffer[y][firstX],
                endX - firstX);
}

static const Gun* heldGun(const World& world)
{
    try {
        return &world.mPlayer.getCurrentGun();
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// The columns from to before to of the buffer.
struct Columns {
    int from, to;
};

// Rows top to before bottom of the buffer, from column left on, copied from a picture's rows (mirrored when asked),
// cut at the buffer's edges, at column right and to the columns asked for.
static void copyRows(FrameBuffer& buffer, const ArtView& image, int left, int top, int right, bool mirrored,
                     Columns columns)
{
    const int endY = std::min(top + image.height, buffer.height());
    const int firstX = std::max({left, columns.from, 0});
    const int endX = std::min({left + image.width, right, columns.to, buffer.width()});
    if (firstX >= endX) return;
    for (int y = std::max(top, 0); y < endY; ++y) {
        const Uint32* const row = &image.pixels[static_cast<size_t>(y - top) * image.width];
        Uint32* const target = buffer[y];
        if (!mirrored) std::memcpy(target + firstX, row + (firstX - left), sizeof(Uint32) * (endX - firstX));
        else
            for (int x = firstX; x < endX; ++x) target[x] = row[image.width - 1 - (x - left)];
    }
}

bool Renderer::writesKeyHints() const
{
    return !mKeyHints.empty() && mHudArt.bar(false).pixels != nullptr && mHudArt.bar(true).pixels != nullptr;
}

// The bar across the bottom; beyond its ends, on a picture wider than the bar, its sides continue in tiles laid
// outwards from it, mirrored on the left, and black where no tile could be loaded. Only the columns asked for.
static void drawHudBar(FrameBuffer& buffer, const HudLayout& layout, const ArtView& bar, const ArtView& side,
                       Columns columns)
{
    const int top = layout.y(kHudTop), left = layout.x(0), right = left + bar.width;
    copyRows(buffer, bar, left, top, buffer.width(), false, columns);
    if (left <= 0 && right >= buffer.width()) return;
    if (side.pixels != nullptr) {
        for (int x = std::max(right, right + (columns.from - right) / side.width * side.width);
             x < std::min(buffer.width(), columns.to); x += side.width)
            copyRows(buffer, side, x, top, buffer.width(), false, columns);
        for (int x = left - side.width; x + side.width > std::max(0, columns.from); x -= side.width)
            if (x < columns.to) copyRows(buffer, side, x, top, left, true, columns);
        return;
    }
    const int from = std::max(columns.from, 0), to = std::min(columns.to, buffer.width());
    for (int y = std::max(top, 0); y < std::min(top + bar.height, buffer.height()); ++y) {
        for (int x = from; x < std::min(to, std::max(left, 0)); ++x) buffer[y][x] = 0;
        for (int x = std::max(from, std::clamp(right, 0, buffer.width())); x < to; ++x) buffer[y][x] = 0;
    }
}

void Renderer::DrawUIInColumns(const World& world, int from, int to)
{
    const Columns columns{from, to};
    const Gun* const gun = heldGun(world);
    if (gun != nullptr) {
        drawGun(mBuffer, mHudArt.gun(gun->getCurrentTexture()), mLayout.y(gun->getScreenPos().x),
                mLayout.x(gun->getScreenPos().y), rowsAboveHud(mBuffer.height()), columns.from, columns.to,
                mVectorBuild);
    }
    const ArtView bar = mHudArt.bar(writesKeyHints());
    if (bar.pixels != nullptr) drawHudBar(mBuffer, mLayout, bar, mHudArt.side(), columns);
}

void Renderer::DrawUI(const World& world)
{
    mHudArt.Fit(mLayout);
    if (DrawingHelpers() == 0) {
        DrawUIInColumns(world, 0, mBuffer.width());
        return;
    }
    auto band = [this, &world](int part, int) {
        const ColumnBand columns = columnBand(part, mBuffer.width());
        DrawUIInColumns(world, columns.left, columns.right);
    };
    mPool.Run(columnBands(mBuffer.width()), band, DrawingHelpers());
}

// Fills the rectangle of the buffer from (left, top) to before (right, bottom), cut at the buffer's edges.
static void fillBuffer(FrameBuffer& buffer, int left, int top, int right, int bottom, Uint32 color)
{
    for (int y = std::max(top, 0); y < std::min(bottom, buffer.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, buffer.width()); ++x) buffer[y][x] = color;
}

void Renderer::DrawCrosshair()
{
    // The design's square reaches from 5 pixels before the middle to 1 after it; larger pictures scale it whole.
    const int scale = mLayout.wholeScale;
    const Uint32 color = RGBtoINT(kCrosshairColors[static_cast<size_t>(mCrosshairColor)]);
    const int left = mLayout.centreX - kCrosshairReach * scale, right = mLayout.centreX + (kCrosshairEnd + 1) * scale;
    const int top = mLayout.centreY - kCrosshairReach * scale, bottom = mLayout.centreY + (kCrosshairEnd + 1) * scale;
    switch (mCrosshair) {
    case CrosshairLook::Design: fillBuffer(mBuffer, left, top, right, bottom, color); break;
    case CrosshairLook::Large: {
        const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
        const int arm = kLargeArm * scale, halfWidth = kLargeHalfWidth * scale;
        for (const int grow : {kOutline * scale, 0}) {
            const Uint32 paint = grow > 0 ? 0 : color;
            fillBuffer(mBuffer, middleX - arm - grow, middleY - halfWidth - grow, middleX + arm + 1 + grow,
                       middleY + halfWidth + 1 + grow, paint);
            fillBuffer(mBuffer, middleX - halfWidth - grow, middleY - arm - grow, middleX + halfWidth + 1 + grow,
                       middleY + arm + 1 + grow, paint);
        }
        break;
    }
    case CrosshairLook::Off: break;
    }
    drawBufferAndClear(mBuffer.data(), mBuffer.size());
}

// Big dotted text: every lit pixel of a glyph becomes a dot, characters a pen step apart. A pen that runs off
// the right edge wraps to the next line, and off the bottom back to the top. The pen moves over the design's
// layout; the dots stand where the picture's layout puts the pen, a whole number of pixels each.
static void printBig(const HudLayout& layout, const std::string& text, int x, int y)
{
    const int pitch = layout.length(kDotPitch), dot = layout.length(kDotSize);
    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        const int penX = layout.x(x), penY = layout.y(y);
        for (int v = 0; v < kGlyphSize; ++v) {
            for (int u = 0; u < kGlyphSize; ++u) {
                if (!font[code][u][v]) continue;
                const int dotX = penX + pitch * u, dotY = penY + pitch * v;
                for (int j = 0; j < dot; ++j)
                    for (int k = 0; k < dot; ++k) pset(dotX + k, dotY + j, kHudTextColor);
            }
        }
        x += kHudAdvance;
        if (x > kPenMaxX) {
            x %= kHudAdvance;
            y += kHudAdvance;
        }
        if (y > kPenMaxY) y %= kHudAdvance;
    }
}

void Renderer::PrintHUD(const World& world)
{
    printBig(mLayout, std::to_string(world.mPlayer.getHealth()), kHealthPenX, kHudPenY);
    printBig(mLayout, std::to_string(world.mPlayer.getAmmo()), kAmmoPenX, kHudPenY);
    if (writesKeyHints()) drawKeyHints(mKeyHints, mLayout);
}

void Renderer::DrawFrameRate()
{
    const unsigned long now = getTicks();
    ++mFpsFrames;
    if (mFpsSince == 0 || now < mFpsSince) {
        mFpsSince = now;
        mFpsFrames = 0;
    } else if (now - mFpsSince >= kFpsPeriodMs) {
        mFpsShown = static_cast<int>((mFpsFrames * 1000UL + (now - mFpsSince) / 2) / (now - mFpsSince));
        mFpsSince = now;
        mFpsFrames = 0;
    }
    // TRANSLATORS: the frame counter in play's corner: pictures a second.
    const std::string text = formatText(tr("%d FPS"), mFpsShown);
    const TextStyle style{kFpsScale * mLayout.scale, TextWeight::Bold};
    const int margin = mLayout.length(kFpsMargin);
    drawText(text, mBuffer.width() - margin - textWidth(text, style), margin, kHudTextColor, style);
}

// In the frame counter's letters, between the map's corner and the counter's.
void Renderer::DrawTimer(int ticks)
{
    const std::string text = clockText(ticks);
    const int scale = kFpsScale * mLayout.wholeScale, margin = kFpsMargin * mLayout.wholeScale;
    drawText(text, (mBuffer.width() - textWidth(text, scale)) / 2, margin, kHudTextColor, scale);
}

// The grid as text, the world x axis running down the screen, in the picture's top left corner. Neighbouring
// glyphs overlap and nothing is cleared first, so the view shows between them.
void Renderer::DrawMap(const World& world)
{
    if (mDetailedMap) {
        drawDetailedMap(world, mLayout);
        return;
    }
    const int scale = mLayout.wholeScale, pitch = kMapPitch * scale;
    const auto mark = [scale](const char* glyph, int x, int y) {
        if (scale == 1) print(glyph, x, y, RGB_White);
        else drawBlockText(glyph, x, y, RGB_White, scale);
    };
    for (int i = 0; i < kMapSize; ++i)
        for (int j = 0; j < kMapSize; ++j) mark(world.mMap[i][j].wall != 0 ? "#" : " ", pitch * j, pitch * i);

    const Vector2<double> pos = world.mPlayer.getPosition();
    if (insideGrid(pos.x, pos.y)) mark("@", pitch * static_cast<int>(pos.y), pitch * static_cast<int>(pos.x));
}
