// The screens' and the story's pictures at the screen's own pixels, for screens drawn sharp (sharpScreens()): drawn
// again from the drawings the game ships (drawings/drawings.list names each picture's), on threads of their own, ahead
// of being shown where the screens know what comes next, and kept within a budget of memory, the picture used
// longest ago let go first. Until a picture is drawn, and for good when its drawing or the drawings' fonts are
// missing, the design's picture stands in, enlarged: a screen is never late for a picture.
#pragma once

#include "Platform/Drawing.h"
#include "Platform/quickcg.h"

#include <memory>
#include <string>
#include <vector>

struct SharpPicture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels; // 0xAARRGGBB
};
using SharpPicturePointer = std::shared_ptr<const SharpPicture>;

// The picture as the layout's scale wants it now, to be drawn after whatever was asked before. Nothing at the
// design's own scale, nor for a picture without a drawing.
void prepareSharpPicture(const std::string& picture);
// The picture at the layout's scale if it is drawn; null otherwise, after asking for it before anything else.
SharpPicturePointer sharpPicture(const std::string& picture);
bool sharpPending(const std::string& picture); // asked for at the layout's scale and not drawn yet
void waitForSharpPictures();                   // until nothing asked for is left to draw: for tests and measurements

// The design's picture, width pixels a row, its rows 0 to rows - 1 drawn with its top-left corner at (x, y) of the
// screens' layout: at the design's scale as it is, larger from its drawing when that is drawn, enlarged until then.
// True when what it drew is there to stay: false while the sharp picture is still being drawn.
bool drawScreenPicture(const std::string& picture, const std::vector<ColorRGB>& design, int width, int rows, int x = 0,
                       int y = 0);
// The same for a picture with transparent parts (a button's), 0xAARRGGBB, at half brightness when dimmed.
void drawScreenSprite(const std::string& picture, const std::vector<Uint32>& design, int width, int height, int x,
                      int y, bool dimmed);

// The order's picture as renderDrawing draws it, read from the cache of pictures drawn before where it is there
// ($XDG_CACHE_HOME/quorvane3d/, within 64 MB, the files used longest ago let go first) and written there when it
// is drawn. Any thread.
std::vector<Uint32> drawnPicture(const DrawingOrder& order);
// Its file in that cache, named by the drawing's bytes, those of the files it borrows parts from, and the order:
// a drawing changed or asked at another size is drawn again. "" when there is no cache folder.
std::string sharpCacheFile(const DrawingOrder& order);
