// Free helpers shared by the game: starting sounds without blocking, the ray walk through the grid, and a few
// small utilities.
#pragma once

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Vector2.h"
#include "quickcg.h"

#include <SDL_stdinc.h>
#include <SDL_mixer.h>

#include <string>
#include <utility>
#include <vector>

// Sound. Every start runs on a short-lived thread of its own, so a frame never waits for the mixer. An owner
// calls waitForSoundStarts() before freeing a chunk or song, so that no start still in flight can touch it.
void playSound(Mix_Chunk* sound);  // a null chunk plays nothing
void playSong(Mix_Music* sound);   // repeats until stopped or replaced; a null song reports the mixer's error
void _playSound(Mix_Chunk* sound);
void _playSong(Mix_Music* sound);
void waitForSoundStarts();
bool openAudio();                  // the game's mixer: 44100 Hz, signed 16-bit stereo, 32 channels; false on failure
void closeAudio();                 // waits for starts in flight, then closes the mixer
// The chunk at index of a sound table, or null (silence) when the table is shorter, as it is before loading.
Mix_Chunk* loadedSound(const std::vector<Mix_Chunk*>& sounds, int index);

int sgn(double val);
void loadTexture(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename);
void BAD();

// Decodes a picture and accepts it only at a size the game can draw: exactly width pixels wide and minHeight to
// maxHeight rows tall. 0 on success; 1 when the file is missing or no valid PNG; 2 when its size is wrong, after
// one line naming the file. out is changed only on success.
int loadSizedImage(std::vector<Uint32>& out, const std::string& filename, unsigned long width,
                   unsigned long minHeight, unsigned long maxHeight);
int loadSizedImage(std::vector<ColorRGB>& out, const std::string& filename, unsigned long width,
                   unsigned long minHeight, unsigned long maxHeight);

// One picture of a batch for loadSizedImages: where it goes, its file (empty: none) and the sizes it may have;
// after loading, what loadSizedImage would have returned (1 without a file) and the line it would have written
// (empty otherwise).
template <typename Pixel>
struct SizedImageLoad {
    SizedImageLoad(std::vector<Pixel>* out, std::string file, unsigned long width, unsigned long minHeight,
                   unsigned long maxHeight)
        : out(out), file(std::move(file)), width(width), minHeight(minHeight), maxHeight(maxHeight)
    {
    }

    std::vector<Pixel>* out;
    std::string file;
    unsigned long width, minHeight, maxHeight;
    int result = 1;
    std::string complaint;
};
// Loads a batch as loadSizedImage does, spread over the processor's cores, and writes nothing: the caller writes
// the complaints afterwards in its own order. Decoding is most of the cost of loading the scenes, the dance and
// the texture tables, and each picture decodes on its own.
void loadSizedImages(std::vector<SizedImageLoad<Uint32>>& batch);
void loadSizedImages(std::vector<SizedImageLoad<ColorRGB>>& batch);

// Walks a ray from rayPos along rayDir cell by cell until it enters a cell with a positive wall code, and
// returns that cell with hit set to 1. side is 0 when the last step crossed a line x = constant, 1 for
// y = constant; stepDir holds the walk's step signs. A walk that would leave the grid (or that starts outside
// it) stops there with hit still 0: callers must test hit before they use the cell.
Vector2<int> Raycast(mapTile (&map)[kMapSize][kMapSize], Vector2<double> rayPos, Vector2<double> rayDir,
                     Vector2<double>& stepDir, int& hit, int& side);

// Squared distance from point to the infinite line through rayPoint1 and rayPoint2.
double SqrDistFromPointToRay(Vector2<double> rayPoint1, Vector2<int> rayPoint2, Vector2<double> point);
