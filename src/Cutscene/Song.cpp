#include "Cutscene/Song.h"

#include "Platform/Sound.h"
#include "Platform/SoundFiles.h"

#include <iostream>
#include <utility>

Song::Song(std::string file) : mFile(std::move(file)), mMusic(nullptr)
{
}

Song::~Song()
{
    if (mMusic == nullptr) return;
    waitForSoundStarts();
    freeSong(mMusic);
}

bool Song::Load()
{
    if (mMusic == nullptr && !refusedSoundFile(mFile)) {
        mMusic = loadSong(mFile);
        if (mMusic == nullptr) std::cout << mFile << ": " << mixerError() << '\n';
    }
    return mMusic != nullptr;
}

void Song::Play() const
{
    if (mMusic != nullptr) playSong(mMusic);
}
