#include "Render/Renderer.h"

#include "HelperClasses/Languages.h"
#include "HelperClasses/Pictures.h"
#include "Objects/Projectile.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <iostream>

Renderer::Renderer(int width, int height)
    : mScreenWidth(width), mScreenHeight(height), mBuffer(width, height),
      mZBuffer(static_cast<size_t>(mBuffer.width()), 0.0), mProjection(viewProjection(mView, width, height)),
      mLayout(designLayout(mBuffer.width(), mBuffer.height())), mPool(renderThreadCount(mView))
{
    ResizeWork();
}

void Renderer::ResizeWork()
{
    mViewWork.resize(mBuffer.width(), mBuffer.height(), mPool.threads());
}

void Renderer::SetPictureSize(int width, int height)
{
    setPictureSize(width, height);
    if (width == mScreenWidth && height == mScreenHeight && mLayout == hudLayout(width, height)) return;
    mScreenWidth = width;
    mScreenHeight = height;
    mBuffer.resize(width, height);
    mZBuffer.assign(static_cast<size_t>(mBuffer.width()), 0.0);
    mProjection = viewProjection(mView, mBuffer.width(), mBuffer.height());
    mLayout = hudLayout(mBuffer.width(), mBuffer.height());
    ResizeWork();
}

void Renderer::FitPicture()
{
    int outputWidth = 0, outputHeight = 0, maxWidth = 0, maxHeight = 0;
    outputSize(outputWidth, outputHeight);
    largestPicture(maxWidth, maxHeight);
    const ViewSize size = viewPictureSize(mView, outputWidth, outputHeight, maxWidth, maxHeight);
    SetPictureSize(size.width, size.height);
}

void Renderer::BorrowPicture()
{
    Uint32* const picture = picturePixels();
    if (picture != nullptr && w == mBuffer.width() && h == mBuffer.height()) mBuffer.drawInto(picture, w, h);
    else if (mBuffer.lent()) mBuffer.resize(mBuffer.width(), mBuffer.height()); // the screen's is another size now
}

void Renderer::UseSettings(const Settings& settings)
{
    mView = settings.view;
    mHudArt.UseDetail(drawsDetailed());
    mProjection = viewProjection(mView, mBuffer.width(), mBuffer.height());
    mPool.Resize(renderThreadCount(mView));
    ResizeWork();
    mShowFps = settings.showFps;
    mLargeCaptions = settings.largeCaptions;
    mCrosshair = settings.crosshair;
    mCrosshairColor = settings.crosshairColor;
    mDetailedMap = settings.detailedMap;
    mTimer = settings.timer;
    mBrightness = GammaTable(settings.brightness / 10.0);
    mKeyHints = keyHints(settings.keys);
    // The bar's words are in its picture: a language chosen since it was loaded brings the bar of that language.
    if (mHudLanguage && *mHudLanguage != languageChanges()) LoadHudBar();
}

void Renderer::DrawPlay(const World& world, const PlayPicture& picture)
{
    FitPicture(); // the window may have changed its size, or the screen its mode
    Render(world, picture.camera, picture.blend);
    DrawDamageEdges(picture.edges);
    DrawCrosshair();
    PrintHUD(world);
    if (world.mMini) DrawMap(world);
    if (mShowFps) DrawFrameRate();
    if (mTimer != TimerMode::Off) DrawTimer(world.mTick + (mTimer == TimerMode::Campaign ? picture.ticksBefore : 0));
    DrawCaptions(picture.captions);
}

// A picture of the wrong size is refused, so that drawing never reads outside a slot. The pictures decode side by
// side, and the lines about wrong sizes follow in table order. A slot whose picture did not load, or that has
// none, is left as prepared: width x maxHeight pixels of 0 (fully transparent black); a loaded one is not
// prepared first for nothing. The results of loadSizedImage, combined with a bitwise or.
static int loadTablePictures(std::vector<SizedImageLoad<Uint32>>& pictures)
{
    loadSizedImages(pictures);
    int status = 0;
    for (const SizedImageLoad<Uint32>& picture : pictures) {
        std::cout << picture.complaint;
        if (picture.result != 0) picture.out->assign(picture.width * picture.maxHeight, 0);
        if (!picture.file.empty()) status |= picture.result;
    }
    return status;
}

void Renderer::LoadHudBar()
{
    std::vector<SizedImageLoad<Uint32>> pictures;
    pictures.push_back({&mUI, kHudFile, kHudWidth, kHudHeight, kHudPreparedHeight});
    pictures.push_back({&mUIWithoutKeys, kHudWithoutKeysFile, kHudWidth, kHudHeight, kHudPreparedHeight});
    loadTablePictures(pictures);
    mHudArt.Forget();
    mHudLanguage = languageChanges();
}

