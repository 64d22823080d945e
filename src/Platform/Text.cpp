/*
 * Draws lit glyph pixels as scale-sized squares through fillRect, which leaves clipping to pset;
 * nothing shows until redraw().
 */
#include "Platform/Text.h"

static constexpr int kGlyphSize = 8; // the kit's font

void drawText(const std::string& text, int x, int y, const ColorRGB& color, int scale)
{
    for (const char c : text) {
        // A negative char would index before the font table.
        const unsigned char code = static_cast<unsigned char>(c);
        for (int v = 0; v < kGlyphSize; ++v)
            for (int u = 0; u < kGlyphSize; ++u)
                if (font[code][u][v]) fillRect(x + u * scale, y + v * scale, scale, scale, color);
        x += kGlyphSize * scale;
    }
}

int textWidth(const std::string& text, int scale)
{
    // Three characters at scale 2 give 48 pixels.
    return static_cast<int>(text.size()) * kGlyphSize * scale;
}

void fillRect(int x, int y, int width, int height, const ColorRGB& color)
{
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) pset(i, j, color);
}
