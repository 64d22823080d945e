// The story's large lettering: the 8 x 8 font with every lit pixel drawn as a 2 x 2 dot, three pixels apart, so
// a glyph covers 24 x 24 screen pixels. Captions are typed in it, and the title screen names the game in it when
// its picture is missing. Places are the screens' layout's; on a screen drawn sharp each dot is a square of the
// picture's own pixels, all of one size, where the layout puts it.
#pragma once

#include "Platform/quickcg.h"

#include <string>

static constexpr int kLargeGlyphAdvance = 24;
static constexpr int kLargeDotPitch = 3; // one font pixel

void drawLargeGlyph(unsigned char code, int x, int y, const ColorRGB& color);     // unlit pixels are left alone
void drawLargeText(const std::string& text, int x, int y, const ColorRGB& color); // one line, no wrapping
