// Drawings (SVG) rendered at run time with librsvg, at any size: the screens and the story drawn at the screen's own
// pixels. The drawings' lettering is DejaVu Sans and DejaVu Sans Mono, which fontconfig must find.
#pragma once

#include "Platform/quickcg.h"

#include <string>
#include <vector>

struct DrawingOrder {
    std::string file;
    std::vector<std::string> classes; // the parts marked class="variant <class>" to show, hidden otherwise
    int width = 0, height = 0;        // the drawing stretched to exactly this size
    bool keyed = false;               // transparent where the drawing leaves it; opaque: on black
    // A smaller size to compute the drawing's effects at (its filters: glows, halos, rims and blurs), enlarged from
    // there, while everything else is drawn at width x height; 0 x 0, or a size not smaller: all at width x height.
    int effectsWidth = 0, effectsHeight = 0;
};

// width x height words 0xAARRGGBB, or none after one line naming the file and what went wrong. May be called on
// any thread, several at once.
std::vector<Uint32> renderDrawing(const DrawingOrder& order);
// Whether the drawings' fonts are installed; the first time they are not, one line says so.
bool drawingFontsFound();
// How wide librsvg draws a line of text (UTF-8) in the drawings' units, ink and stroke included, given the text
// element's font attributes as SVG writes them ("font-family=\"DejaVu Sans\" font-size=\"20\""); -1 when it
// cannot say.
double drawingTextWidth(const std::string& attributes, const std::string& text);
