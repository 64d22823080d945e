// What lies over the 3-D view: the gun in hand and the HUD bar (into the frame buffer), the crosshair and the
// present of the buffer, then the health and ammunition numbers, the minimap and the frame counter straight onto
// the screen.
#include "Game/Game.h"

#include "Game/DetailedMap.h"
#include "Game/HudBar.h"
#include "Game/KeyHints.h"
#include "HelperClasses/PictureSize.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

static constexpr int kHudTop = 450;       // the HUD bar covers the screen from this row down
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
static constexpr int kFpsScale = 2;
static constexpr int kFpsMargin = 8;

static bool hasPixels(const std::vector<Uint32>& image, int width, int height)
{
    return image.size() >= static_cast<size_t>(width) * height;
}

// The gun's frame, transparent where alpha is 0, clipped to the buffer and to rows above lastRow. A player
// without a gun (before the player is set up) or a frame outside the gun table shows no gun.
static void drawGun(Game& game, int lastRow)
{
    Gun* gun = nullptr;
    try {
        gun = &game.mPlayer.getCurrentGun();
    } catch (const std::out_of_range&) {
        return;
    }
    const int frame = gun->getCurrentTexture();
    if (frame < 0 || frame >= kGunTextureSlots || !hasPixels(game.mGuns[frame], kGunWidth, kGunHeight)) return;

    const std::vector<Uint32>& image = game.mGuns[frame];
    const int top = gun->getScreenPos().x;
    const int left = gun->getScreenPos().y;
    const int firstY = std::max(top, 0), endY = std::min(top + kGunHeight, lastRow);
    const int firstX = std::max(left, 0), endX = std::min(left + kGunWidth, game.mBuffer.width());
    for (int y = firstY; y < endY; ++y) {
        const Uint32* source = &image[(y - top) * kGunWidth + (firstX - left)];
        Uint32* target = &game.mBuffer[y][firstX];
        // A select rather than a skipped store, so that the compiler copies several pixels per instruction.
        for (int x = 0; x < endX - firstX; ++x) target[x] = (source[x] & kAlphaMask) != 0 ? source[x] : target[x];
    }
}

int rowsAboveHud(const Game& game, int height)
{
    return hasPixels(game.mUI, kHudWidth, kHudHeight) ? std::min(height, kHudTop) : height;
}

bool Game::writesKeyHints() const
{
    return !mKeyHints.empty() && hasPixels(mUI, kHudWidth, kHudHeight) &&
           hasPixels(mUIWithoutKeys, kHudWidth, kHudHeight);
}

void Game::DrawUI()
{
    drawGun(*this, rowsAboveHud(*this, mBuffer.height()));
    if (!hasPixels(mUI, kHudWidth, kHudHeight)) return;
    const std::vector<Uint32>& bar = writesKeyHints() ? mUIWithoutKeys : mUI;
    // Clipped, for a buffer smaller than the design's picture (the fuzz targets and tests draw small views).
    const int width = std::min(kHudWidth, mBuffer.width());
    const int endY = std::min(kHudTop + kHudHeight, mBuffer.height());
    for (int y = kHudTop; y < endY; ++y)
        std::memcpy(mBuffer[y], &bar[(y - kHudTop) * kHudWidth], sizeof(Uint32) * width);
}

// Fills the rectangle of the buffer from (left, top) to before (right, bottom), cut at the buffer's edges.
static void fillBuffer(FrameBuffer& buffer, int left, int top, int right, int bottom, Uint32 color)
{
    for (int y = std::max(top, 0); y < std::min(bottom, buffer.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, buffer.width()); ++x) buffer[y][x] = color;
}

void Game::DrawCrosshair()
{
    const Uint32 color = RGBtoINT(kCrosshairColors[static_cast<size_t>(mCrosshairColor)]);
    const int left = kCrosshairColumn - kCrosshairReach, right = kCrosshairColumn + kCrosshairEnd + 1;
    const int top = kCrosshairRow - kCrosshairReach, bottom = kCrosshairRow + kCrosshairEnd + 1;
    switch (mCrosshair) {
    case CrosshairLook::Design: fillBuffer(mBuffer, left, top, right, bottom, color); break;
    case CrosshairLook::Large: {
        const int middleX = (left + right) / 2, middleY = (top + bottom) / 2;
        for (const int grow : {kOutline, 0}) {
            const Uint32 paint = grow > 0 ? 0 : color;
            fillBuffer(mBuffer, middleX - kLargeArm - grow, middleY - kLargeHalfWidth - grow,
                       middleX + kLargeArm + 1 + grow, middleY + kLargeHalfWidth + 1 + grow, paint);
            fillBuffer(mBuffer, middleX - kLargeHalfWidth - grow, middleY - kLargeArm - grow,
                       middleX + kLargeHalfWidth + 1 + grow, middleY + kLargeArm + 1 + grow, paint);
        }
        break;
    }
    case CrosshairLook::Off: break;
    }
    drawBufferAndClear(mBuffer.data(), mBuffer.size());
}

// Big dotted text: every lit pixel of a glyph becomes a dot, characters a pen step apart. A pen that runs off
// the right edge wraps to the next line, and off the bottom back to the top.
static void printBig(const std::string& text, int x, int y)
{
    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        for (int v = 0; v < kGlyphSize; ++v) {
            for (int u = 0; u < kGlyphSize; ++u) {
                if (!font[code][u][v]) continue;
                const int dotX = x + kDotPitch * u, dotY = y + kDotPitch * v;
                for (int j = 0; j < kDotSize; ++j)
                    for (int k = 0; k < kDotSize; ++k) pset(dotX + k, dotY + j, kHudTextColor);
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

void Game::PrintHUD()
{
    printBig(std::to_string(mPlayer.getHealth()), kHealthPenX, kHudPenY);
    printBig(std::to_string(mPlayer.getAmmo()), kAmmoPenX, kHudPenY);
    if (writesKeyHints()) drawKeyHints(mKeyHints);
}

// The grid as text, the world x axis running down the screen. Neighbouring glyphs overlap and nothing is
// cleared first, so the view shows between them.
void Game::DrawFrameRate()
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
    const std::string text = std::to_string(mFpsShown) + " FPS";
    drawText(text, mBuffer.width() - kFpsMargin - textWidth(text, kFpsScale), kFpsMargin, kHudTextColor, kFpsScale);
}

void Game::DrawMap()
{
    if (mDetailedMap) {
        drawDetailedMap(*this);
        return;
    }
    for (int i = 0; i < kMapSize; ++i)
        for (int j = 0; j < kMapSize; ++j)
            print(mMap[i][j].wall != 0 ? "#" : " ", kMapPitch * j, kMapPitch * i, RGB_White);

    const Vector2<double> pos = mPlayer.getPosition();
    const bool onGrid = pos.x >= 0.0 && pos.x < kMapSize && pos.y >= 0.0 && pos.y < kMapSize;
    if (onGrid) print("@", kMapPitch * static_cast<int>(pos.y), kMapPitch * static_cast<int>(pos.x), RGB_White);
}
