#include "Cutscene/Song.h"

#include "HelperClasses/HelperFunctions.h"
#include "HelperClasses/SoundFiles.h"

#include <iostream>
#include <utility>

Song::Song(std::string file) : mFile(std::move(file)), mMusic(nullptr)
{
}

Song::~Song()
{
    if (mMusic == nullptr) return;
    waitForSoundStarts();
    Mix_FreeMusic(mMusic);
}

bool Song::Load()
{
    if (mMusic == nullptr && !refusedSoundFile(mFile)) {
        mMusic = Mix_LoadMUS(mFile.c_str());
        if (mMusic == nullptr) std::cout << mFile << ": " << Mix_GetError() << '\n';
    }
    return mMusic != nullptr;
}

void Song::Play() const
{
    if (mMusic != nullptr) playSong(mMusic);
}

bool Song::isLoaded() const
{
    return mMusic != nullptr;
}
