/*
 * Fills the game's pictures with patterns that spell out their own coordinates, poses the player,
 * draws one frame and reads it back as plain numbers. The calls chain: load or fill the textures,
 * place the camera, draw, read the screen, then hand a pixel to decodeTexel to learn which texel
 * it came from. All reads go through the one shared screen, and onlyTextInRows wipes it, so read a
 * frame still needed before calling that.
 */
#include "Support/RenderSupport.h"

#include "Platform/Text.h"
#include "Platform/quickcg.h"

#include <cmath>

static constexpr double kPlaneLength = 0.66;
static constexpr int kScreenWidth = 800;
static constexpr int kScreenHeight = 600;

// A channel holds coordinates up to 63 (4 * 63 + 2 = 254); 64 would spill into the next one.
Uint32 codedTexel(int slot, int tx, int ty)
{
    const Uint32 alpha = (tx + 2 * ty) % 5 == 0 ? 0u : 0xFFu;
    return alpha << 24 | Uint32(4 * slot + 2) << 16 | Uint32(4 * tx + 2) << 8 | Uint32(4 * ty + 2);
}

// The parity of blue alone tells the two cases apart. Slot 3, texel (5, 7) is stored as 14, 22,
// 30; halved it reads 7, 11, 15, and both forms decode to 3, 5, 7.
Sample decodeTexel(Uint32 color)
{
    const int red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    if (blue % 2 == 1) return {(red - 1) / 2, (green - 1) / 2, (blue - 1) / 2, true};
    return {(red - 2) / 4, (green - 2) / 4, (blue - 2) / 4, false};
}

void loadCodedTextures(Game& game)
{
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        // Cleared first because the texels are appended: a second load would otherwise lengthen
        // the picture. The skipped slots stay empty.
        game.renderer().textures()[slot].clear();
        if (slot == UI || slot == kTextureSlots - 1) continue;
        for (int ty = 0; ty < kTextureSize; ++ty)
            for (int tx = 0; tx < kTextureSize; ++tx)
                game.renderer().textures()[slot].push_back(codedTexel(slot, tx, ty));
    }
    for (int frame = 0; frame < kGunTextureSlots; ++frame) {
        game.renderer().guns()[frame].clear();
        for (int y = 0; y < kGunHeight; ++y) {
            for (int x = 0; x < kGunWidth; ++x) {
                // Transparency comes in 16 x 16 blocks, and the rest has alpha 0x80, so a test for
                // full opacity would miss it.
                const Uint32 alpha = (x / 16 + y / 16) % 3 == 0 ? 0u : 0x80u;
                game.renderer().guns()[frame].push_back(alpha << 24 | Uint32(60 * frame + 10) << 16 |
                                                        Uint32(x & 0xFF) << 8 | Uint32(y & 0xFF));
            }
        }
    }
    game.renderer().hudBar().clear();
    for (int y = 0; y < kHudHeight; ++y) {
        for (int x = 0; x < kHudWidth; ++x) {
            const Uint32 alpha = x % 7 == 0 ? 0u : 0xFFu; // the bar is copied whole, transparent or not
            game.renderer().hudBar().push_back(alpha << 24 | 0x400000 | Uint32(x & 0xFF) << 8 | Uint32(y));
        }
    }
}

// Green and blue hold tx and ty unscaled here, so decodeTexel does not apply: an odd blue just
// means an odd row.
void loadCodedDetailedTextures(Game& game)
{
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        std::vector<Uint32> picture;
        if (slot != UI && slot != kTextureSlots - 1) {
            for (int ty = 0; ty < kDetailedTextureSize; ++ty) {
                for (int tx = 0; tx < kDetailedTextureSize; ++tx) {
                    const Uint32 alpha = (tx + 2 * ty) % 5 == 0 ? 0u : 0xFFu;
                    picture.push_back(alpha << 24 | Uint32(4 * slot + 2) << 16 | Uint32(tx) << 8 | Uint32(ty));
                }
            }
        }
        game.renderer().detailedTextures().Take(slot, picture);
    }
}

void fillTexture(Game& game, int slot, Uint32 color)
{
    game.renderer().textures()[slot].assign(kTextureSize * kTextureSize, color);
}

// The direction must not be (0, 0), as it is divided by its length. (3, 4) becomes (0.6, 0.8) with
// the plane (0.528, -0.396), at right angles to it.
void placeCamera(Game& game, double x, double y, double dirX, double dirY)
{
    const double length = std::sqrt(dirX * dirX + dirY * dirY);
    const double unitX = dirX / length, unitY = dirY / length;
    game.world().mPlayer.setPosition(x, y);
    game.world().mPlayer.setDirection(unitX, unitY);
    game.world().mPlayer.setCameraPlane(kPlaneLength * unitY, -kPlaneLength * unitX);
}

void drawFrame(Game& game)
{
    game.Render();
    game.DrawCrosshair();
    game.PrintHUD();
    if (game.world().mMini) game.DrawMap();
}

std::vector<Uint32> readScreen()
{
    std::vector<Uint32> pixels;
    pixels.reserve(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(RGBtoINT(readPixel(x, y)));
    return pixels;
}

std::vector<Uint32> readPicture()
{
    std::vector<Uint32> pixels;
    pixels.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(RGBtoINT(readPixel(x, y)));
    return pixels;
}

bool onlyTextInRows(const std::string& text, int x, int y, int scale, Uint32 color, int top, int bottom)
{
    // Taken before the clear, since the expected text is drawn on the same screen.
    const std::vector<Uint32> shown = readScreen();
    cls(RGB_Black);
    drawText(text, x, y, INTtoRGB(color), scale);
    const std::vector<Uint32> expected = readScreen();
    cls(RGB_Black);
    for (int row = top; row < bottom; ++row)
        for (int column = 0; column < kScreenWidth; ++column) {
            const size_t at = static_cast<size_t>(row) * kScreenWidth + column;
            // Compares just where the colour is, so other colours in these rows do not matter. An
            // empty row range passes.
            if ((shown[at] == color) != (expected[at] == color)) return false;
        }
    return true;
}
