// The level from above, as the editor and the list of levels draw it: a square of the picture for each cell, rows
// of x and columns of y as the design's own map stands, its floor (or its ceiling) darker than the walls, a wall in
// its picture, a thing standing on a cell drawn over its floor, an invisible wall tinted, and the player's start an
// arrow pointing the way he faces. Squares too small for a picture take its mean colour, so that a small preview
// shows rooms rather than noise.
#pragma once

#include "Editor/LevelEdit.h"
#include "HelperClasses/Assets.h"
#include "Platform/quickcg.h"
#include "Render/WorldTexture.h"

#include <array>
#include <cstdint>
#include <vector>

// Where a plan is drawn, in the picture's own pixels.
struct PlanPlace {
    int left, top;                                // the corner of the first cell
    int cellPixels;                               // the side of a cell's square
    GridCell first;                               // the cell drawn there, at the top left
    int clipLeft, clipTop, clipRight, clipBottom; // nothing is drawn outside, nor outside the picture
};

// The sprite a thing of the enemy block shows (as the grid keeps it), or -1 for none.
int thingPicture(std::int32_t code);

// The world's pictures, for a plan drawn where no game has loaded them; a picture that cannot be loaded is left
// empty, and drawn in a plain colour, without a word: the game says so when it plays.
void loadPlanPictures(std::vector<Uint32> (&pictures)[kTextureSlots]);

class LevelPlan {
public:
    // The world's pictures as loaded (0xAARRGGBB, kTextureSize square); an empty slot is drawn in a plain colour.
    explicit LevelPlan(const std::vector<Uint32> (&pictures)[kTextureSlots]);

    void Draw(const LevelGrid& grid, LevelStart start, Facing facing, const PlanPlace& place, bool ceilings) const;
    // One square as the palette shows a brush: as a cell would look painted with it.
    void DrawBrush(const Brush& brush, Facing facing, int left, int top, int pixels) const;

private:
    void DrawCell(const mapTile& tile, int left, int top, int pixels, bool ceilings, const PlanPlace& clip) const;
    void DrawPicture(int slot, int left, int top, int pixels, bool keyed, int shade, const PlanPlace& clip) const;

    // A sprite seen from above fills its square with what it shows: the square of its texels round its opaque ones.
    struct Square {
        int left = 0, top = 0, side = kTextureSize;
    };

    TextureSet mPictures; // the table's own pixels, which must outlive the plan
    std::array<Uint32, kTextureSlots> mMeans{};
    std::array<Square, kTextureSlots> mShown{};
};

// The arrow of the start, within the square, in the picture's pixels.
void drawStartArrow(Facing facing, int left, int top, int pixels, const PlanPlace& clip);
