// Draws one frame of the pupil's computer turning to sand (story/gameover4.svg). In that drawing, the group that
// crumbles carries
//   crumble-box="x y w h; x y w h"   the rectangles it fills, cut into grains
//   crumble-floor="y"                where the grains come to rest and heap up
//   crumble-colors="#... #..."       the colours of the grains, the first also of the heap
// Grains come loose from the top down along a ragged front, fall (drifting a little towards the middle) and heap
// up on the floor. Frame 1 has just begun; by the last frame the whole group is sand, a few grains still falling.
// Everything else in the drawing stays as drawn, so what lies above the group (Dorv's hands) stays in front.
//
//   crumblegen <frame 1..10> <out.svg> <depfile>        (run from assets/art)
#include "svginline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

static constexpr int kFrames = 10;
static const char* const kDrawing = "story/gameover4.svg";
static constexpr double kGrainSize = 5.0;      // side of the square cell that becomes one grain
static constexpr double kGrainShrink = 0.8;    // grains are a little smaller than their cell, so they separate
static constexpr double kReleaseSpread = 0.72; // the top row comes loose at progress 0, the bottom one at this
static constexpr double kReleaseJitter = 0.14; // random delay per grain: a ragged front, not a ruler line
static constexpr double kFallTime = 0.22;      // progress a grain needs to fall from the top of the group
static constexpr double kFunnel = 0.35;        // share of the way to the middle a grain drifts while falling
static constexpr double kHeapWidth = 0.6;      // a full heap is this many group widths wide
static constexpr double kHeapHeight = 0.12;    // and this many group heights tall

struct Box {
    double x, y, w, h;
};

// A fixed number in [0, 1) for a grain, so every build draws the same sand.
static double grainNoise(uint32_t a, uint32_t b, uint32_t salt)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFFu) / double(0x1000000);
}

static std::string attribute(const std::string& tag, const std::string& name)
{
    std::smatch match;
    return std::regex_search(tag, match, std::regex("\\s" + name + "=\"([^\"]*)\"")) ? match[1].str() : "";
}

static std::vector<Box> parseBoxes(const std::string& list)
{
    std::vector<Box> boxes;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ';')) {
        Box box;
        if (std::sscanf(item.c_str(), "%lf %lf %lf %lf", &box.x, &box.y, &box.w, &box.h) == 4) boxes.push_back(box);
    }
    return boxes;
}

static std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", value);
    return text;
}

// Index one past the element that starts at `start`, a <g> holding other elements (comments aside).
static size_t groupEnd(const std::string& text, size_t start)
{
    int depth = 0;
    for (size_t pos = start; pos < text.size();) {
        pos = text.find('<', pos);
        if (pos == std::string::npos) break;
        if (text.compare(pos, 4, "<!--") == 0) {
            pos = text.find("-->", pos);
            if (pos == std::string::npos) break;
            continue;
        }
        const size_t close = text.find('>', pos);
        if (close == std::string::npos) break;
        if (text[pos + 1] == '/') --depth;
        else if (text[close - 1] != '/') ++depth;
        pos = close + 1;
        if (depth == 0) return pos;
    }
    return std::string::npos;
}

