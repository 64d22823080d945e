// The chalkboard the options, saves, tally and levels screens are written on: its picture, and the letters and colours
// written on it, so that the four read as one.
#pragma once

#include "Platform/quickcg.h"

#include <string>
#include <vector>

inline constexpr int kBoardTextScale = 2; // 16-pixel letters: readable on a large screen
inline constexpr int kBoardGlyphHeight = 8 * kBoardTextScale;
inline const ColorRGB kLabelColor(242, 242, 234);
inline const ColorRGB kValueColor(159, 231, 255);
inline const ColorRGB kChosenColor(243, 211, 107);
inline const ColorRGB kHighlight(29, 62, 47);
inline const ColorRGB kHintColor(207, 232, 216);
inline const ColorRGB kWarningColor(255, 140, 120);

class Board {
public:
    explicit Board(const char* file); // 800 x 600; one that cannot be loaded is one line, and the board plain
    // The whole picture, under what is written on it, sharp at the screen's pixels when asked; its heading is a
    // word of the picture, so a language chosen since it was loaded brings that language's copy first.
    void Draw();

private:
    void Load();

    std::string mFile;
    std::vector<ColorRGB> mPage;
    unsigned long mLanguageSeen = 0; // languageChanges() when the picture was loaded
};

void drawCentredText(const std::string& text, int y, const ColorRGB& color, int scale); // across the picture
