#include "Menu/SingleLevel.h"

#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "Settings/Settings.h"
#include "Platform/Sound.h"
#include "Menu/Demos.h"
#include "Menu/Pause.h"
#include "Menu/Tally.h"

#include <memory>

static constexpr int kWonStatus = 0;
static constexpr int kLostStatus = 1;

int PlaySingleLevel(const std::string& map, Songs song, double startX, double startY)
{
    const std::unique_ptr<Game> game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    game->setPauseScreen(ShowPauseScreen);
    AttachRecording(*game);
    game->RunGame();
    game->setPlayerPos(startX, startY);
    game->Play(map, song);
    haltEffects();
    if (game->mQuit) return kLostStatus;
    TallyLevel(*game, map, TallyRun::Played);
    return kWonStatus;
}
