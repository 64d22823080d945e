// How play's view takes the screen: its shape, its field of view, the resolution it is drawn at and the threads
// that draw it. With every choice at its first value the picture is the design's: 800 x 600, the camera plane as
// the player holds it, one ray per column of it.
#pragma once

enum class ViewAspect { Original, Screen }; // the design's 4:3, or the shape of the window or the screen
// The world's pictures at the design's 64 texels square, or drawn at four times that (at the native resolution).
enum class TextureDetail { Design, Detailed };
static constexpr int kMinFieldOfView = 60; // degrees across a 4:3 view
static constexpr int kMaxFieldOfView = 110;
static constexpr int kMaxRenderThreads = 16;

struct ViewSettings {
    ViewAspect aspect = ViewAspect::Original;
    int fieldOfView = 0;           // kMinFieldOfView to kMaxFieldOfView, or 0 for the design's camera plane
    bool nativeResolution = false; // drawn at the pixels it is shown on, instead of at 800 x 600 and scaled
    int renderThreads = 0;         // 1 to kMaxRenderThreads, or 0 for one per core (at most 8)
    TextureDetail textures = TextureDetail::Design; // detailed ones only where the picture is native

    bool operator==(const ViewSettings&) const = default;
};

struct ViewSize {
    int width, height;
    bool operator==(const ViewSize&) const = default;
};

// The size of play's picture in an output of that many pixels, the largest picture the renderer can show being
// maxWidth x maxHeight. The screen's shape counts from 5:4 to 32:9; beyond those, bars.
ViewSize viewPictureSize(const ViewSettings& view, int outputWidth, int outputHeight, int maxWidth, int maxHeight);

// How the world is drawn into a picture of a given size: the camera plane of the rules scaled by planeScale, and
// focal, the picture's rows per unit of height at distance 1 (a wall one unit away stands focal rows tall). The
// design's view gives 1 and the picture's height.
struct ViewProjection {
    double planeScale;
    double focal;
};
ViewProjection viewProjection(const ViewSettings& view, int width, int height);

int renderThreadCount(const ViewSettings& view); // the threads asked for, or the machine's cores up to 8
