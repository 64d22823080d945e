// Checks level files before anyone plays them: reads each level with the game's own loader and prints one line for
// every broken rule, naming the file and the cell. Exit status 0 when every level keeps every rule, 1 when
// anything is broken, 2 for a wrong command line.
//
//   levelcheck [--start X Y] [--draw] LEVEL...
//   levelcheck [--draw] --campaign
//
// A LEVEL is a name of the game's Maps folder ("./Maps/<name>.txt") or the path of a level file, which holds a
// slash. --campaign checks every level of the campaign, as the game lists them. The player starts where --start
// says, or else where the file says (its start line), or else where the campaign puts him; a level that says
// nothing and is not the campaign's needs --start. --draw prints each level as the player would see it from above:
// # wall, + invisible wall, 1-7 enemy kinds, B boss, m marker, a spray bottle (ammunition), S start, . open floor
// the player can reach, and a blank for open floor he cannot.
#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "Menu/Campaign.h"
#include "Platform/Files.h"
#include "World/Level.h"
#include "World/LevelRules.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

static constexpr int kExitBroken = 1;
static constexpr int kExitUsage = 2;

// The loader reports progress on standard output; the checker's output is its findings alone.
class QuietStdout {
public:
    QuietStdout() : mSaved(std::cout.rdbuf(mSink.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf(mSaved); }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    std::ostringstream mSink;
    std::streambuf* mSaved;
};

static char drawnCell(const mapTile& cell, bool reachable)
{
    static const char kContents[] = " 1234567B";
    if (cell.enemy >= 1 && cell.enemy <= 8) return kContents[cell.enemy];
    if (cell.enemy == 49 || cell.enemy == 18) return 'm';
    if (cell.enemy == 19) return 'a';
    if (cell.wall > 0) return '#';
    if (cell.wall < 0) return '+';
    return reachable ? '.' : ' ';
}

static void drawLevel(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start)
{
    const std::vector<std::vector<bool>> reached = reachableCells(map, start);
    for (int x = 0; x < kMapSize; ++x) {
        std::string line;
        for (int y = 0; y < kMapSize; ++y) {
            const bool isStart = x == static_cast<int>(start.x) && y == static_cast<int>(start.y);
            line += isStart ? 'S' : drawnCell(map[x][y], reached[x][y]);
            line += ' ';
        }
        std::cout << line << '\n';
    }
}

static std::string counted(int count, const std::string& thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

static std::string summary(const mapTile (&map)[kMapSize][kMapSize])
{
    int enemies = 0;
    int markers = 0;
    int bottles = 0;
    bool boss = false;
    for (const auto& column : map) {
        for (const mapTile& cell : column) {
            if (cell.enemy >= 1 && cell.enemy <= 7) ++enemies;
            if (cell.enemy == 8) boss = true;
            if (cell.enemy == 49) ++markers;
            if (cell.enemy == 19) ++bottles;
        }
    }
    return counted(enemies, "bug") + ", " + counted(markers, "marker") + ", " + counted(bottles, "bottle") +
           (boss ? ", the boss" : "");
}

// Returns the number of problems found in one level.
static int checkOne(const std::string& name, const LevelStart& start, bool draw)
{
    const std::string path = levelFilePath(name);
    std::vector<LevelProblem> problems = checkLevelFormat(path);
    auto game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    {
        const QuietStdout quiet;
        game->LoadMap(name);
    }
    for (LevelProblem& problem : checkLevel(game->world().mMap, start)) problems.push_back(std::move(problem));

    for (const LevelProblem& problem : problems) {
        std::cout << path << ": ";
        if (problem.x >= 0) std::cout << "cell (" << problem.x << ", " << problem.y << "): ";
        std::cout << problem.text.english() << '\n';
    }
    if (problems.empty()) std::cout << path << ": fine: " << summary(game->world().mMap) << '\n';
    if (draw) drawLevel(game->world().mMap, start);
    return static_cast<int>(problems.size());
}

static int usage(const std::string& why)
{
    std::cout << "levelcheck: " << why
              << "; usage: levelcheck [--start X Y] [--draw] LEVEL... | levelcheck [--draw] --campaign\n";
    return kExitUsage;
}

int main(int argc, char** argv)
{
    bool draw = false;
    bool startGiven = false;
    LevelStart start = {0, 0};
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--draw") {
            draw = true;
        } else if (arg == "--campaign") {
            for (const CampaignLevel& level : kCampaign) names.push_back(level.map);
        } else if (arg == "--start") {
            if (i + 2 >= argc) return usage("--start needs two numbers");
            char* endX = nullptr;
            char* endY = nullptr;
            start.x = std::strtod(argv[i + 1], &endX);
            start.y = std::strtod(argv[i + 2], &endY);
            if (*endX != '\0' || *endY != '\0') return usage("--start needs two numbers");
            startGiven = true;
            i += 2;
        } else {
            names.push_back(arg);
        }
    }
    if (names.empty()) return usage("no level named");

    int broken = 0;
    for (const std::string& name : names) {
        const std::string path = levelFilePath(name);
        if (nothingAt(path)) {
            std::cout << path << ": cannot open the level file\n";
            ++broken;
            continue;
        }
        LevelStart levelStart = start;
        const std::optional<LevelStart> own = levelFileInfo(path).start;
        if (!startGiven && own) levelStart = *own;
        if (!startGiven && !own && !campaignStart(name, levelStart)) {
            std::cout << path << ": no start point known for this level; give --start X Y\n";
            ++broken;
            continue;
        }
        broken += checkOne(name, levelStart, draw);
    }
    return broken == 0 ? EXIT_SUCCESS : kExitBroken;
}
