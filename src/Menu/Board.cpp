#include "Menu/Board.h"

#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Pictures.h"
#include "HelperClasses/SharpPictures.h"
#include "Platform/Text.h"

#include <iostream>

// The board's own green, for when its picture is missing.
static const ColorRGB kPlainBackground(47, 93, 71);

Board::Board(const char* file) : mFile(file)
{
    if (loadSizedImage(mPage, file, kPictureWidth, kPictureHeight, kPictureHeight) != 0)
        std::cout << file << ": not loaded" << '\n';
}

void Board::Draw() const
{
    if (mPage.empty()) cls(kPlainBackground);
    else drawScreenPicture(mFile, mPage, kPictureWidth, kPictureHeight);
}

void drawCentredText(const std::string& text, int y, const ColorRGB& color, int scale)
{
    drawText(text, (kPictureWidth - textWidth(text, scale)) / 2, y, color, scale);
}
