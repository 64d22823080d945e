// Draws the game's tiling textures as SVG: the surfaces that repeat across walls, floors and ceilings, where a
// hand-made drawing would mean hundreds of hand-placed blocks, pinholes, traces or glyphs. Each pattern draws
// its content once into a 64 x 64 tile, and the file repeats that tile at the eight neighbouring offsets, so
// whatever crosses an edge (a trace, a glow, a plank) comes back on the opposite side and the texture has no
// seam. Each pattern has its own fixed seed, so every build draws the same picture.
//
//   texgen <pattern> <out.svg>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

static constexpr int kTile = 64;

// xorshift32: tiny, and unlike the standard distributions its output is the same on every library.
class Rng {
public:
    explicit Rng(uint32_t seed) : mState(seed != 0 ? seed : 1) {}
    uint32_t next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    double uniform() { return (next() >> 8) / 16777216.0; }                                       // [0, 1)
    int range(int low, int high) { return low + static_cast<int>(uniform() * (high - low + 1)); } // inclusive
    bool chance(double p) { return uniform() < p; }

private:
    uint32_t mState;
};

// The SVG being written: filters and gradients go to defs, the drawing to the tile.
struct Svg {
    std::string defs;
    std::string tile;
    std::string background = "#000000"; // painted once under the repeated tiles
};

static std::string format(const char* pattern, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof(buffer), pattern, args);
    va_end(args);
    return buffer;
}

