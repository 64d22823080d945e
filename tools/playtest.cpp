// Plays the campaign's levels headless with a scripted player, on the game's own loop and a virtual clock (so
// a level takes seconds, not minutes), and prints for each level how it ended, how long it took in game time and
// what the player had left. Run it from the game's folder (build/game), where the levels and pictures are.
//
//   playtest [--careless] [--difficulty easy|normal|hard] [--trace] [--record FOLDER] [LEVEL...]
//
// --record writes a demo of each level played into FOLDER/<level>.demo (the game's shipped demos are made so).
//
// Without levels it plays the campaign's levels as the campaign does: one player, ammunition carried over, the
// next start position set between levels, and a lost level ending the run. Named levels are played the same way.
// The last line sums the run up. Exit status 0 when every level was won without the can ever running dry while
// bugs were alive and no bottle lay in the level, 1 otherwise, 2 for a wrong command line.
#include "PlayBot.h"

#include "Settings/Difficulty.h"
#include "Game/Demo.h"
#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/HelperFunctions.h"
#include "Menu/Campaign.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

static constexpr int kFramesPerSecond = 60;
static constexpr int kGiveUpFrames = 15 * 60 * kFramesPerSecond; // a level not won in 15 minutes is lost
static constexpr unsigned long kClockStart = 1000;
static constexpr int kExitUsage = 2;

static void stopNow(int)
{
    std::_Exit(1);
}

static std::string gameTime(int frames)
{
    const int seconds = frames / kFramesPerSecond;
    char text[16];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool careful = true;
    bool trace = false;
    Difficulty difficulty = Difficulty::Normal;
    std::string demoFolder;
    std::vector<const CampaignLevel*> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--careless" || arg == "--trace") {
            careful = careful && arg != "--careless";
            trace = trace || arg == "--trace";
            continue;
        }
        if (arg == "--record") {
            if (i + 1 >= argc) {
                std::cout << "playtest: --record needs a folder\n";
                return kExitUsage;
            }
            demoFolder = argv[++i];
            continue;
        }
        if (arg == "--difficulty") {
            if (i + 1 >= argc || !parseDifficulty(argv[i + 1], difficulty)) {
                std::cout << "playtest: --difficulty needs easy, normal or hard\n";
                return kExitUsage;
            }
            ++i;
            continue;
        }
        const CampaignLevel* const found = campaignLevel(arg);
        if (found == nullptr) {
            std::cout << "playtest: " << arg << " is no level of the campaign (";
            for (const CampaignLevel& level : kCampaign)
                std::cout << level.map << (&level == &kCampaign[std::size(kCampaign) - 1] ? ")\n" : ", ");
            return kExitUsage;
        }
        levels.push_back(found);
    }
    if (levels.empty())
        for (const CampaignLevel& level : kCampaign) levels.push_back(&level);

    // The same play every run: the levels' chance comes from a fixed seed unless one is given.
    setenv("QUORVANE_RANDOM_SEED", "1", 0);
    screen(kPictureWidth, kPictureHeight, false, "QUORVANE 3D playtest");
    // The game ends with status 0 on Ctrl-C, as if the run had passed: stop at once, and fail, instead.
    std::signal(SIGINT, stopNow);
    std::signal(SIGTERM, stopNow);
    if (!openAudio()) BAD();
    testUseVirtualClock(kClockStart);

    auto game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->setDifficulty(difficulty);
    game->RunGame();
    PlayBot bot(*game, careful, trace);
    bool lost = false;
    bool stranded = false;
    int lowestHealth = std::numeric_limits<int>::max();
    int damageTaken = 0;
    for (const CampaignLevel* level : levels) {
        game->setPlayerPos(level->startX, level->startY);
        bot.StartLevel();
        testReleaseAllKeys();
        testOnRedraw([&] {
            bot.Step();
            if (bot.stats().frames >= kGiveUpFrames) testHoldKey('1', true);
        });
        DemoWriter demo;
        if (!demoFolder.empty()) {
            std::error_code error;
            std::filesystem::create_directories(demoFolder, error);
            std::string problem;
            const std::string path = demoFolder + "/" + level->map + ".demo";
            if (!demo.Open(path, "playtest", problem)) {
                std::cout << "playtest: " << problem << '\n';
                return kExitUsage;
            }
            game->setDemoRecorder(&demo);
        }
        game->Play(level->map, level->song);
        game->setDemoRecorder(nullptr);
        testOnRedraw({});
        testReleaseAllKeys();

        const PlayStats& stats = bot.stats();
        const bool won = !game->mQuit;
        std::cout << level->map << ": "
                  << (won                              ? "won"
                      : game->world().mPlayer.isDead() ? "lost"
                                                       : "given up")
                  << " after " << gameTime(stats.frames) << " (" << stats.frames << " frames), health "
                  << game->world().mPlayer.getHealth() << " (lowest " << stats.lowestHealth << "), ammunition "
                  << game->world().mPlayer.getAmmo() << ", " << stats.sprays << " sprays, "
                  << (won ? std::string("every marker") : std::to_string(stats.markers) + " markers")
                  << (stats.stranded ? ", stranded: the can ran dry with bugs alive and no bottle left" : "") << '\n';
        stranded = stranded || stats.stranded;
        lowestHealth = std::min(lowestHealth, stats.lowestHealth);
        damageTaken += stats.damageTaken;
        if (!won) {
            lost = true;
            break;
        }
    }
    std::cout << "campaign on " << difficultyName(difficulty) << ": " << (lost ? "not won" : "won")
              << ", lowest health " << lowestHealth << ", damage taken " << damageTaken
              << (stranded ? ", stranded" : "") << '\n';
    game.reset();
    closeAudio();
    return lost || stranded ? 1 : 0;
}
