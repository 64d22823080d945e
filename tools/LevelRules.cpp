#include "LevelRules.h"

#include "HelperClasses/HelperFunctions.h"
#include "Menu/Campaign.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <queue>

static constexpr int kBlocks = 4;
static constexpr int kValuesPerBlock = kMapSize * kMapSize;
static constexpr int kFileValues = kBlocks * kValuesPerBlock;
static constexpr int kMaxFormatReports = 5; // one slip shifts every later value: the first few say enough
static const char* const kBlockNames[kBlocks] = {"floor", "wall", "enemy", "ceiling"};

static constexpr int kTextureCodes = 54;           // a code k draws texture k - 1 of the 54-slot table
static constexpr int kBlankSlotCodes[] = {49, 54}; // slots 48 and 53 are never loaded: they draw black
static constexpr int kBossCode = 8;
static constexpr int kLastEnemyCode = 7;
static constexpr int kFileMarkerCode = 18;
static constexpr int kMarkerCode = 49;
static constexpr int kBottleCode = 19;
static constexpr double kSprayRangeSqr = 50.0; // the spray hits below this squared distance
static constexpr double kProbeMargin = 0.075;  // how far from his position the player feels for walls

bool campaignStart(const std::string& name, LevelStart& start)
{
    for (const CampaignLevel& level : kCampaign) {
        if (name == level.map) {
            start = {level.startX, level.startY};
            return true;
        }
    }
    return false;
}

//--------------------------------------------------------------------------------------------------------------
// The file's layout
//--------------------------------------------------------------------------------------------------------------

// A value as a report line shows it: white space (line breaks too) shrunk to single blanks.
static std::string oneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (!blank) line += c;
        else if (!line.empty() && line.back() != ' ') line += ' ';
    }
    return line;
}

static std::string trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

static bool isPlainNumber(const std::string& text)
{
    size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Whether a plain number fits the 32 bits the loader keeps; the loader reports any other and ignores it.
static bool fitsAField(const std::string& text)
{
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return errno != ERANGE && value >= INT32_MIN && value <= INT32_MAX;
}

static LevelProblem valueProblem(int index, const std::string& what)
{
    const int block = index / kValuesPerBlock;
    const int x = index % kValuesPerBlock / kMapSize;
    const int y = index % kMapSize;
    return {LevelRule::Format, x, y, std::string(kBlockNames[block]) + " value " + what};
}

std::vector<LevelProblem> checkLevelFormat(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return {{LevelRule::Format, -1, -1, "cannot open the level file"}};
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    std::vector<LevelProblem> problems;
    int values = 0;
    int badValues = 0;
    size_t begin = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', begin)) {
        const std::string token = trimmed(text.substr(begin, comma - begin));
        begin = comma + 1;
        const bool number = isPlainNumber(token);
        if (values < kFileValues && (!number || !fitsAField(token))) {
            if (++badValues <= kMaxFormatReports) {
                const std::string quoted = "\"" + oneLine(token) + "\"";
                problems.push_back(valueProblem(values, token.empty() ? "is empty: the loader keeps the old field"
                                                        : number      ? quoted + " is too large for the loader"
                                                                      : quoted + " is not one number"));
            }
        }
        ++values;
    }
    if (badValues > kMaxFormatReports) {
        problems.push_back({LevelRule::Format, -1, -1,
                            std::to_string(badValues - kMaxFormatReports) + " more values are not one number"});
    }
    if (!trimmed(text.substr(begin)).empty()) {
        problems.push_back({LevelRule::Format, -1, -1, "the text after the last comma is not part of any value"});
    }
    if (values != kFileValues) {
        problems.push_back({LevelRule::Format, -1, -1,
                            "holds " + std::to_string(values) + " values; a level has " + std::to_string(kFileValues) +
                                " (four blocks of 30 lines of 30)"});
    }
    return problems;
}

//--------------------------------------------------------------------------------------------------------------
// The grid
//--------------------------------------------------------------------------------------------------------------

using Grid = mapTile[kMapSize][kMapSize];

