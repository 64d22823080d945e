// The HUD bar, its continued sides and the gun's frames at the size a picture's layout asks for. At the design's
// scale they are the pictures as loaded, pixel for pixel; at any other they are resized once per size from the
// sharp copies the build draws beside them at twice the design's size (the can, with textures = detailed, from
// its copy at four times), or from the design's own where a copy is missing, or for a picture smaller than the
// design's; loaded the first time a picture needs them.
#pragma once

#include "Render/HudLayout.h"
#include "HelperClasses/Assets.h"
#include "Platform/quickcg.h"

#include <string>
#include <vector>

// A picture of 0xAARRGGBB words as drawn; pixels is null where there is none to draw.
struct ArtView {
    const Uint32* pixels = nullptr;
    int width = 0, height = 0;
};

// The HUD's pictures as the Game loads them.
struct LoadedHudArt {
    const std::vector<Uint32>& bar;
    const std::vector<Uint32>& barWithoutKeys;
    const std::vector<Uint32> (&guns)[kGunTextureSlots];
};

class HudArt {
public:
    explicit HudArt(const LoadedHudArt& loaded);
    // The art for the layout's scale, resized when the scale is not the design's; the sides are loaded once a
    // layout is wider than the bar.
    void Fit(const HudLayout& layout);
    void Forget(); // the Game loaded its pictures again: what was resized from them is made afresh
    // With textures = detailed the can is resized from its copy drawn at kDetailFactor times the design's size.
    void UseDetail(bool detailed);
    ArtView bar(bool withoutKeys) const;
    ArtView side() const; // one tile of the right side, mirrored for the left
    ArtView gun(int frame) const;

private:
    struct Piece {
        std::vector<Uint32> pixels; // resized; empty at the design's scale, where the loaded one is shown
        ArtView view;
    };
    // The piece width x height from its design's picture of designWidth x designHeight, or from its sharp copy
    // when that is given (factor times as large) and the piece is to be larger than the design's.
    void FitPiece(Piece& piece, const std::vector<Uint32>& design, int designWidth, int designHeight, int width,
                  int height, const std::vector<Uint32>& sharp, int factor = kSharpFactor) const;
    // The sharp copy of file (factor kSharpFactor) or its detailed one (kDetailFactor), of a design's picture width
    // x height; empty, after one line the first time, when it cannot be read. Loaded for one fitting only: they
    // are large, and a view's size seldom changes.
    std::vector<Uint32> LoadSharp(const char* file, int width, int height, int factor = kSharpFactor);

    LoadedHudArt mLoaded;
    double mScale = 1.0; // what the pieces are fitted to
    int mBarHeight = kHudHeight;
    bool mFitted = false;
    bool mSidesFitted = false;
    bool mDetailed = false;
    Piece mBar, mBarWithoutKeys, mSide, mGuns[kGunTextureSlots];
    std::vector<Uint32> mSideTile; // the design's, loaded the first time a view is wider than the bar
    bool mSideTileTried = false;
    std::vector<std::string> mMissing; // sharp copies said to be missing
};
