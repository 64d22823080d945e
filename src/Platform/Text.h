// Lines of the kit's 8 x 8 font enlarged by a whole factor, solid: the options screen, the help page's keys and
// the frame counter, which must stay readable on a large screen where the plain font is tiny.
#pragma once

#include "Platform/quickcg.h"

#include <string>

void drawText(const std::string& text, int x, int y, const ColorRGB& color, int scale); // unlit pixels left alone
int textWidth(const std::string& text, int scale);
// A whole rectangle of the picture, clipped to it.
void fillRect(int x, int y, int width, int height, const ColorRGB& color);
