// The level checker's rules on small grids: each case breaks one rule (or bends one without breaking it) in a
// level that is otherwise fine, and expects exactly the problems it names.
#include "World/LevelRules.h"
#include "HelperClasses/Languages.h"
#include "Menu/Campaign.h"

#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The start lies at x = 28, so the rows of glass and closets that the cases add at lower x leave
// it free. Cells are written (x, y) with x the first index of the map.
constexpr LevelStart kStart = {28, 15};
constexpr int kWall = 1;
constexpr int kInvisibleWall = -1;
constexpr int kFloor = 9;
constexpr int kCeiling = 2;
constexpr int kCockroach = 1;
constexpr int kBoss = 8;
constexpr int kMarker = 49;
constexpr int kBottle = 19;

// One problem a case expects, without its text. A problem that belongs to the level as a whole and
// to no cell has x and y of -1.
struct Expected {
    LevelRule rule;
    int x;
    int y;
};

// Needed for comparing whole vectors of Expected, which checks the number of problems and their
// order as well as their fields.
bool operator==(const Expected& a, const Expected& b)
{
    return a.rule == b.rule && a.x == b.x && a.y == b.y;
}

// Lets a failed comparison print its problems readably. The rule appears as its number in the
// enum.
std::ostream& operator<<(std::ostream& out, const Expected& e)
{
    return out << "rule " << static_cast<int>(e.rule) << " at (" << e.x << ", " << e.y << ")";
}

// A closed room with textures everywhere and a marker to win it by: every rule holds.
void fineRoom(mapTile (&map)[kMapSize][kMapSize])
{
    TestGrid().ring(kWall).floorAndCeiling(kFloor, kCeiling).enemy(20, 20, kMarker).build(map);
}

// A row of invisible walls across the room at x = 10: the player sees through it but cannot pass.
void glassAcross(mapTile (&map)[kMapSize][kMapSize])
{
    // The loop leaves out y = 0 and the last y, because those cells are part of the ring and an
    // invisible wall there is a problem of its own. The fine room's marker at (20, 20) stays on
    // the start's side, so the glass alone breaks no rule.
    for (int y = 1; y < kMapSize - 1; ++y) map[10][y].wall = kInvisibleWall;
}

// A closet of solid walls around (5, 5).
void closetAround(mapTile (&map)[kMapSize][kMapSize], int x, int y)
{
    // Fills all eight neighbours and leaves the middle as it is, so the caller can put something
    // there. The middle must be at least one cell inside the grid, or the indices run past its
    // edge.
    for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j)
            if (i != x || j != y) map[i][j].wall = kWall;
}

// The change is applied to a fresh fine room, so expected lists just what the change causes, in
// the order the checker reports it.
struct RuleCase {
    const char* what;
    std::function<void(mapTile (&)[kMapSize][kMapSize])> change;
    std::vector<Expected> expected;
};

