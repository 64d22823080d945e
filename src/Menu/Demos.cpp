#include "Menu/Demos.h"

#include "Game/Demo.h"
#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "Menu/Campaign.h"
#include "Platform/Sound.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "World/Level.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

static constexpr int kMatchedStatus = 0;
static constexpr int kDifferedStatus = 1;
static constexpr int kUnplayableStatus = 2;

static DemoWriter& recording()
{
    static DemoWriter writer;
    return writer;
}

bool StartRecording(const std::string& path, const std::string& gameVersion, std::ostream& out)
{
    std::string problem;
    if (recording().Open(path, gameVersion, problem)) return true;
    out << path << ": " << problem << '\n';
    return false;
}

void AttachRecording(Game& game)
{
    if (recording().isOpen()) game.setDemoRecorder(&recording());
}

namespace {

struct ReplayedLevel {
    const DemoLevel* level;
    std::string map; // as Play names it
    Songs song;
};

// Finds every level's file and checks it is the one recorded, before anything is played. "" or what is wrong.
std::string findLevels(const Demo& demo, const std::string& levelFile, std::vector<ReplayedLevel>& levels)
{
    for (const DemoLevel& level : demo.levels) {
        ReplayedLevel replayed{&level, "", kCampaign[0].song};
        for (const CampaignLevel& campaign : kCampaign) {
            if (level.start.level != campaign.map) continue;
            replayed.map = campaign.map;
            replayed.song = campaign.song;
        }
        if (!levelFile.empty() && demoLevelName(levelFile) == level.start.level) replayed.map = levelFile;
        if (replayed.map.empty())
            return "level " + level.start.level + " is none of the campaign's: name its file with --level";
        if (levelFileHash(levelFilePath(replayed.map)) != level.start.levelHash)
            return "level " + level.start.level + ": " + levelFilePath(replayed.map) +
                   " is not the level file it was recorded on";
        levels.push_back(replayed);
    }
    return "";
}

} // namespace

int PlayDemo(const std::string& path, const std::string& levelFile, bool timed)
{
    Demo demo;
    std::string problem = readDemoFile(path, demo);
    std::vector<ReplayedLevel> levels;
    if (problem.empty()) problem = findLevels(demo, levelFile, levels);
    if (!problem.empty()) {
        std::cout << path << ": " << problem << '\n';
        return kUnplayableStatus;
    }

    const std::unique_ptr<Game> game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    game->setPauseScreen(nullptr);
    game->RunGame();
    bool matched = true;
    long ticks = 0;
    unsigned long pictures = 0;
    const auto began = std::chrono::steady_clock::now();
    for (const ReplayedLevel& replayed : levels) {
        game->setDemoPlayback(replayed.level, timed);
        game->Play(replayed.map, replayed.song);
        haltEffects();
        ticks += game->levelEnd().tick;
        pictures += game->picturesDrawn();
        if (game->playbackStopped()) {
            std::cout << "Demo stopped at tick " << game->levelEnd().tick << " of " << replayed.level->start.level
                      << '\n';
            return kDifferedStatus;
        }
        if (game->levelEnd() == replayed.level->end) continue;
        matched = false;
        std::cout << "Demo differs: recorded " << demoEndLine(replayed.level->start.level, replayed.level->end);
        if (game->firstDifferingCheck() >= 0)
            std::cout << "; the state first differed by tick " << game->firstDifferingCheck();
        std::cout << '\n';
        break; // the next level would start from what was recorded, not from where this one went
    }
    game->setDemoPlayback(nullptr, false);
    if (timed) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        char line[160];
        std::snprintf(line, sizeof(line), "Timedemo: %ld ticks, %lu pictures in %.3f s, %.1f fps", ticks, pictures,
                      seconds, seconds > 0.0 ? pictures / seconds : 0.0);
        std::cout << line << '\n';
    }
    return matched ? kMatchedStatus : kDifferedStatus;
}
