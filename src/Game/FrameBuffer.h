// A picture of 0xRRGGBB words, row after row, whose size is set at run time: mBuffer[y][x] is one pixel, as it
// was when the buffer was a fixed array of the design's size.
#pragma once

#include "Platform/quickcg.h"

#include <cstddef>
#include <vector>

class FrameBuffer {
public:
    FrameBuffer(int width, int height) { resize(width, height); }

    void resize(int width, int height) // every pixel 0
    {
        mWidth = width > 0 ? width : 0;
        mHeight = height > 0 ? height : 0;
        mPixels.assign(static_cast<size_t>(mWidth) * mHeight, 0);
    }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    size_t size() const { return mPixels.size(); }
    Uint32* data() { return mPixels.data(); }
    const Uint32* data() const { return mPixels.data(); }
    Uint32* operator[](int y) { return mPixels.data() + static_cast<size_t>(y) * mWidth; }
    const Uint32* operator[](int y) const { return mPixels.data() + static_cast<size_t>(y) * mWidth; }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<Uint32> mPixels;
};
