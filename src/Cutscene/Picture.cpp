/*
 * Copies a row-major picture to the screen.
 */
#include "Cutscene/Picture.h"

#include "Cutscene/Cutscene.h"

void drawPicture(const std::vector<ColorRGB>& picture, int rows)
{
    // Tested once for the whole picture: one pixel short and every row is black.
    const bool complete = picture.size() >= static_cast<size_t>(rows) * kScenePictureWidth;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < kScenePictureWidth; ++x)
            pset(x, y, complete ? picture[static_cast<size_t>(y) * kScenePictureWidth + x] : RGB_Black);
    }
}
