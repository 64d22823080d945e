// The game's own lettering: the options screen, the help page's keys, messages on screens, the frame counter and the
// captions of play. Letters come from an outline font (DejaVu Sans, as fontconfig finds it), antialiased at the
// picture's own pixels, so that they stay sharp and the same shape at any size; Latin with its diacritics and
// Cyrillic are in it. Text is UTF-8. Without the font, after one line saying so, the kit's 8 x 8 font is enlarged in
// whole blocks instead, as the game always drew it.
//
// Places and sizes are in the screens' layout (layoutToPicture): the picture's own pixels in play, the design's
// 800 x 600 on every other screen. A line at scale s stands 8 s units tall from its top, as the kit's font at s does:
// capitals and most letters within it, descenders a little below.
#pragma once

#include "Platform/quickcg.h"

#include <string>
#include <vector>

enum class TextWeight { Regular, Bold };

struct TextStyle {
    double scale = 1.0; // of the kit's 8-unit line; need not be whole
    TextWeight weight = TextWeight::Regular;
};

void drawText(const std::string& text, int x, int y, const ColorRGB& color, int scale); // unlit pixels left alone
void drawText(const std::string& text, int x, int y, const ColorRGB& color, const TextStyle& style);
int textWidth(const std::string& text, int scale); // in the layout's units
int textWidth(const std::string& text, const TextStyle& style);
// The text whole when it fits width; otherwise its longest start, cut between characters, followed by "...", or ""
// when not even that fits.
std::string fittedText(const std::string& text, int width, const TextStyle& style);
// The text cut at its blanks into lines that fit width; a word wider than width stands alone on its line.
std::vector<std::string> wrappedText(const std::string& text, int width, const TextStyle& style);
std::string capitals(const std::string& text);      // every letter of any script in capitals: "STRG LINKS"
std::u32string characters(const std::string& text); // UTF-8 as its characters; a broken sequence as U+FFFD
bool outlineLetters();                              // whether the outline font is drawn; false without it
bool fontInstalled(const std::string& family);      // whether fontconfig finds that family itself, not a stand-in
int textBaseline(const TextStyle& style);           // from a line's top down to its baseline, in the layout's units
double textScaleOfFontSize(double fontPixels);      // the scale whose letters are the font at that size (as SVG's)

// The kit's 8 x 8 font enlarged by a whole factor, solid, in the picture's pixels: marks that are the design's own
// look (the map's walls and the player on it), not text.
void drawBlockText(const std::string& text, int x, int y, const ColorRGB& color, int scale);

// A whole rectangle of the layout, clipped to the picture.
void fillRect(int x, int y, int width, int height, const ColorRGB& color);
