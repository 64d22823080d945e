// The story's dotted captions in every language the game speaks: beside the kit's 8 x 8 ASCII font, the letters of
// German, French, Spanish, Portuguese, Polish and Russian and their punctuation, in the same manner. A Latin letter
// with a mark is the kit's own letter with the mark over or under it; the Cyrillic letters that Latin has are the
// kit's; the others are drawn here, two font pixels to a stem as the kit draws them. A capital's mark stands in the
// two rows above the cell, which the line below a caption's line leaves free but for a descender over it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr int kDottedRowsAbove = 2;
inline constexpr int kDottedRows = kDottedRowsAbove + 8;

struct DottedGlyph {
    char32_t character;
    std::array<std::uint8_t, kDottedRows> rows; // from two rows above the cell down; bit 7 is the left column
};

// The glyph of a character, the kit's for ASCII; null for a character the captions cannot type.
const DottedGlyph* dottedGlyph(char32_t character);
std::span<const DottedGlyph> dottedGlyphs(); // every character the captions can type beyond ASCII
