/*
 * Keeps a private world and renderer in step with the level being edited, then copies the rendered
 * frame into the picture. Draw looks in turn at the size, the level's revision, and the cell and
 * facing. The first two clear mDrawn, so the last step renders again; the copying is repeated on
 * each call that has a picture.
 */
#include "Editor/FirstPersonView.h"

#include "Platform/quickcg.h"

#include <algorithm>
#include <cstring>

FirstPersonView::FirstPersonView(const Renderer& pictures, const World& setUp) : mPictures(pictures), mWorld(setUp)
{
}

void FirstPersonView::Draw(const LevelEdit& level, GridCell at, Facing facing, int left, int top, int width,
                           int height)
{
    if (width <= 0 || height <= 0) return;
    if (!mRenderer || mRenderer->getWidth() != width || mRenderer->getHeight() != height) {
        // One thread: the view is small, and the editor's pass must not wait for a pool to wake.
        mRenderer = std::make_unique<Renderer>(width, height);
        Settings oneThread;
        oneThread.view.renderThreads = 1;
        mRenderer->UseSettings(oneThread);
        mRenderer->CopyPictures(mPictures);
        mDrawn = false;
    }
    // mRevision starts at the largest value while a level counts up from 0, so the first call
    // copies the grid.
    if (level.revision() != mRevision) {
        std::memcpy(mWorld.mMap, level.grid(), sizeof mWorld.mMap);
        mWorld.PlaceObjects("");
        mRevision = level.revision();
        mDrawn = false;
    }
    if (!mDrawn || !(at == mAt) || facing != mFacing) {
        mAt = at;
        mFacing = facing;
        mWorld.mPlayer.setPosition(at.x + 0.5, at.y + 0.5);
        mWorld.FacePlayer(facing);
        const Player& player = mWorld.mPlayer;
        mRenderer->Render(mWorld, {player.getPosition(), player.getDirection(), player.getCameraPlane()}, 1.0);
        mDrawn = true;
    }
    const FrameBuffer& view = mRenderer->buffer();
    Uint32* const picture = picturePixels();
    if (picture == nullptr) return;
    // Offsets are taken from the unclipped corner: with left at -10, x starts at 0 and reads
    // row[10], so the view is cut off, not shifted.
    const int x0 = std::max(left, 0), x1 = std::min(left + width, w);
    for (int y = std::max(top, 0); y < std::min(top + height, h); ++y) {
        const Uint32* const row = view.data() + static_cast<size_t>(y - top) * static_cast<size_t>(view.width());
        for (int x = x0; x < x1; ++x) picture[y * w + x] = row[x - left] & 0xFFFFFF;
    }
}
