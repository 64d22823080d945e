// The full-screen pictures of the story and the help page: kScenePictureWidth pixels a row, drawn from the
// screen's top-left corner.
#pragma once

#include "Platform/quickcg.h"

#include <vector>

// Draws rows 0 to rows - 1; a picture too short for them (one that failed to load) leaves them black.
void drawPicture(const std::vector<ColorRGB>& picture, int rows);