// A colour with each channel scaled by factor (above 1 lightens), clamped.
static std::string shade(int rgb, double factor)
{
    int channel[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    for (int& c : channel) c = std::min(255, std::max(0, static_cast<int>(std::lround(c * factor))));
    return format("#%02x%02x%02x", channel[0], channel[1], channel[2]);
}

static std::string hex(int rgb)
{
    return shade(rgb, 1.0);
}

static void rect(Svg& svg, double x, double y, double w, double h, const std::string& fill, const char* extra = "")
{
    svg.tile += format("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\" %s/>\n", x, y, w, h,
                       fill.c_str(), extra);
}

static void circle(Svg& svg, double x, double y, double r, const std::string& fill, const char* extra = "")
{
    svg.tile += format("<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\" %s/>\n", x, y, r, fill.c_str(), extra);
}

// A soft glow around neon lines: the blurred copy under the sharp one.
static void addGlowFilter(Svg& svg, double radius)
{
    svg.defs += format("<filter id=\"glow\" x=\"-50%%\" y=\"-50%%\" width=\"200%%\" height=\"200%%\">"
                       "<feGaussianBlur stdDeviation=\"%g\" result=\"blur\"/>"
                       "<feMerge><feMergeNode in=\"blur\"/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>\n",
                       radius);
}

// ---------------------------------------------------------------------------------------------------------
// Classroom

// Painted cinder block, beige, with a wooden skirting board: a wall is exactly one texture tall, so the
// bottom rows are where the wall meets the floor.
static void brick(Svg& svg)
{
    static constexpr int kPaint = 0xe6d5b3;
    static constexpr int kMortar = 0xb8a481;
    static constexpr int kBlockW = 16;
    static constexpr int kBlockH = 8;
    static constexpr int kSkirtingTop = 57; // seven courses of block above it
    Rng rng(0xB41C);
    svg.background = hex(kMortar);
    for (int row = 0; (row + 1) * kBlockH <= kSkirtingTop; ++row) {
        const int y = row * kBlockH;
        const int offset = (row % 2) * (kBlockW / 2);
        for (int x = offset; x < offset + kTile; x += kBlockW) {
            const double tone = 0.97 + 0.05 * rng.uniform();
            rect(svg, x + 1, y + 1, kBlockW - 1, kBlockH - 1, shade(kPaint, tone));
            rect(svg, x + 1, y + 1, kBlockW - 1, 1, shade(kPaint, tone * 1.04)); // paint catches the light
            rect(svg, x + 1, y + kBlockH - 1, kBlockW - 1, 1, shade(kPaint, tone * 0.93));
        }
    }
    // Paint over block: a few pits and drips, too faint to flicker at a distance.
    for (int i = 0; i < 40; ++i) {
        rect(svg, rng.range(0, kTile - 1), rng.range(0, kSkirtingTop - 2), 1, 1, shade(kPaint, 0.9),
             "opacity=\"0.6\"");
    }
    // Skirting board: warm wood with a lit top edge and a shadow line where it meets the wall.
    rect(svg, 0, kSkirtingTop - 1, kTile, 1, shade(kMortar, 0.75));
    rect(svg, 0, kSkirtingTop, kTile, kTile - kSkirtingTop, "#8a5a32");
    rect(svg, 0, kSkirtingTop, kTile, 1, "#b47d4b");
    rect(svg, 0, kTile - 1, kTile, 1, "#5e3b1e");
}

// Acoustic ceiling: a T-bar grid of four panels, one of them a daylight lamp; the panels carry the pinholes
// and fissures of mineral fibre. The raycaster never shades the ceiling while it halves the floor and the far
// sides of walls, so the whole tile is kept in the shade of a real ceiling, the lamp included: a mean luminance
// of about a half, so that walls and bugs read before it.
static void ceilingTiles(Svg& svg)
{
    static constexpr int kPanel = 32;
    static constexpr int kFibre = 0x8b877e;
    static constexpr int kBar = 0x9d9b95;
    static constexpr int kDiffuser = 0xc3bba2;
    static constexpr int kGrille = 0xa69e88;
    Rng rng(0xCE11);
    svg.background = hex(kBar);
    for (int py = 0; py < 2; ++py) {
        for (int px = 0; px < 2; ++px) {
            const int x = px * kPanel + 1;
            const int y = py * kPanel + 1;
            const int size = kPanel - 2;
            if (px == 1 && py == 1) {
                // A lamp: warm diffuser behind a grille.
                rect(svg, x, y, size, size, hex(kDiffuser));
                for (int g = 7; g < size; g += 8) {
                    rect(svg, x + g, y + 1, 1, size - 2, hex(kGrille));
                    rect(svg, x + 1, y + g, size - 2, 1, hex(kGrille));
                }
                rect(svg, x, y, size, 1, shade(kBar, 0.9));
                rect(svg, x, y, 1, size, shade(kBar, 0.9));
                continue;
            }
            rect(svg, x, y, size, size, hex(kFibre));
            rect(svg, x, y, size, 1, shade(kFibre, 0.9)); // the panel sits a little above the bar
            rect(svg, x, y, 1, size, shade(kFibre, 0.9));
            // Faint on purpose: high-contrast specks would sparkle on a distant ceiling.
            for (int i = 0; i < 22; ++i) {
                rect(svg, x + rng.range(2, size - 2), y + rng.range(2, size - 2), 1, 1, shade(kFibre, 0.85));
            }
            for (int i = 0; i < 3; ++i) {
                const int fx = x + rng.range(3, size - 6);
                const int fy = y + rng.range(3, size - 4);
                rect(svg, fx, fy, rng.range(2, 4), 1, shade(kFibre, 0.9));
            }
        }
    }
}

// Honey-coloured oak boards. The raycaster halves the floor's brightness, so the wood is drawn light. It also
// samples the floor without filtering, so fine, regular lines turn to moiré in the distance: the boards are
// broad (four to a cell), their joints a shade of the wood rather than dark gaps, and the grain long and faint.
static void woodFloor(Svg& svg)
{
    static constexpr int kPlankH = 16;
    static constexpr int kWood = 0xe2ad6c;
    static constexpr double kJoint = 0.6; // of the wood's brightness
    static constexpr double kGrain = 0.84;
    Rng rng(0x0A4F);
    svg.background = shade(kWood, kJoint);
    for (int row = 0; row < kTile / kPlankH; ++row) {
        const int y = row * kPlankH;
        // Planks are 64 or 32 long; the joint moves from row to row like a real floor.
        const int joint = rng.range(0, 7) * 8;
        const int pieces = rng.chance(0.4) ? 2 : 1;
        const int length = kTile / pieces;
        for (int p = 0; p < pieces; ++p) {
            const int x = joint + p * length;
            const double tone = 0.9 + 0.16 * rng.uniform();
            rect(svg, x + 1, y + 1, length - 1, kPlankH - 1, shade(kWood, tone));
            for (int g = 0; g < 6; ++g) {
                const int gy = y + 2 + rng.range(0, kPlankH - 4);
                const int gx = x + rng.range(1, length / 2);
                const int gl = rng.range(length / 4, length / 2);
                rect(svg, gx, gy, gl, 1, shade(kWood, tone * kGrain), "opacity=\"0.5\"");
            }
            if (rng.chance(0.15)) { // a knot
                const double kx = x + rng.range(4, length - 4);
                const double ky = y + kPlankH / 2;
                svg.tile += format("<ellipse cx=\"%g\" cy=\"%g\" rx=\"2.2\" ry=\"1.3\" fill=\"%s\"/>\n", kx, ky,
                                   shade(kWood, tone * 0.78).c_str());
            }
        }
    }
}

// A wooden bookcase filling the wall, three shelves of books of every height and colour. The side boards at
// both edges make a row of bookcases look like separate units standing side by side.
static void bookshelf(Svg& svg)
{
    static constexpr int kWood = 0x9a6438;
    static constexpr int kShelfTops[3] = {4, 23, 42};
    static constexpr int kShelfDepth = 17; // room between a shelf board and the next
    static const int kSpines[] = {0xb23a32, 0x2f5f9e, 0x3f8a4a, 0xd8a12a, 0x6a3f8c, 0xe4dccb, 0x2b2f3a, 0xc7602d};
    Rng rng(0xB00C);
    svg.background = hex(kWood);
    for (int top : kShelfTops) {
        rect(svg, 2, top, kTile - 4, kShelfDepth, "#3a2414"); // the dark back of the shelf
        int x = 3;
        while (x < kTile - 5) {
            const int width = rng.range(2, 4);
            const int height = rng.range(11, 15);
            const int spine = kSpines[rng.range(0, 7)];
            const double tone = 0.85 + 0.2 * rng.uniform();
            if (rng.chance(0.1)) { // a gap, and sometimes a book leaning into it
                x += 3;
                continue;
            }
            const int y = top + kShelfDepth - height;
            rect(svg, x, y, width, height, shade(spine, tone));
            rect(svg, x, y + 2, width, 1, shade(spine, tone * 0.6)); // bands on the spine
            rect(svg, x, y + height - 3, width, 1, shade(spine, tone * 0.6));
            rect(svg, x, y, 1, height, shade(spine, tone * 1.15));
            x += width;
        }
        rect(svg, 0, top + kShelfDepth, kTile, 2, shade(kWood, 1.1)); // shelf board with its lit front edge
        rect(svg, 0, top + kShelfDepth, kTile, 1, shade(kWood, 1.3));
    }
    rect(svg, 0, 0, kTile, 4, shade(kWood, 0.95));
    rect(svg, 0, 0, 2, kTile, shade(kWood, 1.15)); // side boards
    rect(svg, kTile - 2, 0, 2, kTile, shade(kWood, 0.8));
    rect(svg, 0, kTile - 3, kTile, 3, shade(kWood, 0.7)); // plinth on the floor
}

// ---------------------------------------------------------------------------------------------------------
// The computer science dimension

static const char* const kNeonGreen = "#3dff8e";
static const char* const kNeonCyan = "#2ee6ff";

// A printed circuit board: traces on a grid that turn by 45 degrees and end in pads, around one chip.
static void circuit(Svg& svg)
{
    static constexpr int kGrid = 4;
    Rng rng(0xC1C);
    svg.background = "#06101c";
    addGlowFilter(svg, 1.0);
    // Board texture: a faint copper pour in squares.
    for (int i = 0; i < 10; ++i) {
        rect(svg, rng.range(0, 15) * kGrid, rng.range(0, 15) * kGrid, rng.range(2, 4) * kGrid, rng.range(2, 4) * kGrid,
             "#0b1d2e");
    }
    std::string traces;
    static const int kDirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int t = 0; t < 9; ++t) {
        // Most traces are dim so that the few bright ones stand out instead of a tangle.
        const double pick = rng.uniform();
        const char* colour = pick < 0.25 ? kNeonCyan : pick < 0.5 ? kNeonGreen : "#1c8a57";
        int x = rng.range(0, 15) * kGrid;
        int y = rng.range(0, 15) * kGrid;
        int dir = rng.range(0, 3) * 2; // traces start straight
        std::string points = format("%d,%d", x, y);
        traces +=
            format("<circle cx=\"%d\" cy=\"%d\" r=\"1.8\" fill=\"#06101c\" stroke=\"%s\" stroke-width=\"1.1\"/>\n", x,
                   y, colour);
        const int segments = rng.range(2, 3);
        for (int s = 0; s < segments; ++s) {
            const int steps = rng.range(2, 4);
            x += kDirs[dir][0] * steps * kGrid;
            y += kDirs[dir][1] * steps * kGrid;
            points += format(" %d,%d", x, y);
            dir = (dir + (rng.chance(0.5) ? 1 : 7)) % 8;
        }
        traces += format("<polyline points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.3\" "
                         "stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n",
                         points.c_str(), colour);
        traces +=
            format("<circle cx=\"%d\" cy=\"%d\" r=\"1.8\" fill=\"#06101c\" stroke=\"%s\" stroke-width=\"1.1\"/>\n", x,
                   y, colour);
    }
    svg.tile += "<g filter=\"url(#glow)\">\n" + traces + "</g>\n";
    // A chip with its pins: it gives the eye something to hold on to.
    const int cx = 34, cy = 18, cw = 18, ch = 14;
    for (int p = 2; p < cw - 1; p += 3) {
        rect(svg, cx + p, cy - 2, 1.5, ch + 4, "#b7c6d4");
    }
    rect(svg, cx, cy, cw, ch, "#141b26", "stroke=\"#46566e\" stroke-width=\"1\"");
    rect(svg, cx + 3, cy + 9, cw - 6, 1, "#2d3a4d");
    svg.tile += format("<circle cx=\"%d\" cy=\"%d\" r=\"1.3\" fill=\"%s\" filter=\"url(#glow)\"/>\n", cx + 4, cy + 4,
                       kNeonCyan);
}

