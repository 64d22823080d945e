/*
 * Keeps one block of texels per slot, a picture followed by its halved levels, and lends those
 * blocks to the drawing code. Load reads the files as one batch and passes each result through
 * Take, which alone fills a slot. The set handed out points into the slots rather than copying
 * them, so it holds only until the next Load or Take.
 */
#include "Render/DetailedTextures.h"

#include "HelperClasses/Pictures.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>

static constexpr int kDetailedTexels = kDetailedTextureSize * kDetailedTextureSize;
static_assert(kDetailedTextureSize >> (kMaxTextureLevels - 1) >= 2, "every level is at least 2 texels square");

// Where each level starts, from level 0's first texel; the last entry is the whole slot's size.
static constexpr std::array<int, kMaxTextureLevels + 1> levelOffsets()
{
    std::array<int, kMaxTextureLevels + 1> offsets{};
    for (int level = 0; level < kMaxTextureLevels; ++level) {
        const int side = kDetailedTextureSize >> level;
        // Offsets count texels, not bytes: a side of 256 would put level 1 at 65536 and level 2 at
        // 65536 + 128 * 128 = 81920.
        offsets[level + 1] = offsets[level] + side * side;
    }
    return offsets;
}
static constexpr std::array<int, kMaxTextureLevels + 1> kLevelOffsets = levelOffsets();

void DetailedTextures::Take(int slot, const std::vector<Uint32>& picture)
{
    if (slot < 0 || slot >= kTextureSlots) return;
    mLoaded = true; // the pictures given stand until the design's are loaded again
    std::vector<Uint32>& levels = mSlots[slot];
    levels.clear();
    // A slot left empty here goes out of set() as a null pointer.
    if (picture.size() != static_cast<size_t>(kDetailedTexels)) return;
    levels.assign(static_cast<size_t>(kLevelOffsets[kMaxTextureLevels]), 0);
    std::copy(picture.begin(), picture.end(), levels.begin());
    // Each level is the one above it halved, every texel the mean of four (a keyed sprite's stays keyed).
    std::vector<Uint32> above = picture, halved;
    for (int level = 1; level < kMaxTextureLevels; ++level) {
        const int side = kDetailedTextureSize >> level;
        // A failed halving empties the whole slot, since set() promises the full number of levels
        // for every slot that has texels.
        if (!resizeImage(above, 2 * side, 2 * side, halved, side, side)) {
            levels.clear();
            return;
        }
        std::copy(halved.begin(), halved.end(), levels.begin() + kLevelOffsets[level]);
        above.swap(halved);
    }
}

void DetailedTextures::Load(const std::vector<Uint32> (&design)[kTextureSlots])
{
    // Sized before the batch is built, because the batch keeps pointers to these elements and
    // growing the vector would move them.
    std::vector<std::vector<Uint32>> pictures(kTextureSlots);
    std::vector<SizedImageLoad<Uint32>> batch;
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        const bool drawn =
            kTextureFiles[slot] != nullptr && design[slot].size() >= static_cast<size_t>(kTextureSize) * kTextureSize;
        // A slot with nothing to draw still gets an entry, with an empty file name, so that the
        // batch's index stays the slot's number below.
        batch.push_back({&pictures[slot], drawn ? detailedFile(kTextureFiles[slot]) : "", kDetailedTextureSize,
                         kDetailedTextureSize, kDetailedTextureSize});
    }
    loadSizedImages(batch);
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        const SizedImageLoad<Uint32>& load = batch[static_cast<size_t>(slot)];
        if (load.file.empty()) {
            Take(slot, {});
            continue;
        }
        std::cout << load.complaint;
        if (load.result != 0) {
            std::cout << load.file << ": cannot be read; the design's picture is enlarged instead" << '\n';
            resizeImage(design[slot], kTextureSize, kTextureSize, pictures[slot], kDetailedTextureSize,
                        kDetailedTextureSize);
        }
        Take(slot, pictures[slot]);
    }
    mLoaded = true;
}

void DetailedTextures::Forget()
{
    // Only the flag falls; the texels stay, and set() still gives them out until they are
    // replaced.
    mLoaded = false;
}

bool DetailedTextures::loaded() const
{
    return mLoaded;
}

TextureSet DetailedTextures::set() const
{
    TextureSet set;
    for (int slot = 0; slot < kTextureSlots; ++slot)
        set.slots[slot] = mSlots[slot].empty() ? nullptr : mSlots[slot].data();
    set.shift = kDetailedTextureShift;
    set.levels = kMaxTextureLevels;
    for (int level = 0; level < kMaxTextureLevels; ++level) set.offset[level] = kLevelOffsets[level];
    return set;
}
