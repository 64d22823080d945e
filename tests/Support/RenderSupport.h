// Synthetic pictures, cameras and screen reads for the rendering tests. Every texel of a coded texture tells
// which slot and which texel it is, so a pixel on screen shows exactly what was sampled.
#pragma once

#include "Game/Game.h"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

// Red 4 slot + 2, green 4 tx + 2, blue 4 ty + 2; alpha 0 on a scattered fifth of the texels, 0xFF elsewhere.
// Halving every channel (the darkened sides and the floor) makes each channel odd, so that shows too.
Uint32 codedTexel(int slot, int tx, int ty);

struct Sample {
    int slot, tx, ty;
    bool halved;
};
Sample decodeTexel(Uint32 color); // what a coded texel on screen was sampled from

// Every world slot coded, except UI (48) and slot 53, which stay empty as before loading; gun frames and the
// HUD bar patterned, each with transparent parts.
void loadCodedTextures(Game& game);
void fillTexture(Game& game, int slot, Uint32 color); // one colour over the whole slot
// The same slots' detailed pictures, each texel telling its slot (red 4 slot + 2) and where it is (green, blue),
// with the same scattered transparent texels, their levels made from them.
void loadCodedDetailedTextures(Game& game);

// The player at (x, y) looking along (dirX, dirY) (normalised), with the camera plane 0.66 long to its right.
void placeCamera(Game& game, double x, double y, double dirX, double dirY);

void drawFrame(Game& game);        // the play loop's drawing steps of one frame
std::vector<Uint32> readScreen();  // the whole 800 x 600 screen as 0xRRGGBB, row by row
std::vector<Uint32> readPicture(); // the picture at whatever size it has (w x h), the same way
// Whether rows top to before bottom of the screen show exactly the text as drawText writes it at (x, y) in that
// colour, and nothing else in it: whatever letters the kit draws. Leaves the screen cleared.
bool onlyTextInRows(const std::string& text, int x, int y, int scale, Uint32 color, int top, int bottom);