// A dark floor of glowing grid lines: bright lines on the cell edges and the middle, faint ones between.
static void gridFloor(Svg& svg)
{
    static constexpr int kMajor = 32;
    static constexpr int kMinor = 8;
    svg.background = "#050b16";
    addGlowFilter(svg, 1.3);
    for (int v = 0; v < kTile; v += kMinor) {
        if (v % kMajor == 0) continue;
        rect(svg, v, 0, 1, kTile, "#123552");
        rect(svg, 0, v, kTile, 1, "#123552");
    }
    std::string lines;
    for (int v = 0; v < kTile; v += kMajor) {
        lines += format("<rect x=\"%d\" y=\"0\" width=\"1\" height=\"%d\" fill=\"%s\"/>\n", v, kTile, kNeonCyan);
        lines += format("<rect x=\"0\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n", v, kTile, kNeonCyan);
        for (int u = 0; u < kTile; u += kMajor) {
            lines += format("<rect x=\"%d\" y=\"%d\" width=\"3\" height=\"3\" fill=\"#c8fbff\"/>\n", v - 1, u - 1);
        }
    }
    svg.tile += "<g filter=\"url(#glow)\">\n" + lines + "</g>\n";
}

// A dark ceiling with bundles of cables in trays, a few of them lit from inside.
static void cableCeiling(Svg& svg)
{
    Rng rng(0xCAB1E);
    svg.background = "#090c13";
    addGlowFilter(svg, 1.2);
    svg.defs += "<linearGradient id=\"round\" x1=\"0\" x2=\"1\" y1=\"0\" y2=\"0\">"
                "<stop offset=\"0\" stop-color=\"#000\" stop-opacity=\"0.6\"/>"
                "<stop offset=\"0.4\" stop-color=\"#fff\" stop-opacity=\"0.25\"/>"
                "<stop offset=\"1\" stop-color=\"#000\" stop-opacity=\"0.6\"/></linearGradient>\n";
    // Ceiling panels with rivets between the trays.
    for (int y = 0; y < kTile; y += 16) {
        rect(svg, 0, y, kTile, 1, "#141a26");
        for (int x = 6; x < kTile; x += 32) circle(svg, x, y + 8, 0.8, "#2a3242");
    }
    static const int kTrays[2] = {4, 36};
    for (int trayX : kTrays) {
        rect(svg, trayX - 1, 0, 22, kTile, "#1b2230");
        int x = trayX;
        while (x < trayX + 19) {
            const int width = rng.range(3, 4);
            // Few and dimmer than the neon of the walls: the ceiling is never shaded and would outshine them.
            const bool lit = rng.chance(0.12);
            const std::string colour =
                lit ? (rng.chance(0.5) ? "#1fa866" : "#1d98ad") : shade(0x2b3446, 0.8 + 0.5 * rng.uniform());
            const char* extra = lit ? "filter=\"url(#glow)\"" : "";
            svg.tile += format("<rect x=\"%d\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"%s\" %s/>\n", x, width, kTile,
                               colour.c_str(), extra);
            rect(svg, x, 0, width, kTile, "url(#round)");
            x += width;
        }
        for (int y = 10; y < kTile; y += 32) { // cable ties
            rect(svg, trayX - 1, y, 22, 2, "#5b6577");
        }
    }
}

