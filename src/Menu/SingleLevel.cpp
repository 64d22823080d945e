/*
 * Checks that a level file can be opened, and plays one level on a Game of its own, turning the
 * way it ended into an exit status.
 */
#include "Menu/SingleLevel.h"

#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "Settings/Settings.h"
#include "Platform/Sound.h"
#include "Menu/Campaign.h"
#include "Menu/Demos.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

static constexpr int kWonStatus = 0;
static constexpr int kLostStatus = 1;

std::string levelFileProblem(const std::string& path)
{
    std::error_code error;
    // On POSIX systems opening a folder for reading can succeed, so the stream test below would
    // not be enough.
    if (std::filesystem::is_directory(path, error)) return path + ": cannot read the level file: it is a folder";
    std::ifstream file(path, std::ios::binary);
    if (!file) return path + ": cannot read the level file: " + std::strerror(errno);
    return "";
}

int PlaySingleLevel(const std::string& path, double startX, double startY)
{
    const std::unique_ptr<Game> game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    AttachRecording(*game);
    game->RunGame();
    // Set after RunGame, so that nothing done there can replace the given start.
    game->setPlayerPos(startX, startY);
    game->Play(path, kCampaign[0].song);
    haltEffects();
    return game->mQuit ? kLostStatus : kWonStatus;
}
