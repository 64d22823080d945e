/*
 * Draws a glyph as square dots, one for each lit bit, and a text as glyphs side by side, each a
 * fixed advance to the right of the last.
 */
#include "Cutscene/LargeText.h"

#include "Cutscene/DottedLetters.h"
#include "Platform/Text.h"

#include <algorithm>

static constexpr int kGlyphPixels = 8;
static constexpr int kDotSize = 2;
static constexpr char32_t kNoGlyph = U'?';

void drawLargeGlyph(char32_t character, int x, int y, const ColorRGB& color)
{
    const DottedGlyph* glyph = dottedGlyph(character);
    if (glyph == nullptr) glyph = dottedGlyph(kNoGlyph);
    const int dot = std::max(1, layoutToPicture(kDotSize));
    for (int row = 0; row < kDottedRows; ++row) {
        // Runs from -2 to 7, so y is the top of the cell and a capital's mark goes above it: with
        // y = 420 the first row lies at 414.
        const int v = row - kDottedRowsAbove;
        for (int u = 0; u < kGlyphPixels; ++u) {
            if ((glyph->rows[row] & (0x80 >> u)) == 0) continue;
            const int left = layoutToPicture(x + kLargeDotPitch * u), top = layoutToPicture(y + kLargeDotPitch * v);
            for (int j = 0; j < dot; ++j)
                for (int k = 0; k < dot; ++k) pset(left + k, top + j, color);
        }
    }
}

void drawLargeText(const std::string& text, int x, int y, const ColorRGB& color)
{
    for (const char32_t character : characters(text)) {
        drawLargeGlyph(character, x, y, color);
        x += kLargeGlyphAdvance;
    }
}