const RuleCase kRuleCases[] = {
    {"a fine room", [](auto&) {}, {}},
    {"a gap in the ring", [](auto& m) { m[0][7].wall = 0; }, {{LevelRule::Ring, 0, 7}}},
    {"an invisible wall in the ring", [](auto& m) { m[29][3].wall = kInvisibleWall; }, {{LevelRule::Ring, 29, 3}}},
    {"a wall drawn with a blank slot", [](auto& m) { m[5][5].wall = 49; }, {{LevelRule::WallCode, 5, 5}}},
    {"a wall code past the table", [](auto& m) { m[5][6].wall = 55; }, {{LevelRule::WallCode, 5, 6}}},
    {"an open cell without floor", [](auto& m) { m[10][10].floor = 0; }, {{LevelRule::FloorCode, 10, 10}}},
    {"a floor of the blank slot 54", [](auto& m) { m[10][10].floor = 54; }, {{LevelRule::FloorCode, 10, 10}}},
    {"an invisible wall without ceiling",
     [](auto& m) {
         // An invisible wall is held to the rule of an open cell here. The floor keeps its valid
         // code, so the ceiling is the one problem.
         m[10][11].wall = kInvisibleWall;
         m[10][11].ceiling = 0;
     },
     {{LevelRule::CeilingCode, 10, 11}}},
    {"a solid wall needs no floor or ceiling",
     [](auto& m) {
         // The same zero floor that is a problem in the open cell (10, 10) is accepted under a
         // solid wall.
         m[12][12].wall = kWall;
         m[12][12].floor = m[12][12].ceiling = 0;
     },
     {}},
    {"an unknown start content", [](auto& m) { m[4][4].enemy = 9; }, {{LevelRule::EnemyCode, 4, 4}}},
    {"a negative start content", [](auto& m) { m[4][5].enemy = -1; }, {{LevelRule::EnemyCode, 4, 5}}},
    {"a marker written as 18", [](auto& m) { m[4][6].enemy = 18; }, {}},
    {"a spray bottle", [](auto& m) { m[4][7].enemy = kBottle; }, {}},
    {"code 20, one past the bottle", [](auto& m) { m[4][8].enemy = 20; }, {{LevelRule::EnemyCode, 4, 8}}},
    {"the start inside a wall, where nothing can be reached",
     [](auto& m) { m[28][15].wall = kWall; },
     {{LevelRule::Start, 28, 15}, {LevelRule::Reachable, 20, 20}}},
    {"a wall touching the start corner", [](auto& m) { m[27][14].wall = kWall; }, {{LevelRule::Start, 27, 14}}},
    {"an enemy shut in a closet",
     [](auto& m) {
         // With the corners filled too, no open cell touches (5, 5), and the enemy is reported
         // under Sprayable, not Reachable.
         closetAround(m, 5, 5);
         m[5][5].enemy = kCockroach;
     },
     {{LevelRule::Sprayable, 5, 5}}},
    {"an enemy behind glass within range",
     [](auto& m) {
         // Glass stops the player but not the spray. The nearest open cell on the start's side is
         // (11, 15), six cells from this enemy, which is accepted; the next case puts it at x = 3,
         // eight cells away, and that is too far.
         glassAcross(m);
         m[5][15].enemy = kCockroach;
     },
     {}},
    {"an enemy behind glass out of range",
     [](auto& m) {
         glassAcross(m);
         m[3][15].enemy = kCockroach;
     },
     {{LevelRule::Sprayable, 3, 15}}},
    {"an enemy inside a solid wall",
     [](auto& m) {
         m[6][6].wall = kWall;
         m[6][6].enemy = kCockroach;
     },
     {{LevelRule::Sprayable, 6, 6}}},
    {"a marker behind glass",
     [](auto& m) {
         // The cell (5, 15) is the one where a cockroach is accepted behind the same glass. A
         // marker has to be walked to, so seeing it is not enough.
         glassAcross(m);
         m[5][15].enemy = kMarker;
     },
     {{LevelRule::Reachable, 5, 15}}},
    {"a bottle behind glass",
     [](auto& m) {
         glassAcross(m);
         m[5][16].enemy = kBottle;
     },
     {{LevelRule::Reachable, 5, 16}}},
    {"a marker walled in but for its diagonals",
     [](auto& m) {
         // Only the four sides are closed and (4, 4), (4, 6), (6, 4) and (6, 6) stay open. The
         // expected problem fixes that a diagonal step between two walls does not count as a way
         // in.
         m[4][5].wall = m[6][5].wall = m[5][4].wall = m[5][6].wall = kWall;
         m[5][5].enemy = kMarker;
     },
     {{LevelRule::Reachable, 5, 5}}},
    {"a marker inside a wall",
     [](auto& m) {
         m[6][7].wall = kWall;
         m[6][7].enemy = kMarker;
     },
     {{LevelRule::Reachable, 6, 7}}},
    {"enemies scanned before the boss",
     [](auto& m) {
         // The scan runs through y within each x, so (3, 20) and (8, 2) both come before the boss
         // at (8, 3). The fine room's marker at (20, 20) comes after him and is still no problem:
         // the rule is about enemies, not markers.
         m[3][20].enemy = kCockroach;
         m[8][2].enemy = kCockroach;
         m[8][3].enemy = kBoss;
     },
     {}},
    {"an enemy later in the boss's own line",
     [](auto& m) {
         // The problem is placed at the enemy that comes too late, not at the boss.
         m[8][3].enemy = kBoss;
         m[8][4].enemy = kCockroach;
     },
     {{LevelRule::Boss, 8, 4}}},
    {"an enemy in a later line than the boss",
     [](auto& m) {
         // The enemy's y of 1 is smaller than the boss's 20, yet it comes later, because x decides
         // first.
         m[8][20].enemy = kBoss;
         m[9][1].enemy = kCockroach;
     },
     {{LevelRule::Boss, 9, 1}}},
    {"nothing to win", [](auto& m) { m[20][20].enemy = 0; }, {{LevelRule::Empty, -1, -1}}},
    {"nothing but a bottle to win",
     [](auto& m) {
         // The marker has to go first, since it would be enough to win by. A bottle does not
         // count, and as no cell is to blame the problem stands at (-1, -1).
         m[20][20].enemy = 0;
         m[4][7].enemy = kBottle;
     },
     {{LevelRule::Empty, -1, -1}}},
    {"a bug alone to win",
     [](auto& m) {
         m[20][20].enemy = 0;
         m[20][21].enemy = kCockroach;
     },
     {}},
    {"two bosses",
     [](auto& m) {
         // The first boss scanned is accepted and the second is reported.
         m[8][3].enemy = kBoss;
         m[20][3].enemy = kBoss;
     },
     {{LevelRule::Boss, 20, 3}}},
};

} // namespace