void Renderer::LoadTextures()
{
    std::vector<SizedImageLoad<Uint32>> pictures;
    for (int i = 0; i < kTextureSlots; ++i) {
        pictures.push_back({&mTextures[i], kTextureFiles[i] != nullptr ? kTextureFiles[i] : "", kTextureSize,
                            kTextureSize, kTextureSize});
    }
    for (int i = 0; i < kGunTextureSlots; ++i)
        pictures.push_back({&mGuns[i], kGunTextureFiles[i], kGunWidth, kGunHeight, kGunHeight});
    pictures.push_back({&mUI, kHudFile, kHudWidth, kHudHeight, kHudPreparedHeight});
    pictures.push_back({&mUIWithoutKeys, kHudWithoutKeysFile, kHudWidth, kHudHeight, kHudPreparedHeight});
    const int status = loadTablePictures(pictures);
    mHudArt.Forget();
    mDetailed.Forget();
    mHudLanguage = languageChanges();

    std::cout << (status == 0 ? "Textures Loaded" : "Textures Not Loaded") << '\n';
}

void Renderer::CopyPictures(const Renderer& from)
{
    for (int i = 0; i < kTextureSlots; ++i) mTextures[i] = from.mTextures[i];
    for (int i = 0; i < kGunTextureSlots; ++i) mGuns[i] = from.mGuns[i];
    mHudArt.Forget();
    mDetailed.Forget();
}

bool Renderer::drawsDetailed() const
{
    return mView.textures == TextureDetail::Detailed && mView.nativeResolution;
}

const TextureSet& Renderer::FrameTextures()
{
    if (drawsDetailed()) {
        if (!mDetailed.loaded()) mDetailed.Load(mTextures);
        mFrameTextures = mDetailed.set();
    } else {
        mFrameTextures = designTextures(mTextures);
    }
    return mFrameTextures;
}

Camera Renderer::drawingCamera(const Camera& camera) const
{
    Camera drawing = camera;
    drawing.plane = mProjection.planeScale * camera.plane;
    return drawing;
}

// One thread draws this many pixels of a frame before another is worth waking: below it the waking costs more
// processor time than it saves (an 800 x 600 frame is drawn by one).
static constexpr int kPixelsPerThread = 600000;

int Renderer::DrawingHelpers() const
{
    if (mView.renderThreads != 0) return mPool.threads() - 1; // as many as the player asked for
    const long pixels = static_cast<long>(mBuffer.width()) * mBuffer.height();
    return std::clamp(static_cast<int>(pixels / kPixelsPerThread), 1, mPool.threads()) - 1;
}

static Vector2<double> between(const Vector2<double>& from, const Vector2<double>& to, double blend)
{
    return from + blend * (to - from);
}

Vector2<double> drawnPosition(const Object& object, double blend)
{
    const Projectile* const shot = dynamic_cast<const Projectile*>(&object);
    if (blend >= 1.0 || shot == nullptr || shot->getSteps() < 2) return object.getPosition();
    return between(shot->getPreviousPosition(), shot->getPosition(), blend);
}

int Renderer::rowsAboveHud(int height) const
{
    return mHudArt.bar(false).pixels != nullptr ? std::min(height, mLayout.y(kHudTop)) : height;
}

int Renderer::getWidth() const
{
    return mScreenWidth;
}

int Renderer::getHeight() const
{
    return mScreenHeight;
}

void Renderer::setWidth(int width)
{
    mScreenWidth = width;
}

void Renderer::setHeight(int height)
{
    mScreenHeight = height;
}

const HudLayout& Renderer::layout() const
{
    return mLayout;
}

const HudArt& Renderer::hudArt() const
{
    return mHudArt;
}

FrameBuffer& Renderer::buffer()
{
    return mBuffer;
}

const FrameBuffer& Renderer::buffer() const
{
    return mBuffer;
}

std::vector<double>& Renderer::zBuffer()
{
    return mZBuffer;
}

const std::vector<double>& Renderer::zBuffer() const
{
    return mZBuffer;
}

std::vector<Uint32> (&Renderer::textures())[kTextureSlots]
{
    return mTextures;
}

std::vector<Uint32> (&Renderer::guns())[kGunTextureSlots]
{
    return mGuns;
}

std::vector<Uint32>& Renderer::hudBar()
{
    return mUI;
}

std::vector<Uint32>& Renderer::hudBarWithoutKeys()
{
    return mUIWithoutKeys;
}

DetailedTextures& Renderer::detailedTextures()
{
    return mDetailed;
}

void Renderer::UseVectorBuild(VectorBuild build)
{
    if (runsOn(build)) mVectorBuild = build;
}

VectorBuild Renderer::vectorBuild() const
{
    return mVectorBuild;
}
