// The picture of a world: the view from a camera with its sprites, the gun, the HUD, the crosshair, the map, the
// captions' band and the frame counter, drawn into the screen's picture. It owns what drawing takes (the pictures
// of the world and the HUD, the frame and depth buffers, the drawing threads, the HUD's layout) and reads the world
// it is handed without changing it. Its members are spread over Renderer.cpp (sizes, settings, pictures),
// DrawFunctions.cpp (the view, with ViewColumn.cpp), DrawSprites.cpp, DrawOverlays.cpp and CaptionBand.cpp.
#pragma once

#include "HelperClasses/Assets.h"
#include "HelperClasses/ViewShape.h"
#include "HelperClasses/WorkerPool.h"
#include "Platform/quickcg.h"
#include "Render/DetailedTextures.h"
#include "Render/FrameBuffer.h"
#include "Render/Gamma.h"
#include "Render/HudArt.h"
#include "Render/HudLayout.h"
#include "Render/KeyHints.h"
#include "Render/VectorClones.h"
#include "Render/ViewWork.h"
#include "Settings/Settings.h"
#include "World/World.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// Where the picture is taken from: the eye, its direction and the camera plane (the view's half width).
struct Camera {
    Vector2<double> pos{0.0, 0.0}, dir{0.0, 0.0}, plane{0.0, 0.0};
};

// The edges of the view that show red where a hit came from.
enum class ViewEdge { Top, Left, Right, Bottom };
using ViewEdges = std::array<double, 4>; // how strongly each edge shows, 0 to 1, by ViewEdge

// Besides the world, what one picture of play shows.
struct PlayPicture {
    Camera camera;       // where it is taken from, the plane as the rules hold it
    double blend = 1.0;  // how far the world has come from the tick before: shots in flight are shown between
    int ticksBefore = 0; // the run's time before this level, for the timer of the whole campaign
    std::vector<std::string> captions; // the captions' lines, oldest first
    ViewEdges edges{};
};

// Where the picture shows an object, blend of the way from the tick before: bugs, markers and bottles stand still,
// and a shot is blended once it has taken two steps, so that it never shows behind the bug that fired it.
Vector2<double> drawnPosition(const Object& object, double blend);

class Renderer {
public:
    Renderer(int width, int height); // the design's layout at that size
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void LoadTextures(); // the world's pictures, the gun's and the HUD bar's
    // The view's shape and threads, the crosshair, the frame counter, the timer, the map, the captions' size and the
    // keys the HUD writes, as the settings ask.
    void UseSettings(const Settings& settings);
    // The picture at another size: the world drawn that large, the HUD laid out for it, the view projected for its
    // shape; the screen's picture made that size too.
    void SetPictureSize(int width, int height);
    // In play, each picture: the size the view settings ask of the window or the screen as it is now.
    void FitPicture();
    // One whole picture of play onto the screen, shown by the next redraw().
    void DrawPlay(const World& world, const PlayPicture& picture);

    // The picture's parts, in the order DrawPlay draws them.
    // The view, its sprites, and the gun and the HUD bar over them, each band of columns drawing all of them.
    void Render(const World& world, const Camera& camera, double blend);
    void DrawSprites(const World& world, const Camera& camera,
                     double blend); // the sprites alone, as Render draws them
    static void combSort(std::vector<int>& order, std::vector<double>& dist, int amount);
    void DrawUI(const World& world);              // the gun and the HUD bar
    void DrawDamageEdges(const ViewEdges& edges); // into the frame buffer, before it is shown
    void DrawCrosshair();                         // then the frame buffer onto the screen
    void PrintHUD(const World& world);
    void DrawMap(const World& world);
    void DrawFrameRate();      // counts this picture; shows pictures a second, top right
    void DrawTimer(int ticks); // a running time, top centre
    void DrawCaptions(const std::vector<std::string>& lines);

    // The world's pictures and the gun's as another renderer loaded them, for one that draws the same world at
    // another size (a save's picture) and loads nothing itself. Without the HUD bar's, the view fills the picture.
    void CopyPictures(const Renderer& from);

