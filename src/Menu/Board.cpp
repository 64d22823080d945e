/*
 * Keeps one full-screen picture in memory to paint on every draw, loading it again when the
 * language count has moved, and centres text across it.
 */
#include "Menu/Board.h"

#include "HelperClasses/Languages.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Pictures.h"
#include "HelperClasses/SharpPictures.h"
#include "Platform/Text.h"

#include <iostream>

// The board's own green, for when its picture is missing.
static const ColorRGB kPlainBackground(47, 93, 71);

Board::Board(const char* file) : mFile(file)
{
    Load();
}

void Board::Load()
{
    // Noted whether or not the load succeeds, so a missing picture is tried and reported once per
    // language change, not on every draw.
    mLanguageSeen = languageChanges();
    if (loadSizedImage(mPage, mFile, kPictureWidth, kPictureHeight, kPictureHeight) != 0)
        std::cout << mFile << ": not loaded" << '\n';
}

void Board::Draw()
{
    if (languageChanges() != mLanguageSeen) Load();
    if (mPage.empty()) cls(kPlainBackground);
    else drawScreenPicture(mFile, mPage, kPictureWidth, kPictureHeight);
}

void drawCentredText(const std::string& text, int y, const ColorRGB& color, int scale)
{
    // A text 200 wide starts at (800 - 200) / 2 = 300.
    drawText(text, (kPictureWidth - textWidth(text, scale)) / 2, y, color, scale);
}