TEST(LevelRulesTest, EachCaseReportsExactlyItsProblems)
{
    for (const RuleCase& c : kRuleCases) {
        mapTile map[kMapSize][kMapSize];
        fineRoom(map);
        // Applied after fineRoom has built the level anew, so no case sees the changes of the one
        // before.
        c.change(map);
        std::vector<Expected> found;
        for (const LevelProblem& p : checkLevel(map, kStart)) {
            found.push_back({p.rule, p.x, p.y});
            EXPECT_FALSE(p.text.english().empty()) << c.what;
            EXPECT_EQ(p.text.english().find('\n'), std::string::npos) << c.what << ": " << p.text.english();
        }
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST(LevelRulesTest, CampaignLevelsKnowTheirStarts)
{
    for (const CampaignLevel& level : kCampaign) {
        // Reset for each level, so a lookup that succeeds without filling it in cannot pass on the
        // values of the level before.
        LevelStart start = {0, 0};
        EXPECT_TRUE(campaignStart(level.map, start)) << level.map;
        EXPECT_EQ(start.x, level.startX) << level.map;
        EXPECT_EQ(start.y, level.startY) << level.map;
    }
    // Names are matched whole and as written.
    const std::string first = kCampaign[0].map;
    // The first level's name must contain a capital letter, or the lowered name would be the name
    // itself and would be found.
    std::string lowered = first;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& name : {first + "X", first.substr(0, first.size() - 1), lowered}) {
        LevelStart start = {0, 0};
        EXPECT_FALSE(campaignStart(name, start)) << name;
    }
}

// A level is its file and its row in the campaign: every file under assets/Maps is a level of the campaign, and
// every level of the campaign is built beside the game. The level checker's --campaign and the end-to-end runs
// (through --list-levels) take the same list.
TEST(LevelRulesTest, TheCampaignAndTheLevelFilesAgree)
{
    // Sets, because the order in which a directory is listed is unspecified and the campaign has
    // an order of its own.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORVANE_SOURCE_DIR) + "/assets/Maps"))
        if (entry.path().extension() == ".txt") files.insert(entry.path().stem().string());
    std::set<std::string> levels;
    for (const CampaignLevel& level : kCampaign) {
        // A set would silently swallow a repeated level, so the result of the insertion is
        // checked.
        EXPECT_TRUE(levels.insert(level.map).second) << level.map << " is in the campaign twice";
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(QUORVANE_GAME_DIR) + "/Maps/" + level.map + ".txt"))
            << level.map << " is not built beside the game";
    }
    EXPECT_EQ(files, levels);
}

// The index just past the comma that ends value number `count` (counting from 1) of a level file.
static size_t pastValue(const std::string& text, int count)
{
    // For "9,1," a count of 1 gives 2 and a count of 2 gives 4; a count of 0 gives 0. The text
    // must hold at least count commas: a failed find returns npos, which plus 1 wraps to 0 and
    // starts the search over.
    size_t at = 0;
    for (int i = 0; i < count; ++i) at = text.find(',', at) + 1;
    return at;
}

