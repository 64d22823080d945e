#include "Render/HudArt.h"

#include "HelperClasses/Pictures.h"

#include <algorithm>
#include <cmath>
#include <iostream>

static bool hasPixels(const std::vector<Uint32>& image, int width, int height)
{
    return width > 0 && height > 0 && image.size() >= static_cast<size_t>(width) * height;
}

static ArtView viewOf(const std::vector<Uint32>& image, int width, int height)
{
    return hasPixels(image, width, height) ? ArtView{image.data(), width, height} : ArtView{};
}

HudArt::HudArt(const LoadedHudArt& loaded) : mLoaded(loaded)
{
}

// Between Dorv's portrait and the ammunition box the bar without keys is bare panel (ui/hud.svg): the sharp bar
// without keys is the sharp bar with that stretch of the design's bar without keys enlarged over the keys' names,
// which looks the same as a sharp drawing of it and saves the package a picture. Empty when either is missing.
static constexpr int kKeysLeft = 456;
static constexpr int kKeysRight = 634;

// The firing frames are the can at rest with the mist behind it (ui/spray-can.svg): their sharp copies are the sharp
// can over the design's mist enlarged, which keeps the can sharp and saves the package three pictures; a mist of
// speckles loses nothing worth them. Empty when either is missing.
static std::vector<Uint32> sharpFiringFrame(const std::vector<Uint32>& sharpAtRest, const std::vector<Uint32>& frame,
                                            int factor)
{
    const int width = factor * kGunWidth, height = factor * kGunHeight;
    std::vector<Uint32> out;
    if (!hasPixels(sharpAtRest, width, height) || !resizeImage(frame, kGunWidth, kGunHeight, out, width, height))
        return {};
    for (size_t i = 0; i < out.size(); ++i)
        if ((sharpAtRest[i] & 0xFF000000u) != 0) out[i] = sharpAtRest[i];
    return out;
}