static bool isTextureCode(int32_t code)
{
    if (code < 1 || code > kTextureCodes) return false;
    for (const int blank : kBlankSlotCodes)
        if (code == blank) return false;
    return true;
}

static bool onRing(int x, int y)
{
    return x == 0 || y == 0 || x == kMapSize - 1 || y == kMapSize - 1;
}

static bool isOrdinaryEnemy(int32_t code)
{
    return code >= 1 && code <= kLastEnemyCode;
}

static bool isEnemy(int32_t code)
{
    return isOrdinaryEnemy(code) || code == kBossCode;
}

static void checkCodes(const Grid& map, std::vector<LevelProblem>& problems)
{
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const mapTile& cell = map[x][y];
            if (onRing(x, y) && cell.wall <= 0) {
                problems.push_back(
                    {LevelRule::Ring, x, y, "the outer ring needs a positive wall, not " + std::to_string(cell.wall)});
            }
            if (cell.wall > 0 && !isTextureCode(cell.wall)) {
                problems.push_back(
                    {LevelRule::WallCode, x, y,
                     "wall code " + std::to_string(cell.wall) + " names no texture (1..54, not the blank 49 or 54)"});
            }
            // Rays pass through open and negative cells alike, so both show their floor and ceiling.
            const bool seen = cell.wall <= 0;
            if ((seen || cell.floor != 0) && !isTextureCode(cell.floor)) {
                problems.push_back({LevelRule::FloorCode, x, y,
                                    "floor code " + std::to_string(cell.floor) +
                                        (seen ? " under an open cell: it would show black" : " names no texture")});
            }
            if ((seen || cell.ceiling != 0) && !isTextureCode(cell.ceiling)) {
                problems.push_back({LevelRule::CeilingCode, x, y,
                                    "ceiling code " + std::to_string(cell.ceiling) +
                                        (seen ? " over an open cell: it would show black" : " names no texture")});
            }
            const int32_t content = cell.enemy;
            if (content != 0 && !isEnemy(content) && content != kMarkerCode && content != kFileMarkerCode &&
                content != kBottleCode) {
                problems.push_back({LevelRule::EnemyCode, x, y,
                                    "start content " + std::to_string(content) +
                                        " is no enemy (1..7), boss (8), marker (18 or 49) or bottle (19)"});
            }
        }
    }
}

static bool inside(double v)
{
    return v >= 0.0 && v < kMapSize;
}

// The start point usually lies on a cell corner: every cell that the player's wall probe touches there must be
// open, or his first step collides and the slide leaves him stuck.
static void checkStart(const Grid& map, const LevelStart& start, std::vector<LevelProblem>& problems)
{
    if (!inside(start.x) || !inside(start.y)) {
        problems.push_back({LevelRule::Start, -1, -1, "the start point lies outside the grid"});
        return;
    }
    const int sx = static_cast<int>(start.x);
    const int sy = static_cast<int>(start.y);
    if (map[sx][sy].wall != 0) {
        problems.push_back({LevelRule::Start, sx, sy, "the player starts inside a wall"});
        return;
    }
    bool reported[kMapSize][kMapSize] = {};
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const double px = start.x + i * kProbeMargin;
            const double py = start.y + j * kProbeMargin;
            if (!inside(px) || !inside(py)) continue;
            const int cx = static_cast<int>(px);
            const int cy = static_cast<int>(py);
            if (map[cx][cy].wall == 0 || reported[cx][cy]) continue;
            reported[cx][cy] = true;
            problems.push_back({LevelRule::Start, cx, cy, "a wall touches the start point: the player would stick"});
        }
    }
}

std::vector<std::vector<bool>> reachableCells(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start)
{
    std::vector<std::vector<bool>> reached(kMapSize, std::vector<bool>(kMapSize, false));
    if (!inside(start.x) || !inside(start.y)) return reached;
    const int sx = static_cast<int>(start.x);
    const int sy = static_cast<int>(start.y);
    if (map[sx][sy].wall != 0) return reached;

    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::queue<std::pair<int, int>> frontier;
    reached[sx][sy] = true;
    frontier.push({sx, sy});
    while (!frontier.empty()) {
        const auto [x, y] = frontier.front();
        frontier.pop();
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= kMapSize || ny >= kMapSize) continue;
            if (reached[nx][ny] || map[nx][ny].wall != 0) continue;
            reached[nx][ny] = true;
            frontier.push({nx, ny});
        }
    }
    return reached;
}

