#include "World/LevelRules.h"

#include "HelperClasses/Raycast.h"
#include "Platform/Files.h"
#include "World/LevelCodes.h"
#include "World/Rules.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <queue>

static constexpr int kMaxFormatReports = 5; // one slip shifts every later value: the first few say enough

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

enum class ValueFault { Empty, TooLarge, NotANumber };

// A sentence for each block, whole, so that each language may put the block's name as its grammar wants.
static constexpr const char* kValueFaults[kLevelBlocks][3] = {
    {trLater("floor value is empty: the loader keeps the old field"),
     trLater("floor value \"%s\" is too large for the loader"), trLater("floor value \"%s\" is not one number")},
    {trLater("wall value is empty: the loader keeps the old field"),
     trLater("wall value \"%s\" is too large for the loader"), trLater("wall value \"%s\" is not one number")},
    {trLater("enemy value is empty: the loader keeps the old field"),
     trLater("enemy value \"%s\" is too large for the loader"), trLater("enemy value \"%s\" is not one number")},
    {trLater("ceiling value is empty: the loader keeps the old field"),
     trLater("ceiling value \"%s\" is too large for the loader"), trLater("ceiling value \"%s\" is not one number")},
};

static LevelProblem valueProblem(int index, ValueFault fault, const std::string& token)
{
    const int block = index / kBlockValues;
    const int x = index % kBlockValues / kMapSize;
    const int y = index % kMapSize;
    return {LevelRule::Format, x, y, LaterText(kValueFaults[block][static_cast<int>(fault)], {oneLine(token)})};
}

std::vector<LevelProblem> checkLevelFormat(const std::string& path)
{
    std::string text, failure;
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure))
        return {{LevelRule::Format, -1, -1, unreadableLevelFile(path, failure)}};
    return checkLevelText(text);
}

std::string shownProblem(const LevelProblem& problem)
{
    if (problem.x < 0) return problem.text.shown();
    // TRANSLATORS: a finding of the level checker beside the cell it concerns, x then y.
    return formatText(tr("cell (%1$d, %2$d): %3$s"), problem.x, problem.y, problem.text.shown().c_str());
}

// The values, up to the lines that say where the player starts and faces and the level's par.
static void checkValues(const std::string& text, std::vector<LevelProblem>& problems)
{
    int values = 0;
    int badValues = 0;
    size_t begin = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', begin)) {
        const std::string token = trimmed(text.substr(begin, comma - begin));
        begin = comma + 1;
        const bool number = isPlainNumber(token);
        if (values < kLevelValues && (!number || !fitsAField(token))) {
            if (++badValues <= kMaxFormatReports) {
                problems.push_back(valueProblem(values,
                                                token.empty() ? ValueFault::Empty
                                                : number      ? ValueFault::TooLarge
                                                              : ValueFault::NotANumber,
                                                token));
            }
        }
        ++values;
    }
    if (badValues > kMaxFormatReports) {
        const int more = badValues - kMaxFormatReports;
        // The English line says "values" for one too, as it always has: scripts read it.
        problems.push_back(
            {LevelRule::Format, -1, -1,
             LaterText(trnLater("%s more values are not one number", "%s more values are not one number"),
                       static_cast<unsigned long>(more), {std::to_string(more)})});
    }
    if (!trimmed(text.substr(begin)).empty()) {
        problems.push_back(
            {LevelRule::Format, -1, -1, LaterText(trLater("the text after the last comma is not part of any value"))});
    }
    if (values != kLevelValues) {
        // As above, "values" for one too.
        problems.push_back(
            {LevelRule::Format, -1, -1,
             LaterText(trnLater("holds %s values; a level has %s (four blocks of 30 lines of 30)",
                                "holds %s values; a level has %s (four blocks of 30 lines of 30)"),
                       static_cast<unsigned long>(values), {std::to_string(values), std::to_string(kLevelValues)})});
    }
}

std::vector<LevelProblem> checkLevelText(const std::string& text)
{
    std::vector<LevelProblem> problems;
    checkValues(text.substr(0, levelInfoBegin(text)), problems);
    std::vector<LaterText> infoProblems;
    readLevelInfo(text, &infoProblems);
    for (LaterText& problem : infoProblems) problems.push_back({LevelRule::Format, -1, -1, std::move(problem)});
    return problems;
}

//--------------------------------------------------------------------------------------------------------------
// The grid
//--------------------------------------------------------------------------------------------------------------

using Grid = mapTile[kMapSize][kMapSize];

static bool onRing(int x, int y)
{
    return x == 0 || y == 0 || x == kMapSize - 1 || y == kMapSize - 1;
}

// What a cell's start content places, as the loader would keep it: a marker written as 18 is one.
static Placed placed(int32_t content)
{
    return placedBy(storedEnemyCode(content)).what;
}

static bool isEnemy(int32_t content)
{
    return placed(content) == Placed::Enemy || placed(content) == Placed::Boss;
}