// A 3 x 5 pixel font of the characters that code is made of, one row of bits per string.
struct Glyph {
    char c;
    const char* rows[5];
};
static const Glyph kGlyphs[] = {
    {'a', {"000", "011", "101", "101", "011"}}, {'c', {"000", "011", "100", "100", "011"}},
    {'d', {"001", "011", "101", "101", "011"}}, {'e', {"000", "010", "111", "100", "011"}},
    {'f', {"011", "100", "110", "100", "100"}}, {'i', {"010", "000", "010", "010", "010"}},
    {'l', {"010", "010", "010", "010", "001"}}, {'n', {"000", "110", "101", "101", "101"}},
    {'o', {"000", "010", "101", "101", "010"}}, {'r', {"000", "101", "110", "100", "100"}},
    {'s', {"000", "011", "110", "011", "110"}}, {'t', {"010", "111", "010", "010", "001"}},
    {'u', {"000", "101", "101", "101", "011"}}, {'x', {"000", "101", "010", "010", "101"}},
    {'w', {"000", "101", "101", "111", "101"}}, {'h', {"100", "110", "101", "101", "101"}},
    {'(', {"001", "010", "010", "010", "001"}}, {')', {"100", "010", "010", "010", "100"}},
    {'{', {"011", "010", "100", "010", "011"}}, {'}', {"110", "010", "001", "010", "110"}},
    {';', {"000", "010", "000", "010", "100"}}, {'=', {"000", "111", "000", "111", "000"}},
    {'+', {"000", "010", "111", "010", "000"}}, {'0', {"111", "101", "101", "101", "111"}},
    {'1', {"010", "110", "010", "010", "111"}}, {'2', {"110", "001", "010", "100", "111"}},
    {'<', {"001", "010", "100", "010", "001"}}, {'.', {"000", "000", "000", "000", "010"}},
    {'[', {"110", "100", "100", "100", "110"}}, {']', {"011", "001", "001", "001", "011"}},
    {'*', {"000", "101", "010", "101", "000"}},
};

