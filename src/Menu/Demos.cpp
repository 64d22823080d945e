#include "Menu/Demos.h"

#include "Game/Demo.h"
#include "Game/Game.h"
#include "HelperClasses/Words.h"
#include "HelperClasses/PictureSize.h"
#include "Menu/Campaign.h"
#include "Menu/Tally.h"
#include "Platform/Sound.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "World/Level.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

static constexpr int kMatchedStatus = 0;
static constexpr int kDifferedStatus = 1;
static constexpr int kUnplayableStatus = 2;

static DemoWriter& recording()
{
    // Built on first use and kept until the program ends, so the pointer given to a game stays
    // good.
    static DemoWriter writer;
    return writer;
}

bool StartRecording(const std::string& path, const std::string& gameVersion, std::ostream& out)
{
    std::string problem;
    if (recording().Open(path, gameVersion, problem)) return true;
    out << "Demo not saved: " << problem << '\n';
    return false;
}

void AttachRecording(Game& game)
{
    if (recording().isOpen()) game.setDemoRecorder(&recording());
}

namespace {

struct ReplayedLevel {
    // Points into the Demo given to findLevels, which must outlive this list and keep its levels
    // unchanged.
    const DemoLevel* level;
    std::string map; // as Play names it
    Songs song;
};

// A file a level may be played from: a level of the campaign, or the one --level names.
struct LevelFile {
    std::string map; // as Play names it
    Songs song;
    std::string name; // as a demo names it
    std::string path;
    std::uint64_t hash = 0;
    std::string failure; // why it cannot be hashed
};

std::vector<LevelFile> levelFiles(const std::string& levelFile)
{
    std::vector<LevelFile> files;
    if (!levelFile.empty())
        files.push_back({levelFile, kCampaign[0].song, demoLevelName(levelFile), levelFilePath(levelFile), 0, {}});
    for (const CampaignLevel& campaign : kCampaign)
        files.push_back({campaign.map, campaign.song, campaign.map, levelFilePath(campaign.map), 0, {}});
    for (LevelFile& file : files) hashLevelFile(file.path, file.hash, file.failure);
    return files;
}

// Finds every level's file and checks it is the one recorded, before anything is played: the file of its name
// (--level's before the campaign's), or else one with the same bytes, so that a level recorded from a copy of a
// campaign level plays as the campaign's. "" or what is wrong.
std::string findLevels(const Demo& demo, const std::string& levelFile, std::vector<ReplayedLevel>& levels)
{
    const std::vector<LevelFile> files = levelFiles(levelFile);
    for (const DemoLevel& level : demo.levels) {
        const std::uint64_t recorded = level.start.levelHash;
        const LevelFile* found = nullptr;
        for (const LevelFile& file : files)
            if (found == nullptr && file.name == level.start.level) found = &file;
        if (found == nullptr || !found->failure.empty() || found->hash != recorded) {
            for (const LevelFile& file : files) {
                if (!file.failure.empty() || file.hash != recorded) continue;
                found = &file;
                break;
            }
        }
        const std::string name = escapedWord(level.start.level);
        if (found == nullptr) return "level " + name + " is none of the campaign's: name its file with --level";
        if (!found->failure.empty()) return "level " + name + ": " + found->failure;
        if (found->hash != recorded)
            return "level " + name + ": " + found->path + " is not the level file it was recorded on";
        levels.push_back({&level, found->map, found->song});
    }
    return "";
}

// A level begun from a save plays on from the world it holds, as the save's load did; the reader has read it
// through once already.
SaveGame savedWorld(const DemoLevel& level, const std::vector<Mix_Chunk*>& sounds)
{
    SaveGame save;
    save.start = level.start;
    save.world.setSounds(sounds);
    std::istringstream text(level.world);
    save.world.Read(text);
    save.ticksPlayed = save.world.mTick;
    return save;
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
        const DemoLevel& level = *replayed.level;
        const std::string name = escapedWord(level.start.level);
        game->setDemoPlayback(&level, timed);
        if (!level.world.empty()) game->setResume(savedWorld(level, game->sounds()), "");
        game->Play(replayed.map, replayed.song);
        haltEffects();
        const DemoLevelEnd& end = game->demoLevelEnd();
        ticks += end.tick;
        pictures += game->picturesDrawn();
        if (game->playbackStopped()) {
            std::cout << "Demo stopped at tick " << end.tick << " of " << name << '\n';
            return kDifferedStatus;
        }
        TallyLevel(*game, replayed.map, timed ? TallyRun::Timed : TallyRun::PlayedBack);
        // A level played as recorded has every check alike and ends as recorded; one whose recording stops (the
        // game was closed or killed in it) has no end to compare, and lasts all its ticks.
        const bool alike = game->firstDifferingCheck() < 0 &&
                           (level.cut ? end.tick == static_cast<int>(level.ticks.size()) : end == level.end);
        if (alike) {
            if (level.cut)
                std::cout << "Demo recording stops at tick " << level.ticks.size() << " of " << name << '\n';
            continue;
        }
        matched = false;
        std::cout << "Demo differs: recorded "
                  << (level.cut ? "to tick " + std::to_string(level.ticks.size()) + " of " + name
                                : demoEndLine(level.start.level, level.end));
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
