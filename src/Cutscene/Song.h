// A song that one screen or one run of scenes loads, plays and frees itself (the level songs belong to the game's
// table instead).
#pragma once

#include "Platform/Sound.h"

#include <string>

class Song {
public:
    explicit Song(std::string file);
    ~Song(); // waits for a start still in flight, then frees the song, which stops it if it plays
    Song(const Song&) = delete;
    Song& operator=(const Song&) = delete;

    bool Load();       // unless loaded already; a failure is reported in one line naming the file
    void Play() const; // starts it, repeating until stopped; a song that is not loaded stays silent

private:
    std::string mFile;
    Mix_Music* mMusic;
};
