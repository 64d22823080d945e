// Over the view, for players who hear less or not at all: the band of captions above the HUD and the red edge of
// the view on the side a hit came from. What they say and how strongly they show is the Game's to say.
#include "Render/CaptionBand.h"

#include "Platform/Text.h"
#include "Render/Renderer.h"

#include <algorithm>
#include <cmath>

// The band: the captions' letters as large against the picture as they are on the design's, lines a little apart, a
// margin around them, clear of the HUD.
static constexpr double kNormalCaptionScale = 2.0;
static constexpr double kLargeCaptionScale = 3.0;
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

// Where the character after the one at i begins.
static size_t nextCharacter(const std::string& text, size_t i)
{
    for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++i) {
    }
    return i;
}

std::vector<std::string> captionRows(const std::string& line, const std::function<bool(const std::string&)>& fits)
{
    std::vector<std::string> rows;
    size_t start = 0;
    while (!fits(line.substr(start))) {
        size_t end = std::string::npos; // the last space before which the row still fits
        for (size_t space = line.find(' ', start + 1);
             space != std::string::npos && fits(line.substr(start, space - start)); space = line.find(' ', space + 1))
            end = space;
        if (end == std::string::npos) { // no space in reach: the word is cut
            size_t cut = nextCharacter(line, start);
            while (cut < line.size() && fits(line.substr(start, nextCharacter(line, cut) - start)))
                cut = nextCharacter(line, cut);
            rows.push_back(line.substr(start, cut - start));
            end = cut;
        } else {
            rows.push_back(line.substr(start, end - start));
        }
        start = line.find_first_not_of(' ', end);
        if (start == std::string::npos) return rows;
    }
    rows.push_back(line.substr(start));
    return rows;
}

void Renderer::DrawCaptions(const std::vector<std::string>& lines)
{
    if (lines.empty()) return;
    // The letters grow with the picture, but never below the design's size, where they would be hard to read.
    const double scale = std::max(1.0, mLayout.scale);
    const TextStyle style{(mLargeCaptions ? kLargeCaptionScale : kNormalCaptionScale) * scale};
    const int gap = static_cast<int>(std::lround(kCaptionLineGap * scale));
    const int margin = static_cast<int>(std::lround(kBandMargin * scale));
    const int pitch = static_cast<int>(std::lround(kGlyphRows * style.scale)) + gap;
    const int widestRow = std::max(1, mBuffer.width() - 2 * margin);
    const auto fits = [&](const std::string& row) { return textWidth(row, style) <= widestRow; };
    std::vector<std::string> rows;
    for (const std::string& line : lines)
        for (std::string& row : captionRows(line, fits)) rows.push_back(std::move(row));
    int widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, textWidth(row, style));
    const int bandHeight = static_cast<int>(rows.size()) * pitch - gap + 2 * margin;
    const int bandWidth = std::min(widest, widestRow) + 2 * margin;
    const int bandTop =
        rowsAboveHud(mBuffer.height()) - static_cast<int>(std::lround(kBandAboveHud * scale)) - bandHeight;
    const int bandLeft = (mBuffer.width() - bandWidth) / 2;
    fillRect(bandLeft, bandTop, bandWidth, bandHeight, kBandColor);
    int y = bandTop + margin;
    for (const std::string& row : rows) {
        drawText(row, (mBuffer.width() - textWidth(row, style)) / 2, y, kCaptionColor, style);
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
