// The view from a cell of the level being edited, as the player would see it standing in its middle: the walls, the
// floor and the ceiling and the things the level places, with nothing of the HUD in the way, drawn by a renderer of
// its own at the pixels of its place on the screen, and drawn again only when the level, the cell, the way it looks
// or its size changed.
#pragma once

#include "Editor/LevelEdit.h"
#include "Render/Renderer.h"
#include "World/World.h"

#include <cstdint>
#include <memory>

class FirstPersonView {
public:
    // pictures: a renderer with the world's pictures loaded; setUp: a world whose player is set up for play.
    FirstPersonView(const Renderer& pictures, const World& setUp);

    // Into the picture at (left, top), width x height of its pixels.
    void Draw(const LevelEdit& level, GridCell at, Facing facing, int left, int top, int width, int height);

private:
    const Renderer& mPictures;
    World mWorld;
    std::unique_ptr<Renderer> mRenderer;
    std::uint64_t mRevision = ~std::uint64_t(0);
    GridCell mAt{-1, -1};
    Facing mFacing = Facing::North;
    bool mDrawn = false;
};
