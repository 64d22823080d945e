// Where the overlays of play stand in a picture of any size: the design's 800 x 600 layout scaled by the picture's
// height (by its width, where that is narrower than 4:3), across the middle of the picture and standing on its
// bottom edge. The HUD bar's sides are continued beyond it, the crosshair stands in the middle of the view, and
// text is drawn at whole-number scales of the font, so that it stays sharp at any size.
#pragma once

static constexpr int kHudTop = 450; // the design's HUD bar covers its picture from this row down

struct HudLayout {
    int width = 0, height = 0;        // the picture
    double scale = 1.0;               // picture pixels per pixel of the design's layout
    int left = 0, top = 0;            // where the design's (0, 0) falls in the picture
    int centreX = 400, centreY = 300; // the crosshair's middle: the middle of the view
    int wholeScale = 1;               // the scale of text and marks: the nearest whole number to scale, at least 1
    int barHeight = 150;              // rows of the HUD bar, down to the picture's bottom edge once scaled

    int x(double designX) const;           // a column of the design's layout, in the picture
    int y(double designY) const;           // a row
    int length(double designLength) const; // a length, at least 1 pixel where the design's is more than 0
    bool operator==(const HudLayout&) const = default;
};

// The design's own layout, unscaled, in a picture of that size: the Game's own size keeps it, a smaller picture
// showing the part of the layout it holds.
HudLayout designLayout(int width, int height);
// The layout scaled for a picture of that size (the size play draws at).
HudLayout hudLayout(int width, int height);
