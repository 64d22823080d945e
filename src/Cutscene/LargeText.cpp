/*
 * Draws text by enlarging the 8 x 8 font one lit pixel at a time.
 */
#include "Cutscene/LargeText.h"

static constexpr int kGlyphPixels = 8;
static constexpr int kDotSize = 2;

void drawLargeGlyph(unsigned char code, int x, int y, const ColorRGB& color)
{
    for (int v = 0; v < kGlyphPixels; ++v) {
        for (int u = 0; u < kGlyphPixels; ++u) {
            // The font is indexed column first, then row.
            if (!font[code][u][v]) continue;
            for (int j = 0; j < kDotSize; ++j)
                for (int k = 0; k < kDotSize; ++k) pset(x + kLargeDotPitch * u + k, y + kLargeDotPitch * v + j, color);
        }
    }
}

void drawLargeText(const std::string& text, int x, int y, const ColorRGB& color)
{
    for (const char c : text) {
        // Where char is signed, codes above 127 would otherwise become negative indexes.
        drawLargeGlyph(static_cast<unsigned char>(c), x, y, color);
        x += kLargeGlyphAdvance;
    }
}
