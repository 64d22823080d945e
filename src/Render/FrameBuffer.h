// A picture of 0xRRGGBB words, row after row, whose size is set at run time: mBuffer[y][x] is one pixel, as it
// was when the buffer was a fixed array of the design's size. Its pixels are its own, or, lent, the screen's.
#pragma once

#include "Platform/quickcg.h"

#include <cstddef>
#include <vector>

class FrameBuffer {
public:
    FrameBuffer(int width, int height) { resize(width, height); }

    void resize(int width, int height) // its own pixels again, every one 0
    {
        mWidth = width > 0 ? width : 0;
        mHeight = height > 0 ? height : 0;
        mOwn.assign(static_cast<size_t>(mWidth) * mHeight, 0);
        mpPixels = mOwn.data();
    }
    // Lent width x height pixels to draw into, as they are, until the next resize or drawInto; its own are let go.
    void drawInto(Uint32* pixels, int width, int height)
    {
        if (pixels == mpPixels && width == mWidth && height == mHeight) return;
        mWidth = width;
        mHeight = height;
        mpPixels = pixels;
        std::vector<Uint32>().swap(mOwn);
    }
    bool lent() const { return mOwn.empty() && mpPixels != nullptr; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    size_t size() const { return static_cast<size_t>(mWidth) * mHeight; }
    Uint32* data() { return mpPixels; }
    const Uint32* data() const { return mpPixels; }
    Uint32* operator[](int y) { return mpPixels + static_cast<size_t>(y) * mWidth; }
    const Uint32* operator[](int y) const { return mpPixels + static_cast<size_t>(y) * mWidth; }

private:
    int mWidth = 0;
    int mHeight = 0;
    Uint32* mpPixels = nullptr;
    std::vector<Uint32> mOwn;
};
