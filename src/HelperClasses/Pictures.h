// Picture loading beyond QuickCG's decoder: the design's loader that reports a file it cannot read, and the
// loaders that accept a picture only at a size the game can draw, alone or a batch at a time over every core.
#pragma once

#include "Platform/quickcg.h"

#include <string>
#include <utility>
#include <vector>

// Decodes filename into out, w and h; writes "Issue loading " and the file's name on a line when it cannot.
// The design names it; the game loads its pictures with loadSizedImage and loadSizedImages instead.
void loadTexture(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename);

// Decodes a picture and accepts it only at a size the game can draw: exactly width pixels wide and minHeight to
// maxHeight rows tall. 0 on success; 1 when the file is missing or no valid PNG, after one line naming a file that
// is there; 2 when its size is wrong, after one line naming the file. out is changed only on success.
int loadSizedImage(std::vector<Uint32>& out, const std::string& filename, unsigned long width, unsigned long minHeight,
                   unsigned long maxHeight);
int loadSizedImage(std::vector<ColorRGB>& out, const std::string& filename, unsigned long width,
                   unsigned long minHeight, unsigned long maxHeight);

// One picture of a batch for loadSizedImages: where it goes, its file (empty: none) and the sizes it may have;
// after loading, what loadSizedImage would have returned (1 without a file) and the line it would have written
// (empty otherwise).
template <typename Pixel>
struct SizedImageLoad {
    SizedImageLoad(std::vector<Pixel>* out, std::string file, unsigned long width, unsigned long minHeight,
                   unsigned long maxHeight)
        : out(out), file(std::move(file)), width(width), minHeight(minHeight), maxHeight(maxHeight)
    {
    }

    std::vector<Pixel>* out;
    std::string file;
    unsigned long width, minHeight, maxHeight;
    int result = 1;
    std::string complaint;
};
// Loads a batch as loadSizedImage does, spread over the processor's cores, and writes nothing: the caller writes
// the complaints afterwards in its own order. Decoding is most of the cost of loading the scenes, the dance and
// the texture tables, and each picture decodes on its own.
void loadSizedImages(std::vector<SizedImageLoad<Uint32>>& batch);
void loadSizedImages(std::vector<SizedImageLoad<ColorRGB>>& batch);