    Camera drawingCamera(const Camera& camera) const; // the plane as wide as the view is drawn
    int rowsAboveHud(int height) const; // the rows 0 .. n - 1 of a picture height rows tall that the HUD bar leaves
    int getWidth() const;
    int getHeight() const;
    void setWidth(int width);
    void setHeight(int height);
    const HudLayout& layout() const;
    const HudArt& hudArt() const; // the bar, its sides and the gun at the layout's scale
    FrameBuffer& buffer();        // the picture being drawn, 0xRRGGBB
    const FrameBuffer& buffer() const;
    std::vector<double>& zBuffer(); // per column, the distance of the wall drawn there
    const std::vector<double>& zBuffer() const;
    // The pictures as loaded, 0xAARRGGBB: the world's indexed by Textures, the gun's by GunTextures, the HUD bar.
    std::vector<Uint32> (&textures())[kTextureSlots];
    std::vector<Uint32> (&guns())[kGunTextureSlots];
    std::vector<Uint32>& hudBar();
    std::vector<Uint32>& hudBarWithoutKeys(); // for rebound keys
    DetailedTextures& detailedTextures();     // loaded the first time a frame draws them
    // The build of the hot loops to draw with (Render/VectorClones.h): the widest the processor runs, unless a
    // test asks for another it runs.
    void UseVectorBuild(VectorBuild build);
    VectorBuild vectorBuild() const;

private:
    bool writesKeyHints() const; // the keys are rebound and the bar without the default ones is loaded
    bool drawsDetailed() const;  // the settings ask for the detailed pictures, and the picture is native
    // The frame is drawn straight into the screen's picture when that has the frame's size, and into the
    // renderer's own memory (copied to the screen by DrawCrosshair) when it has not.
    void BorrowPicture();
    void ResizeWork(); // the drawing's working memory for the picture's size and the threads
    void LoadHudBar(); // the bar's two pictures, in the player's language
    // The frame's sprites placed, farthest first, for the bands to draw; false when none shows.
    bool PlaceSprites(const World& world, const Camera& camera, double blend);
    void DrawSpritesInBand(int band, int worker); // the placed sprites over that band of columns
    // The gun and the HUD bar over the picture's columns from to before to.
    void DrawUIInColumns(const World& world, int from, int to);
    int DrawingHelpers() const; // the pool's threads a frame of this size is worth waking
    // The world's pictures this frame draws: the detailed ones where the settings ask for them and the picture is
    // native, loaded the first time; the design's otherwise.
    const TextureSet& FrameTextures();

    int mScreenWidth;
    int mScreenHeight;
    std::vector<Uint32> mTextures[kTextureSlots];
    std::vector<Uint32> mGuns[kGunTextureSlots];
    std::vector<Uint32> mUI;
    std::vector<Uint32> mUIWithoutKeys;
    DetailedTextures mDetailed;
    TextureSet mFrameTextures;
    std::optional<unsigned long> mHudLanguage; // languageChanges() when the bar was loaded; unset before
    FrameBuffer mBuffer;
    std::vector<double> mZBuffer;
    ViewWork mViewWork; // the frame's drawing's working memory, of the buffer's size
    ViewSettings mView;
    ViewProjection mProjection{1.0, 0.0};
    HudLayout mLayout;
    HudArt mHudArt{LoadedHudArt{mUI, mUIWithoutKeys, mGuns}};
    WorkerPool mPool; // the threads that draw the world's bands of columns
    bool mShowFps = false;
    unsigned long mFpsSince = 0; // when the pictures being counted began, in ms
    int mFpsFrames = 0;
    int mFpsShown = 0;
    std::vector<KeyHint> mKeyHints; // the keys the HUD writes itself; none while the bar's own are right
    bool mLargeCaptions = false;
    CrosshairLook mCrosshair = CrosshairLook::Design;
    CrosshairColor mCrosshairColor = CrosshairColor::Red;
    bool mDetailedMap = false;
    VectorBuild mVectorBuild = widestVectorBuild();
    TimerMode mTimer = TimerMode::Off;
    GammaTable mBrightness; // on the level's picture only: the gun, the HUD and the text are drawn after it
};
