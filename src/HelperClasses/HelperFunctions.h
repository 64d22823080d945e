// Free helpers shared by the game: starting sounds without blocking, the ray walk through the grid, and a few
// small utilities.
#pragma once

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Vector2.h"
#include "quickcg.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <functional>
#include <string>
#include <vector>

// Sound. Every start runs on a short-lived thread of its own, so a frame never waits for the mixer. An owner
// calls waitForSoundStarts() before freeing a chunk or song, so that no start still in flight can touch it.
void playSound(Mix_Chunk* sound);  // a null chunk plays nothing
void playSong(Mix_Music* sound);   // repeats until stopped or replaced; a null song reports the mixer's error
void _playSound(Mix_Chunk* sound);
void _playSong(Mix_Music* sound);
void waitForSoundStarts();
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
// The same without writing anything: the line about a wrong size goes to complaint (empty otherwise), for a
// caller that loads on several threads and writes the lines afterwards in its own order.
int loadSizedImageQuietly(std::vector<Uint32>& out, const std::string& filename, unsigned long width,
                          unsigned long minHeight, unsigned long maxHeight, std::string& complaint);
int loadSizedImageQuietly(std::vector<ColorRGB>& out, const std::string& filename, unsigned long width,
                          unsigned long minHeight, unsigned long maxHeight, std::string& complaint);

// Runs job(0) to job(count - 1) spread over the processor's cores and returns when all are done; the jobs
// must write nothing they share. Decoding pictures is most of the cost of loading the scenes, the dance and
// the texture tables, and each picture decodes on its own.
void runInParallel(int count, const std::function<void(int)>& job);

// Walks a ray from rayPos along rayDir cell by cell until it enters a cell with a positive wall code, and
// returns that cell with hit set to 1. side is 0 when the last step crossed a line x = constant, 1 for
// y = constant; stepDir holds the walk's step signs. A walk that would leave the grid (or that starts outside
// it) stops there with hit still 0: callers must test hit before they use the cell.
Vector2<int> Raycast(mapTile (&map)[kMapSize][kMapSize], Vector2<double> rayPos, Vector2<double> rayDir,
                     Vector2<double>& stepDir, int& hit, int& side);

// Squared distance from point to the infinite line through rayPoint1 and rayPoint2.
double SqrDistFromPointToRay(Vector2<double> rayPoint1, Vector2<int> rayPoint2, Vector2<double> point);
