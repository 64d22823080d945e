/*
 * Ties a song's lifetime to its owner's scope.
 */
#include "Cutscene/Song.h"

#include "Platform/Sound.h"

#include <iostream>
#include <utility>

Song::Song(std::string file) : mFile(std::move(file)), mMusic(nullptr)
{
}

Song::~Song()
{
    if (mMusic == nullptr) return;
    // A start still under way may be using the song, so it must finish before the song is freed.
    waitForSoundStarts();
    freeSong(mMusic);
}

bool Song::Load()
{
    if (mMusic == nullptr) {
        std::string failure;
        mMusic = loadSong(mFile, failure);
        if (!failure.empty()) std::cout << mFile << ": " << failure << '\n';
    }
    return mMusic != nullptr;
}

void Song::Play() const
{
    if (mMusic != nullptr) playSong(mMusic);
}