static const Glyph* findGlyph(char c)
{
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

// Green code on black, sixteen characters to a line: keywords in cyan, the line being typed brightest.
static void codeWall(Svg& svg)
{
    static constexpr int kPitchX = 4;
    static constexpr int kPitchY = 8;
    // One block of code, one line per text row; it wraps around the tile's right edge like a marquee.
    static const char* const kLines[kTile / kPitchY] = {
        "for(i=0;i<n;){", " if(a[i]<0)", "  x=f(a[i]);", " else{",
        "  int t=x*2;",   "  a[i]=t+1;", " }i++;}",      "return x;",
    };
    static const char* const kKeywords[] = {"for", "if", "else", "int", "return"};
    svg.background = "#020a06";
    addGlowFilter(svg, 0.9);
    std::string text;
    for (int row = 0; row < kTile / kPitchY; ++row) {
        const std::string line = kLines[row];
        const int y = row * kPitchY + 2;
        const bool cursorLine = row == 5;
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph* glyph = findGlyph(line[i]);
            if (glyph == nullptr) continue;
            bool keyword = false;
            for (const char* k : kKeywords) {
                const size_t n = std::strlen(k);
                for (size_t start = (i >= n ? i - n + 1 : 0); start <= i; ++start) {
                    if (line.compare(start, n, k) == 0) keyword = true;
                }
            }
            const char* colour = cursorLine ? "#c6ffd8" : keyword ? kNeonCyan : "#29c46a";
            const int x = static_cast<int>(i) * kPitchX + (row % 3); // a ragged margin reads as typed text
            for (int gy = 0; gy < 5; ++gy) {
                for (int gx = 0; gx < 3; ++gx) {
                    if (glyph->rows[gy][gx] == '1') {
                        text += format("<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"%s\"/>", x + gx,
                                       y + gy, colour);
                    }
                }
            }
            text += "\n";
        }
        if (cursorLine) {
            rect(svg, static_cast<double>(line.size()) * kPitchX + 1, y - 1, 3, 7, "#c6ffd8");
        }
    }
    svg.tile += "<g filter=\"url(#glow)\">\n" + text + "</g>\n";
    for (int y = 0; y < kTile; y += 2) { // scanlines
        rect(svg, 0, y, kTile, 1, "#000", "opacity=\"0.18\"");
    }
}