// What is left of the group at `progress` (0 whole, 1 gone), the grains in the air and the heap.
static std::string crumbled(const std::string& group, const std::string& tag, double progress)
{
    const std::vector<Box> boxes = parseBoxes(attribute(tag, "crumble-box"));
    std::vector<std::string> colours;
    std::stringstream words(attribute(tag, "crumble-colors"));
    for (std::string word; words >> word;) colours.push_back(word);
    if (colours.empty()) colours.push_back("#d8bf86");
    const double floorY = std::atof(attribute(tag, "crumble-floor").c_str());

    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (const Box& b : boxes) {
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.y + b.h);
        left = std::min(left, b.x);
        right = std::max(right, b.x + b.w);
    }
    const double middle = (left + right) / 2;
    const double gravity = 2 * (floorY - top) / (kFallTime * kFallTime);

    std::string rest, grains;
    int total = 0, landed = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
        const Box& box = boxes[b];
        for (double y = box.y; y < box.y + box.h; y += kGrainSize) {
            double runStart = -1; // the grains still in place are kept as runs along the row
            for (double x = box.x;; x += kGrainSize) {
                const bool inside = x < box.x + box.w;
                const uint32_t col = uint32_t(x), row = uint32_t(y);
                const double release =
                    kReleaseSpread * (y - top) / (bottom - top) + kReleaseJitter * grainNoise(col, row, uint32_t(b));
                const bool loose = inside && progress >= release;
                if (inside && !loose && runStart < 0) runStart = x;
                if (!(inside && !loose) && runStart >= 0) {
                    rest += "M" + number(runStart) + "," + number(y) + "H" + number(x) + "V" + number(y + kGrainSize) +
                            "H" + number(runStart) + "Z";
                    runStart = -1;
                }
                if (!inside) break;
                ++total;
                if (!loose) continue;
                const double t = progress - release;
                const double gy = y + 0.5 * gravity * t * t;
                if (gy >= floorY) {
                    ++landed;
                    continue;
                }
                const double drift = (middle - x) * kFunnel * std::min(1.0, t / kFallTime) +
                                     (grainNoise(row, col, 7) - 0.5) * kGrainSize * 3 * t / kFallTime;
                const std::string& colour = colours[size_t(grainNoise(col, row, 3) * colours.size())];
                grains += "<rect x=\"" + number(x + drift) + "\" y=\"" + number(gy) + "\" width=\"" +
                          number(kGrainSize * kGrainShrink) + "\" height=\"" + number(kGrainSize * kGrainShrink) +
                          "\" fill=\"" + colour + "\"/>\n";
            }
        }
    }

    const double share = total == 0 ? 0 : double(landed) / total;
    std::string heap;
    if (share > 0) {
        const double halfWidth = (right - left) * kHeapWidth / 2 * std::sqrt(share);
        const double height = (bottom - top) * kHeapHeight * share;
        // A bell-shaped mound: steep in the middle, running out flat at both feet.
        const double l = middle - halfWidth, r = middle + halfWidth, peak = floorY - 2 * height;
        heap = "<path d=\"M" + number(l) + "," + number(floorY) + " C" + number(l + halfWidth * 0.6) + "," +
               number(floorY) + " " + number(middle - halfWidth * 0.5) + "," + number(peak) + " " + number(middle) +
               "," + number(peak) + " C" + number(middle + halfWidth * 0.5) + "," + number(peak) + " " +
               number(r - halfWidth * 0.6) + "," + number(floorY) + " " + number(r) + "," + number(floorY) +
               " Z\" fill=\"" + colours[0] + "\" stroke=\"#8a6a40\" stroke-width=\"1.5\"/>\n";
    }
    return "<clipPath id=\"crumble-rest\"><path d=\"" + (rest.empty() ? std::string("M0,0Z") : rest) +
           "\"/></clipPath>\n<g clip-path=\"url(#crumble-rest)\">\n" + group + "\n</g>\n<g>\n" + grains + "</g>\n" +
           heap;
}

int main(int argc, char** argv)
{
    return runFrameGenerator(argc, argv, "crumblegen", kDrawing, kFrames, [](std::string& drawing, int frame) {
        const size_t mark = drawing.find(" crumble-box=\"");
        const size_t start = mark == std::string::npos ? mark : drawing.rfind("<g", mark);
        const size_t end = start == std::string::npos ? start : groupEnd(drawing, start);
        if (end == std::string::npos) {
            std::cout << kDrawing << ": no <g crumble-box=...> group to crumble\n";
            return false;
        }
        const std::string tag = drawing.substr(start, drawing.find('>', start) + 1 - start);
        // Each frame samples the middle of its share of the time.
        const double progress = (frame - 0.5) / kFrames;
        drawing.replace(start, end - start, crumbled(drawing.substr(start, end - start), tag, progress));
        return true;
    });
}
