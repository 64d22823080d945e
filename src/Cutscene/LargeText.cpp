#include "Cutscene/LargeText.h"

#include <algorithm>

static constexpr int kGlyphPixels = 8;
static constexpr int kDotSize = 2;

void drawLargeGlyph(unsigned char code, int x, int y, const ColorRGB& color)
{
    const int dot = std::max(1, layoutToPicture(kDotSize));
    for (int v = 0; v < kGlyphPixels; ++v) {
        for (int u = 0; u < kGlyphPixels; ++u) {
            if (!font[code][u][v]) continue;
            const int left = layoutToPicture(x + kLargeDotPitch * u), top = layoutToPicture(y + kLargeDotPitch * v);
            for (int j = 0; j < dot; ++j)
                for (int k = 0; k < dot; ++k) pset(left + k, top + j, color);
        }
    }
}

void drawLargeText(const std::string& text, int x, int y, const ColorRGB& color)
{
    for (const char c : text) {
        drawLargeGlyph(static_cast<unsigned char>(c), x, y, color);
        x += kLargeGlyphAdvance;
    }
}
