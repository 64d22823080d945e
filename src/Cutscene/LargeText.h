// The story's large lettering: the 8 x 8 font with every lit pixel drawn as a 2 x 2 dot, three pixels apart, so
// a glyph covers 24 x 24 screen pixels, and the letters of the other languages drawn in its manner
// (Cutscene/DottedLetters.h), a capital's accent in the two font pixels above it. Captions are typed in it, and the
// title screen names the game in it when its picture is missing. Places are the screens' layout's; on a screen drawn sharp each dot is a square of the
// picture's own pixels, all of one size, where the layout puts it.
#pragma once

#include "Platform/quickcg.h"

#include <string>

static constexpr int kLargeGlyphAdvance = 24;
static constexpr int kLargeDotPitch = 3; // one font pixel

// A character without a glyph is drawn as a question mark.
void drawLargeGlyph(char32_t character, int x, int y, const ColorRGB& color);     // unlit pixels are left alone
void drawLargeText(const std::string& text, int x, int y, const ColorRGB& color); // UTF-8, one line, no wrapping
