#include "Menu/SingleLevel.h"

#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "Settings/Settings.h"
#include "Platform/Sound.h"
#include "Menu/Campaign.h"
#include "Menu/Demos.h"
#include "Menu/Pause.h"

#include <memory>

static constexpr int kWonStatus = 0;
static constexpr int kLostStatus = 1;

int PlaySingleLevel(const std::string& path, double startX, double startY)
{
    const std::unique_ptr<Game> game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    game->setPauseScreen(ShowPauseScreen);
    AttachRecording(*game);
    game->RunGame();
    game->setPlayerPos(startX, startY);
    game->Play(path, kCampaign[0].song);
    haltEffects();
    return game->mQuit ? kLostStatus : kWonStatus;
}
