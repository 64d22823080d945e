// The world's pictures for textures = detailed at the screen's own resolution: each picture of the world's table as
// the build draws it at kDetailFactor times the design's size (kDetailedTextureSize square), and below it its
// smaller levels, each half the one before, made from it once, so that a far wall, floor or sprite shows a level
// with no more texels than pixels and does not shimmer. The rules never see them: they are the picture's alone.
#pragma once

#include "HelperClasses/Assets.h"
#include "Platform/quickcg.h"
#include "Render/WorldTexture.h"

#include <vector>

class DetailedTextures {
public:
    // Every slot's detailed picture from its file; a slot whose file cannot be read shows its design's picture
    // enlarged, after one line, and a slot without a design's picture stays blank as the design's does.
    void Load(const std::vector<Uint32> (&design)[kTextureSlots]);
    void Forget(); // the design's pictures were loaded again: the detailed ones are loaded afresh when next needed
    bool loaded() const;
    // One slot's picture, kDetailedTextureSize square, with its levels made from it; any other size blanks the slot.
    // What is taken counts as loaded.
    void Take(int slot, const std::vector<Uint32>& picture);
    TextureSet set() const; // the loaded pictures as a frame draws them

private:
    std::vector<Uint32> mSlots[kTextureSlots]; // each slot's level 0, then every smaller level after it
    bool mLoaded = false;
};
