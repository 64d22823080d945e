/*
 * Guards the detailed map in two ways: its colours must be distinguishable, and its marks must
 * land on the right pixels. A map colour is turned into linear light, passed through a colour
 * vision matrix, clamped and converted to CIELAB, and two such results are compared with
 * CIEDE2000. That formula is itself checked against known pairs, since the palette test means
 * nothing if it is wrong. The last test builds a small level, draws the map and reads single
 * pixels back from the screen.
 */
#include "Render/DetailedMap.h"

#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Objects/SprayBottle.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

// Simulations of colour vision at full severity, on linear RGB (Machado, Oliveira and Fernandes 2009).
struct Simulation {
    const char* name;
    Matrix matrix;
};
// Each matrix row sums to 1 within rounding, so greys stay grey in every simulation. The identity
// matrix sends unaltered colours through the same check.
const Simulation kSimulations[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
    {"typical vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
};
// In CIEDE2000 units; a pair exactly this far apart still passes.
constexpr double kMinimumDifference = 20.0;
constexpr double kPi = 3.14159265358979323846;

// Undoes the sRGB curve for a channel from 0 to 255. Channels up to 10 (10 / 255 = 0.0392) take
// the straight part, 11 and above the power.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB under D65 from linear sRGB.
Triple lab(const Triple& rgb)
{
    // The divisors for x and z are the sums of their rows, so white gives 1 on all three axes and
    // comes out as L = 100, a = b = 0.
    const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
    const auto f = [](double t) {
        const double d = 6.0 / 29.0;
        // The two branches meet at t = d * d * d, where both give 6/29; the straight one avoids
        // the cube root's endless steepness at black.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double degrees(double radians)
{
    return radians * 180.0 / kPi;
}

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), with unit weights.
double ciede2000(const Triple& one, const Triple& two)
{
    const double c1 = std::hypot(one[1], one[2]), c2 = std::hypot(two[1], two[2]);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis by up to half for colours near grey and hardly at all for vivid ones; b
    // is left as it is.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one[1], a2 = (1 + g) * two[1];
    const double cp1 = std::hypot(a1, one[2]), cp2 = std::hypot(a2, two[2]);
    const auto hue = [](double b, double a) {
        // A grey has no hue, and 0 here lets the sum in hMean below reduce to the other colour's
        // hue.
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(one[2], a1), h2 = hue(two[2], a2);
    double dh = 0;
    // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20. With a
    // grey on either side the hue difference stays 0.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dL = two[0] - one[0], dC = cp2 - cp1;
    // Keeps the sign of dh, which the product of dC and dH in the last term depends on.
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double lMean = (one[0] + two[0]) / 2, cpMean = (cp1 + cp2) / 2;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        // Averages across the 0/360 seam: 350 and 20 give (370 - 360) / 2 = 5, where a plain mean
        // would give 185, on the opposite side.
        if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
        else hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    // Peaks at hue 275, so the rotation term rt matters only among blues.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

Triple seenAs(const MapColor& color, const Matrix& matrix)
{
    const Triple rgb = {linear(color.r), linear(color.g), linear(color.b)};
    Triple out{};
    // The matrices can leave the displayable range: full green under protanopia gives a red of
    // 1.052583, full blue one of -0.204868.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(matrix[i][0] * rgb[0] + matrix[i][1] * rgb[1] + matrix[i][2] * rgb[2], 0.0, 1.0);
    return lab(out);
}

} // namespace

// The published pairs of the formula's authors: a wrong term shows in one of them.
TEST(DetailedMap, TheColourDifferenceIsCiede2000)
{
    struct Pair {
        Triple one, two;
        double difference;
    };
    // The third pair crosses the hue seam: hues 0 and 270 give dh = -90 and hMean = (270 + 360) /
    // 2 = 315.
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, -1.3802, -84.2814}, {50.0, 0.0, -82.7485}, 1.0000},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    };
    for (const Pair& p : pairs) EXPECT_NEAR(ciede2000(p.one, p.two), p.difference, 1e-4);
}

// Bugs, markers, bottles, the player, the walls and the backing stay told apart by a player with any of the three
// kinds of colour blindness.
TEST(DetailedMap, EveryTwoColoursStayApartUnderEachColourVisionSimulation)
{
    for (const Simulation& simulation : kSimulations) {
        for (int one = 0; one < kMapMarkCount; ++one) {
            // Starting past the first mark takes each pair once and never compares a colour with
            // itself, which would be 0 apart.
            for (int two = one + 1; two < kMapMarkCount; ++two) {
                const double difference =
                    ciede2000(seenAs(kMapColors[one], simulation.matrix), seenAs(kMapColors[two], simulation.matrix));
                EXPECT_GE(difference, kMinimumDifference)
                    << simulation.name << ": marks " << one << " and " << two << " are " << difference << " apart";
            }
        }
    }
}

// Each thing of the level is marked where it stands, the world x axis running down as on the design's map.
TEST(DetailedMap, ShowsTheBugsPickupsAndThePlayerWithHisFacingOnItsBacking)
{
    const std::unique_ptr<Game> game = std::make_unique<Game>(800, 600);
    game->InitPlayer();
    TestGrid().ring(1).build(game->world().mMap);
    std::vector<Mix_Chunk*> noSounds;
    game->world().mObjects.insertAtFront(new Enemy(eWasp, 5.5, 20.5, noSounds));
    ++game->world().mNumEnemies;
    game->world().mObjects.insertAtEnd(new Pickup(12.5, 3.5, BlackMarker, 5, 0));
    game->world().mObjects.insertAtEnd(new SprayBottle(20.5, 8.5, RaidBottle, 20));
    placeCamera(*game, 10.5, 10.5, 0.0, 1.0); // facing larger y: to the right on the map
    Settings settings;
    settings.detailedMap = true;
    game->UseSettings(settings);
    cls(RGB_Black);
    game->DrawMap();

    const auto at = [](double worldX, double worldY) {
        // A cell is 8 pixels wide after a margin of 4, and world y gives the column: the bug at
        // (5.5, 20.5) is read at column 168, row 48.
        return readPixel(4 + static_cast<int>(worldY * 8), 4 + static_cast<int>(worldX * 8));
    };
    const auto colorOf = [](MapMark mark) {
        const MapColor& c = kMapColors[static_cast<int>(mark)];
        return ColorRGB(c.r, c.g, c.b);
    };
    EXPECT_EQ(at(0.5, 0.5), colorOf(MapMark::Wall));
    EXPECT_EQ(at(15.5, 15.5), colorOf(MapMark::Backing));
    EXPECT_EQ(at(5.5, 20.5), colorOf(MapMark::Bug));
    EXPECT_EQ(at(12.5, 3.5), colorOf(MapMark::Marker));
    EXPECT_EQ(at(20.5, 8.5), colorOf(MapMark::Bottle));
    EXPECT_EQ(at(10.5, 10.5), colorOf(MapMark::Player));
    // One cell ahead is painted and one cell behind is not, so a mark reaching equally both ways,
    // or facing backwards, fails.
    EXPECT_EQ(at(10.5, 11.5), colorOf(MapMark::Player)) << "his facing";
    EXPECT_EQ(at(10.5, 9.5), colorOf(MapMark::Backing)) << "behind him";
}
