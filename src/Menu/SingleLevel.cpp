/*
 * Sets up a fresh Game with the player's settings, the pause screen and a recording, places the
 * player, plays the one level and turns its end into an exit status. Problems found in the level
 * file are printed but do not stop the play.
 */
#include "Menu/SingleLevel.h"

#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "Settings/Settings.h"
#include "Platform/Sound.h"
#include "Menu/Demos.h"
#include "Menu/Pause.h"
#include "Menu/Tally.h"

#include <iostream>
#include <memory>
#include <vector>

static constexpr int kWonStatus = 0;
static constexpr int kLostStatus = 1;

int PlaySingleLevel(const std::string& map, Songs song, std::optional<LevelStart> start)
{
    const std::unique_ptr<Game> game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    game->setPauseScreen(ShowPauseScreen);
    AttachRecording(*game);
    game->RunGame();
    std::vector<std::string> problems;
    const LevelInfo info = levelFileInfo(levelFilePath(map), &problems);
    for (const std::string& problem : problems) std::cout << levelFilePath(map) << ": " << problem << '\n';
    const LevelStart at = start.value_or(info.start.value_or(kDesignStart));
    game->setPlayerPos(at.x, at.y);
    // The file's facing holds even when the caller gave the start.
    if (info.facing) game->world().FacePlayer(*info.facing);
    game->Play(map, song);
    haltEffects();
    // mQuit alone decides the status: TallyLevel's empty result for a level not won is not looked
    // at.
    if (game->mQuit) return kLostStatus;
    TallyLevel(*game, map, TallyRun::Played);
    return kWonStatus;
}
