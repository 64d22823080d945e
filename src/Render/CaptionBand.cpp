// Over the view, for players who hear less or not at all: the band of captions above the HUD and the red edge of
// the view on the side a hit came from. What they say and how strongly they show is the Game's to say.
#include "Render/CaptionBand.h"

#include "Platform/Text.h"
#include "Render/Renderer.h"

#include <algorithm>
#include <cmath>

// The band: whole-number scales of the font, lines a little apart, a margin around them, clear of the HUD.
static constexpr int kNormalCaptionScale = 2;
static constexpr int kLargeCaptionScale = 3;
static constexpr int kGlyphRows = 8;
static constexpr int kCaptionLineGap = 4;
static constexpr int kBandMargin = 6;
static constexpr int kBandAboveHud = 8;
static const ColorRGB kBandColor(16, 16, 16);
static const ColorRGB kCaptionColor(255, 255, 255);

// The red edge: how deep into the view it reaches and how strong it is at the edge itself.
static constexpr int kEdgeDepth = 28;
static constexpr double kEdgeOpacity = 0.7;
static constexpr Uint32 kEdgeRed = 0xFF0000;

std::vector<std::string> captionRows(const std::string& line, size_t columns)
{
    columns = std::max<size_t>(columns, 1);
    std::vector<std::string> rows;
    size_t start = 0;
    while (line.size() - start > columns) {
        const size_t space = line.rfind(' ', start + columns);
        if (space == std::string::npos || space <= start) { // no space in reach: the word is cut
            rows.push_back(line.substr(start, columns));
            start += columns;
            continue;
        }
        rows.push_back(line.substr(start, space - start));
        start = line.find_first_not_of(' ', space);
        if (start == std::string::npos) return rows;
    }
    rows.push_back(line.substr(start));
    return rows;
}

void Renderer::DrawCaptions(const std::vector<std::string>& lines)
{
    if (lines.empty()) return;
    const int whole = mLayout.wholeScale; // a larger picture takes larger letters, still whole pixels each
    const int scale = (mLargeCaptions ? kLargeCaptionScale : kNormalCaptionScale) * whole;
    const int gap = kCaptionLineGap * whole, margin = kBandMargin * whole;
    const int pitch = kGlyphRows * scale + gap;
    const size_t columns = static_cast<size_t>(std::max(1, (mBuffer.width() - 2 * margin) / textWidth("M", scale)));
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        for (std::string& row : captionRows(line, columns)) rows.push_back(std::move(row));
    int widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, textWidth(row, scale));
    const int bandHeight = static_cast<int>(rows.size()) * pitch - gap + 2 * margin;
    const int bandWidth = widest + 2 * margin;
    const int bandTop = rowsAboveHud(mBuffer.height()) - kBandAboveHud * whole - bandHeight;
    const int bandLeft = (mBuffer.width() - bandWidth) / 2;
    fillRect(bandLeft, bandTop, bandWidth, bandHeight, kBandColor);
    int y = bandTop + margin;
    for (const std::string& row : rows) {
        drawText(row, (mBuffer.width() - textWidth(row, scale)) / 2, y, kCaptionColor, scale);
        y += pitch;
    }
}

// Each edge fades from its side into the view, the bottom edge standing on the HUD bar.
void Renderer::DrawDamageEdges(const ViewEdges& edges)
{
    const int width = mBuffer.width();
    const int rows = rowsAboveHud(mBuffer.height());
    const int edgeDepth = mLayout.length(kEdgeDepth);
    const auto blend = [this](int x, int y, double opacity) {
        const Uint32 pixel = mBuffer[y][x];
        Uint32 out = 0;
        for (const int shift : {16, 8, 0}) {
            const double was = (pixel >> shift) & 0xFF, red = (kEdgeRed >> shift) & 0xFF;
            out |= static_cast<Uint32>(std::lround(was + (red - was) * opacity)) << shift;
        }
        mBuffer[y][x] = out;
    };
    for (const ViewEdge edge : {ViewEdge::Top, ViewEdge::Left, ViewEdge::Right, ViewEdge::Bottom}) {
        const double strength = edges[static_cast<size_t>(edge)] * kEdgeOpacity;
        if (strength <= 0.0) continue;
        for (int depth = 0; depth < edgeDepth; ++depth) {
            const double opacity = strength * (1.0 - static_cast<double>(depth) / edgeDepth);
            switch (edge) {
            case ViewEdge::Top:
                if (depth < rows)
                    for (int x = 0; x < width; ++x) blend(x, depth, opacity);
                break;
            case ViewEdge::Bottom:
                if (rows - 1 - depth >= 0)
                    for (int x = 0; x < width; ++x) blend(x, rows - 1 - depth, opacity);
                break;
            case ViewEdge::Left:
                if (depth < width)
                    for (int y = 0; y < rows; ++y) blend(depth, y, opacity);
                break;
            case ViewEdge::Right:
                if (width - 1 - depth >= 0)
                    for (int y = 0; y < rows; ++y) blend(width - 1 - depth, y, opacity);
                break;
            }
        }
    }
}