// A server rack: two-unit servers between the rails, drive bays and status lights.
static void serverRack(Svg& svg)
{
    static constexpr int kRail = 4;
    static constexpr int kUnit = 8;
    Rng rng(0x5E4);
    svg.background = "#0b0f17";
    addGlowFilter(svg, 0.8);
    rect(svg, 0, 0, kRail, kTile, "#2a3140");
    rect(svg, kTile - kRail, 0, kRail, kTile, "#2a3140");
    for (int y = 2; y < kTile; y += 6) {
        rect(svg, 1, y, 2, 2, "#0b0f17"); // rail holes
        rect(svg, kTile - 3, y, 2, 2, "#0b0f17");
    }
    std::string lights;
    for (int y = 2; y + kUnit <= kTile - 2; y += kUnit) {
        rect(svg, kRail + 1, y, kTile - 2 * kRail - 2, kUnit - 1, "#1a2130");
        rect(svg, kRail + 1, y, kTile - 2 * kRail - 2, 1, "#323c50");
        const int bays = rng.range(3, 5);
        for (int b = 0; b < bays; ++b) {
            rect(svg, kRail + 3 + b * 7, y + 2, 6, 4, "#0e131d");
            rect(svg, kRail + 4 + b * 7, y + 3, 4, 1, "#3b475d");
        }
        for (int l = 0; l < 3; ++l) {
            const double pick = rng.uniform();
            const char* colour = pick < 0.55 ? kNeonGreen : pick < 0.85 ? kNeonCyan : "#ffb03b";
            lights += format("<rect x=\"%d\" y=\"%d\" width=\"2\" height=\"1\" fill=\"%s\"/>\n",
                             kTile - kRail - 14 + 4 * l, y + 3, colour);
        }
    }
    svg.tile += "<g filter=\"url(#glow)\">\n" + lights + "</g>\n";
}

