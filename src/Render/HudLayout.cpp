/*
 * Turns a picture's size into a scale and offsets, through which the design's coordinates are then
 * mapped; scale and top are set before the calls to length and y that read them.
 */
#include "Render/HudLayout.h"

#include "HelperClasses/PictureSize.h"

#include <algorithm>
#include <cmath>

int HudLayout::x(double designX) const
{
    return left + static_cast<int>(std::lround(designX * scale));
}

int HudLayout::y(double designY) const
{
    return top + static_cast<int>(std::lround(designY * scale));
}

int HudLayout::length(double designLength) const
{
    const int scaled = static_cast<int>(std::lround(designLength * scale));
    return designLength > 0.0 ? std::max(scaled, 1) : scaled;
}

HudLayout designLayout(int width, int height)
{
    HudLayout layout;
    layout.width = width;
    layout.height = height;
    return layout;
}

HudLayout hudLayout(int width, int height)
{
    HudLayout layout = designLayout(width, height);
    // An empty picture keeps the scale of 1.0, which would otherwise be 0 or negative.
    if (width <= 0 || height <= 0) return layout;
    // For 1920 x 1080 the height decides: scale 1.8, left (1920 - 1440) / 2 = 240, top 0,
    // barHeight 1080 - 810 = 270.
    layout.scale = std::min(static_cast<double>(height) / kPictureHeight, static_cast<double>(width) / kPictureWidth);
    layout.left = (width - layout.length(kPictureWidth)) / 2;
    layout.top = height - layout.length(kPictureHeight);
    layout.centreX = width / 2;
    layout.centreY = height / 2;
    layout.wholeScale = std::max(1, static_cast<int>(std::lround(layout.scale)));
    // Each rounded on its own, the bar's top and its height could leave a row under it uncovered.
    layout.barHeight = std::max(1, height - layout.y(kHudTop));
    return layout;
}