TEST(LevelRulesTest, FormatProblemsNameTheFirstBadValue)
{
    const ScratchDir scratch;
    const std::string fine = TestGrid().ring(kWall).floorAndCeiling(kFloor, kCeiling).toLevelFile();
    constexpr int kLastWallOfLine3 = 900 + 3 * 30 + 30; // the wall of cell (3, 29), counting from 1
    std::string missingComma = fine;
    // The comma itself is one before the index returned. Without it the last value of the line and
    // the first of the next run together as "1 1", and the file is one value short, hence two
    // problems.
    missingComma.erase(pastValue(fine, kLastWallOfLine3) - 1, 1);

    struct FormatCase {
        const char* what;
        std::string text;
        std::vector<Expected> expected;
        const char* textPart;
    };
    // The fine file begins with the floor code 9, so text put before it joins that digit: "x"
    // gives "x9", and "-214748364" gives -2147483649. These spoil one value but keep the count, so
    // one problem is expected, while a leading comma adds an empty value and spoils the count too.
    const FormatCase cases[] = {
        {"a fine file", fine, {}, ""},
        {"a line without its last comma",
         missingComma,
         {{LevelRule::Format, 3, 29}, {LevelRule::Format, -1, -1}},
         "\"1 1\" is not one number"},
        {"a doubled comma", "," + fine, {{LevelRule::Format, 0, 0}, {LevelRule::Format, -1, -1}}, "is empty"},
        {"letters before a number", "x" + fine, {{LevelRule::Format, 0, 0}}, "\"x9\" is not one number"},
        {"a number beyond 32 bits", "99999999999" + fine, {{LevelRule::Format, 0, 0}}, "too large for the loader"},
        {"one below the smallest 32-bit number",
         "-214748364" + fine,
         {{LevelRule::Format, 0, 0}},
         "\"-2147483649\" is too large for the loader"},
        {"a file that stops after the walls",
         fine.substr(0, pastValue(fine, 1800)),
         {{LevelRule::Format, -1, -1}},
         "holds 1800 values"},
        {"text after the last value", fine + "7", {{LevelRule::Format, -1, -1}}, "after the last comma"},
        {"the level's own start, facing and par", fine + "start = 3.5 4.5\nfacing = east\npar = 60\n", {}, ""},
        {"a start outside the grid", fine + "start = 3.5 -4\n", {{LevelRule::Format, -1, -1}}, "line 125: start"},
        {"a line of its own that is no setting", fine + "speed = 2\n", {{LevelRule::Format, -1, -1}}, "speed"},
        {"a value after the level's own lines",
         fine + "par = 60\n7,",
         {{LevelRule::Format, -1, -1}},
         "line 126: 7,: expected key = value"},
    };
    for (const FormatCase& c : cases) {
        writeTextFile("Maps/Case.txt", c.text);
        std::vector<Expected> found;
        std::string texts;
        for (const LevelProblem& p : checkLevelFormat("Maps/Case.txt")) {
            found.push_back({p.rule, p.x, p.y});
            texts += p.text.english() + "\n";
        }
        EXPECT_EQ(found, c.expected) << c.what << "\n" << texts;
        // Searched in the texts of all the case's problems together. An empty textPart is found in
        // any text, so the cases without problems pass here.
        EXPECT_NE(texts.find(c.textPart), std::string::npos) << c.what << "\n" << texts;
    }
    EXPECT_EQ(checkLevelFormat("Maps/Absent.txt").size(), 1u);
}

// A finding is shown in the player's language, its values in the places his language gives them, and printed in
// English as it always was, whatever the language in use.
TEST(LevelRulesTest, AFindingIsShownInThePlayersLanguageAndPrintedInEnglish)
{
    mapTile map[kMapSize][kMapSize];
    fineRoom(map);
    map[0][3].wall = 0;
    // The three problems are made once, before any language is chosen below, so each must be able
    // to give its text in a language set later.
    const LevelProblem ring = checkLevel(map, kStart).front();
    const LevelProblem count = checkLevelText("1,2,3,\n").front();
    const LevelProblem missing = checkLevelFormat("Maps/Absent.txt").front();
    struct Case {
        const char* language;
        const LevelProblem* problem;
        const char* english;
        const char* shown;
    };
    // The cell is named only in the shown text, and only for the problem that has one. The count
    // of 3 also tests the plural forms of Russian and Polish, and the missing file the translation
    // of the system's own message.
    const Case cases[] = {
        {kEnglish, &ring, "the outer ring needs a positive wall, not 0",
         "cell (0, 3): the outer ring needs a positive wall, not 0"},
        {"de", &ring, "the outer ring needs a positive wall, not 0",
         "Feld (0, 3): der äußere Ring braucht eine positive Wand, nicht 0"},
        {"ru", &count, "holds 3 values; a level has 3600 (four blocks of 30 lines of 30)",
         "содержит 3 значения; в уровне их 3600 (четыре блока по 30 строк по 30)"},
        {"pl", &count, "holds 3 values; a level has 3600 (four blocks of 30 lines of 30)",
         "zawiera 3 wartości; poziom ma 3600 (cztery bloki po 30 wierszy po 30)"},
        {"de", &missing, "cannot read the level file: No such file or directory",
         "die Leveldatei lässt sich nicht lesen: Datei oder Ordner nicht gefunden"},
    };
    for (const Case& c : cases) {
        useLanguage(c.language, QUORVANE_GAME_DIR);
        EXPECT_EQ(c.problem->text.english(), c.english) << c.language;
        EXPECT_EQ(shownProblem(*c.problem), c.shown) << c.language;
    }
    // The language in use is shared state that outlasts this test, so it is put back for the tests
    // that follow.
    useLanguage(kEnglish);
}