static std::vector<Uint32> sharpBarWithoutKeys(const std::vector<Uint32>& sharpBar,
                                               const std::vector<Uint32>& barWithoutKeys)
{
    const int width = kSharpFactor * kHudWidth, height = kSharpFactor * kHudHeight;
    const int stretch = kKeysRight - kKeysLeft;
    if (!hasPixels(sharpBar, width, height) || !hasPixels(barWithoutKeys, kHudWidth, kHudHeight)) return {};
    std::vector<Uint32> bare(static_cast<size_t>(stretch) * kHudHeight), enlarged;
    for (int y = 0; y < kHudHeight; ++y)
        std::copy_n(&barWithoutKeys[static_cast<size_t>(y) * kHudWidth + kKeysLeft], stretch,
                    &bare[static_cast<size_t>(y) * stretch]);
    if (!resizeImage(bare, stretch, kHudHeight, enlarged, kSharpFactor * stretch, height)) return {};
    std::vector<Uint32> out(sharpBar.begin(), sharpBar.begin() + static_cast<ptrdiff_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(&enlarged[static_cast<size_t>(y) * kSharpFactor * stretch], kSharpFactor * stretch,
                    &out[static_cast<size_t>(y) * width + kSharpFactor * kKeysLeft]);
    return out;
}

void HudArt::Forget()
{
    mFitted = false;
    mSidesFitted = false;
}

void HudArt::UseDetail(bool detailed)
{
    if (detailed != mDetailed) Forget();
    mDetailed = detailed;
}

std::vector<Uint32> HudArt::LoadSharp(const char* file, int width, int height, int factor)
{
    std::vector<Uint32> pixels;
    const std::string name = factor == kDetailFactor ? detailedFile(file) : sharpFile(file);
    const int result = loadSizedImage(pixels, name, factor * width, factor * height, factor * height);
    if (result == 1 && std::find(mMissing.begin(), mMissing.end(), name) == mMissing.end()) {
        std::cout << name << ": cannot be read; the smaller picture is enlarged instead" << '\n';
        mMissing.push_back(name);
    }
    return result == 0 ? pixels : std::vector<Uint32>();
}

// At the design's scale the loaded picture itself; else resized, from the sharp copy when the picture is to be
// larger than the design's and the copy is there, from the design's own otherwise.
void HudArt::FitPiece(Piece& piece, const std::vector<Uint32>& design, int designWidth, int designHeight, int width,
                      int height, const std::vector<Uint32>& sharp, int sharpFactor) const
{
    piece.pixels.clear();
    piece.view = {};
    if (mScale == 1.0) return; // shown straight from what was loaded
    const bool fromSharp = mScale > 1.0 && hasPixels(sharp, sharpFactor * designWidth, sharpFactor * designHeight);
    const std::vector<Uint32>& source = fromSharp ? sharp : design;
    const int factor = fromSharp ? sharpFactor : 1;
    if (!hasPixels(source, factor * designWidth, factor * designHeight)) return;
    if (resizeImage(source, factor * designWidth, factor * designHeight, piece.pixels, width, height))
        piece.view = {piece.pixels.data(), width, height};
}

void HudArt::Fit(const HudLayout& layout)
{
    const bool rescale = !mFitted || layout.scale != mScale || layout.barHeight != mBarHeight;
    const bool sides = layout.length(kHudWidth) < layout.width;
    if (!rescale && (mSidesFitted || !sides)) return;
    const bool enlarged = layout.scale > 1.0;
    if (rescale) {
        mScale = layout.scale;
        mBarHeight = layout.barHeight;
        mFitted = true;
        mSidesFitted = false;
        const int barWidth = layout.length(kHudWidth);
        const std::vector<Uint32> sharpBar =
            enlarged ? LoadSharp(kHudFile, kHudWidth, kHudHeight) : std::vector<Uint32>();
        FitPiece(mBar, mLoaded.bar, kHudWidth, kHudHeight, barWidth, mBarHeight, sharpBar);
        FitPiece(mBarWithoutKeys, mLoaded.barWithoutKeys, kHudWidth, kHudHeight, barWidth, mBarHeight,
                 enlarged ? sharpBarWithoutKeys(sharpBar, mLoaded.barWithoutKeys) : std::vector<Uint32>());
        const int canFactor = mDetailed ? kDetailFactor : kSharpFactor;
        const std::vector<Uint32> sharpCan =
            enlarged ? LoadSharp(kGunTextureFiles[Raid], kGunWidth, kGunHeight, canFactor) : std::vector<Uint32>();
        for (int i = 0; i < kGunTextureSlots; ++i) {
            const std::vector<Uint32> firing =
                enlarged && i != Raid ? sharpFiringFrame(sharpCan, mLoaded.guns[i], canFactor) : std::vector<Uint32>();
            FitPiece(mGuns[i], mLoaded.guns[i], kGunWidth, kGunHeight, layout.length(kGunWidth),
                     layout.length(kGunHeight), i == Raid ? sharpCan : firing, canFactor);
        }
    }
    if (!sides) return;
    mSidesFitted = true;
    if (!mSideTileTried) {
        mSideTileTried = true;
        if (loadSizedImage(mSideTile, kHudSideFile, kHudSideWidth, kHudHeight, kHudHeight) == 1)
            std::cout << kHudSideFile << ": cannot be read; the bar's sides stay black" << '\n';
    }
    FitPiece(mSide, mSideTile, kHudSideWidth, kHudHeight, layout.length(kHudSideWidth), mBarHeight,
             enlarged ? LoadSharp(kHudSideFile, kHudSideWidth, kHudHeight) : std::vector<Uint32>());
}

ArtView HudArt::bar(bool withoutKeys) const
{
    if (mScale == 1.0) return viewOf(withoutKeys ? mLoaded.barWithoutKeys : mLoaded.bar, kHudWidth, kHudHeight);
    return withoutKeys ? mBarWithoutKeys.view : mBar.view;
}

ArtView HudArt::side() const
{
    if (!mSidesFitted) return {};
    return mScale == 1.0 ? viewOf(mSideTile, kHudSideWidth, kHudHeight) : mSide.view;
}

ArtView HudArt::gun(int frame) const
{
    if (frame < 0 || frame >= kGunTextureSlots) return {};
    return mScale == 1.0 ? viewOf(mLoaded.guns[frame], kGunWidth, kGunHeight) : mGuns[frame].view;
}