static void checkCodes(const Grid& map, std::vector<LevelProblem>& problems)
{
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const mapTile& cell = map[x][y];
            if (onRing(x, y) && cell.wall <= 0) {
                problems.push_back(
                    {LevelRule::Ring, x, y,
                     LaterText(trLater("the outer ring needs a positive wall, not %s"), {std::to_string(cell.wall)})});
            }
            if (cell.wall > 0 && !drawsTexture(cell.wall)) {
                problems.push_back({LevelRule::WallCode, x, y,
                                    LaterText(trLater("wall code %s names no texture (1..54, not the blank 49 or 54)"),
                                              {std::to_string(cell.wall)})});
            }
            // Rays pass through open and negative cells alike, so both show their floor and ceiling.
            const bool seen = cell.wall <= 0;
            if ((seen || cell.floor != 0) && !drawsTexture(cell.floor)) {
                problems.push_back({LevelRule::FloorCode, x, y,
                                    LaterText(seen ? trLater("floor code %s under an open cell: it would show black")
                                                   : trLater("floor code %s names no texture"),
                                              {std::to_string(cell.floor)})});
            }
            if ((seen || cell.ceiling != 0) && !drawsTexture(cell.ceiling)) {
                problems.push_back({LevelRule::CeilingCode, x, y,
                                    LaterText(seen ? trLater("ceiling code %s over an open cell: it would show black")
                                                   : trLater("ceiling code %s names no texture"),
                                              {std::to_string(cell.ceiling)})});
            }
            const int32_t content = cell.enemy;
            if (placed(content) == Placed::Unknown) {
                problems.push_back(
                    {LevelRule::EnemyCode, x, y,
                     LaterText(
                         trLater("start content %s is no enemy (1..7), boss (8), marker (18 or 49) or bottle (19)"),
                         {std::to_string(content)})});
            }
        }
    }
}

// The start point usually lies on a cell corner: every cell that the player's wall probe touches there must be
// open, or his first step collides and the slide leaves him stuck.
static void checkStart(const Grid& map, const LevelStart& start, std::vector<LevelProblem>& problems)
{
    if (!insideGrid(start.x, start.y)) {
        problems.push_back({LevelRule::Start, -1, -1, LaterText(trLater("the start point lies outside the grid"))});
        return;
    }
    const int sx = static_cast<int>(start.x);
    const int sy = static_cast<int>(start.y);
    if (map[sx][sy].wall != 0) {
        problems.push_back({LevelRule::Start, sx, sy, LaterText(trLater("the player starts inside a wall"))});
        return;
    }
    bool reported[kMapSize][kMapSize] = {};
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const double px = start.x + i * kProbeMargin;
            const double py = start.y + j * kProbeMargin;
            if (!insideGrid(px, py)) continue;
            const int cx = static_cast<int>(px);
            const int cy = static_cast<int>(py);
            if (map[cx][cy].wall == 0 || reported[cx][cy]) continue;
            reported[cx][cy] = true;
            problems.push_back({LevelRule::Start, cx, cy,
                                LaterText(trLater("a wall touches the start point: the player would stick"))});
        }
    }
}

std::vector<std::vector<bool>> reachableCells(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start)
{
    std::vector<std::vector<bool>> reached(kMapSize, std::vector<bool>(kMapSize, false));
    if (!insideGrid(start.x, start.y)) return reached;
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
static bool clearView(const Grid& map, const Vector2<double>& from, const Vector2<double>& to)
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

// An enemy can be sprayed from the centre of a reachable cell (other than its own) within the spray's range that
// sees its centre: the crosshair may rest on any column of the picture drawn in front of the walls.
static bool sprayable(const Grid& map, const std::vector<std::vector<bool>>& reached, int ex, int ey)
{
    const Vector2<double> target(ex + 0.5, ey + 0.5);
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            if (!reached[x][y] || (x == ex && y == ey)) continue;
            const Vector2<double> from(x + 0.5, y + 0.5);
            if (!withinSprayRange(from, target)) continue;
            if (clearView(map, from, target)) return true;
        }
    }
    return false;
}

static void checkContents(const Grid& map, const LevelStart& start, std::vector<LevelProblem>& problems)
{
    const std::vector<std::vector<bool>> reached = reachableCells(map, start);

    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const int32_t content = map[x][y].enemy;
            if (isEnemy(content) && !sprayable(map, reached, x, y)) {
                problems.push_back(
                    {LevelRule::Sprayable, x, y,
                     LaterText(placed(content) == Placed::Boss
                                   ? trLater("the boss that no reachable cell within spray range can see")
                                   : trLater("an enemy that no reachable cell within spray range can see"))});
            }
            if (placed(content) == Placed::Marker && !reached[x][y]) {
                problems.push_back(
                    {LevelRule::Reachable, x, y,
                     LaterText(trLater("a marker the player cannot walk onto: the level could never be won"))});
            }
            if (placed(content) == Placed::Bottle && !reached[x][y]) {
                problems.push_back(
                    {LevelRule::Reachable, x, y,
                     LaterText(trLater("a bottle the player cannot walk onto: it could never refill the can"))});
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
            if (placed(content) == Placed::Boss && bossSeen) {
                problems.push_back(
                    {LevelRule::Boss, x, y, LaterText(trLater("a second boss: only one can ever die"))});
            } else if (placed(content) == Placed::Boss) {
                bossSeen = true;
            } else if (placed(content) == Placed::Enemy && bossSeen) {
                problems.push_back(
                    {LevelRule::Boss, x, y,
                     LaterText(trLater("an enemy scanned after the boss: the game would take it for the boss"))});
            }
        }
    }
}

// A level is won when nothing but bottles is left in it: one without a bug or a marker ends at its first tick.
static void checkSomethingToWin(const Grid& map, std::vector<LevelProblem>& problems)
{
    for (const auto& column : map)
        for (const mapTile& cell : column)
            if (isEnemy(cell.enemy) || placed(cell.enemy) == Placed::Marker) return;
    problems.push_back(
        {LevelRule::Empty, -1, -1, LaterText(trLater("no bug and no marker: the level would be won as it begins"))});
}

std::vector<LevelProblem> checkLevel(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start)
{
    std::vector<LevelProblem> problems;
    checkCodes(map, problems);
    checkStart(map, start, problems);
    checkContents(map, start, problems);
    checkBoss(map, problems);
    checkSomethingToWin(map, problems);
    return problems;
}