// A panel of memory modules standing in their sockets, chips edged with light.
static void ramPanel(Svg& svg)
{
    static constexpr int kStickPitch = 16;
    static constexpr int kStickW = 10;
    static constexpr int kTop = 6;
    static constexpr int kBottom = 56;
    Rng rng(0x4A3);
    svg.background = "#070b14";
    addGlowFilter(svg, 1.0);
    std::string glow;
    for (int s = 0; s < kTile / kStickPitch; ++s) {
        const int x = s * kStickPitch + 3;
        rect(svg, x - 1, kBottom - 2, kStickW + 2, 6, "#262d3b"); // socket
        rect(svg, x - 1, kBottom + 4, kStickW + 2, 1, "#3a4356");
        rect(svg, x, kTop, kStickW, kBottom - kTop, "#0f3a3c"); // module board
        rect(svg, x, kTop, 1, kBottom - kTop, "#1b5a5b");
        for (int c = 0; c < 4; ++c) {
            const int cy = kTop + 3 + c * 11;
            rect(svg, x + 2, cy, kStickW - 4, 8, "#0a0d12");
            glow += format("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n", x + 2, cy, kStickW - 4,
                           rng.chance(0.3) ? kNeonGreen : kNeonCyan);
        }
        for (int p = 0; p < kStickW; p += 2) rect(svg, x + p, kBottom - 3, 1, 2, "#e1b84a"); // gold contacts
        glow += format("<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\" fill=\"%s\"/>\n", x + kStickW - 2, kTop + 1,
                       kNeonGreen);
    }
    rect(svg, 0, kBottom + 6, kTile, 2, "#1a2b3e");
    svg.tile += "<g filter=\"url(#glow)\">\n" + glow + "</g>\n";
}

struct Pattern {
    const char* name;
    void (*draw)(Svg&);
};
static const Pattern kPatterns[] = {
    {"brick", brick},
    {"ceiling-tiles", ceilingTiles},
    {"wood-floor", woodFloor},
    {"bookshelf", bookshelf},
    {"circuit", circuit},
    {"grid-floor", gridFloor},
    {"cable-ceiling", cableCeiling},
    {"code-wall", codeWall},
    {"server-rack", serverRack},
    {"ram-panel", ramPanel},
};

static bool writeSvg(const char* path, const Svg& svg)
{
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return false;
    std::fprintf(file,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                 "width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n<defs>\n%s<g id=\"tile\">\n%s</g>\n</defs>\n"
                 "<rect width=\"%d\" height=\"%d\" fill=\"%s\"/>\n",
                 kTile, kTile, kTile, kTile, svg.defs.c_str(), svg.tile.c_str(), kTile, kTile, svg.background.c_str());
    for (int dy = -kTile; dy <= kTile; dy += kTile) {
        for (int dx = -kTile; dx <= kTile; dx += kTile) {
            std::fprintf(file, "<use xlink:href=\"#tile\" x=\"%d\" y=\"%d\"/>\n", dx, dy);
        }
    }
    std::fprintf(file, "</svg>\n");
    return std::fclose(file) == 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: texgen <pattern> <out.svg>\n");
        return 2;
    }
    for (const Pattern& pattern : kPatterns) {
        if (std::strcmp(pattern.name, argv[1]) != 0) continue;
        Svg svg;
        pattern.draw(svg);
        if (!writeSvg(argv[2], svg)) {
            std::printf("texgen: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::printf("texgen: no pattern named %s\n", argv[1]);
    return 2;
}
