#include "Render/TextureRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The texture row of screen row y as the rule states it, in two truncating divisions, for a texture size texels
// tall; a row above the slice's top (only the first row of a slice on a screen of odd height) shows row 0.
static int64_t plainTexY(int y, int height, int lineHeight, int size)
{
    const int64_t d = (2 * int64_t(y) - height + lineHeight) * 128;
    return std::max<int64_t>(d * size / lineHeight / 256, 0);
}

// Stepping row by row, and jumping a run of rows at a time, give the plain rule's texture row on every row of
// every slice from 1 to 1500 rows tall (and a few taller than any screen), on screens of even and odd height,
// from the slice's first row as the view and the sprites clip it, for the design's textures and for every level
// of the detailed ones.
TEST(TextureRowsTest, SteppingAgreesWithThePlainRuleOnEveryRow)
{
    std::vector<int> heights;
    for (int lineHeight = 1; lineHeight <= 1500; ++lineHeight) heights.push_back(lineHeight);
    for (const int tall : {4095, 65537, 1 << 24}) heights.push_back(tall);
    for (const int shift : {kTextureShift, 8, 7, 2, 1}) {
        const int size = 1 << shift;
        for (const int screen : {600, 599, 7, 2160}) {
            for (const int lineHeight : heights) {
                const int first = std::max(-lineHeight / 2 + screen / 2, 0);
                const int end = std::min(lineHeight / 2 + screen / 2, screen - 1);
                TextureRows rows(first, screen, lineHeight, shift);
                for (int y = first; y < end; ++y, rows.next())
                    ASSERT_EQ(rows.texY(), plainTexY(y, screen, lineHeight, size))
                        << size << " " << screen << " " << lineHeight << " " << y;
                if (lineHeight <= size) continue;
                int y = first;
                for (TextureRowRuns runs(first, screen, lineHeight, shift); y < end; runs.next()) {
                    ASSERT_GT(runs.end(), y)
                        << size << " " << screen << " " << lineHeight << ": every run holds a row";
                    for (; y < std::min<int64_t>(runs.end(), end); ++y)
                        ASSERT_EQ(runs.texY(), plainTexY(y, screen, lineHeight, size))
                            << size << " " << screen << " " << lineHeight << " " << y;
                }
            }
        }
    }
}