// Whether the game's ray from `from` towards `to` reaches `to` before it enters a positive wall. The ray walk
// measures in lengths of its (unit) direction, so the wall's distance compares directly with the target's.
static bool clearView(Grid& map, const Vector2<double>& from, const Vector2<double>& to)
{
    Vector2<double> dir = to - from;
    const double distance = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = Vector2<double>(dir.x / distance, dir.y / distance);
    Vector2<double> stepDir(0, 0);
    int hit = 0;
    int side = 0;
    const Vector2<int> wall = Raycast(map, from, dir, stepDir, hit, side);
    if (hit == 0) return true; // no wall on the way at all (only on a grid without its ring)
    const double wallDistance =
        side == 0 ? (wall.x - from.x + (1 - stepDir.x) / 2) / dir.x : (wall.y - from.y + (1 - stepDir.y) / 2) / dir.y;
    return wallDistance > distance;
}

// An enemy can be sprayed from the centre of a reachable cell (other than its own) within range that sees its
// centre: the crosshair may rest on any column of the picture drawn in front of the walls.
static bool sprayable(Grid& map, const std::vector<std::vector<bool>>& reached, int ex, int ey)
{
    const Vector2<double> target(ex + 0.5, ey + 0.5);
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            if (!reached[x][y] || (x == ex && y == ey)) continue;
            const double dx = ex - x;
            const double dy = ey - y;
            if (dx * dx + dy * dy >= kSprayRangeSqr) continue;
            if (clearView(map, Vector2<double>(x + 0.5, y + 0.5), target)) return true;
        }
    }
    return false;
}

static void checkContents(const Grid& map, const LevelStart& start, std::vector<LevelProblem>& problems)
{
    Grid walk;
    std::memcpy(walk, map, sizeof(walk)); // the ray walk takes a grid it may not change, but not as const
    const std::vector<std::vector<bool>> reached = reachableCells(map, start);

    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const int32_t content = map[x][y].enemy;
            if (isEnemy(content) && !sprayable(walk, reached, x, y)) {
                problems.push_back({LevelRule::Sprayable, x, y,
                                    std::string(content == kBossCode ? "the boss" : "an enemy") +
                                        " that no reachable cell within spray range can see"});
            }
            if ((content == kMarkerCode || content == kFileMarkerCode) && !reached[x][y]) {
                problems.push_back({LevelRule::Reachable, x, y,
                                    "a marker the player cannot walk onto: the level could never be won"});
            }
            if (content == kBottleCode && !reached[x][y]) {
                problems.push_back({LevelRule::Reachable, x, y,
                                    "a bottle the player cannot walk onto: it could never refill the can"});
            }
        }
    }
}

// The game takes the first enemy of its list for the boss, and enemies enter the list at the front as the grid
// is scanned: an ordinary enemy scanned after the boss would take its place.
static void checkBoss(const Grid& map, std::vector<LevelProblem>& problems)
{
    bool bossSeen = false;
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const int32_t content = map[x][y].enemy;
            if (content == kBossCode && bossSeen) {
                problems.push_back({LevelRule::Boss, x, y, "a second boss: only one can ever die"});
            } else if (content == kBossCode) {
                bossSeen = true;
            } else if (isOrdinaryEnemy(content) && bossSeen) {
                problems.push_back(
                    {LevelRule::Boss, x, y, "an enemy scanned after the boss: the game would take it for the boss"});
            }
        }
    }
}

std::vector<LevelProblem> checkLevel(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start)
{
    std::vector<LevelProblem> problems;
    checkCodes(map, problems);
    checkStart(map, start, problems);
    checkContents(map, start, problems);
    checkBoss(map, problems);
    return problems;
}
