// Any bytes as a level file: the loader reads them into a fresh game's grid, the level is populated from it, the
// player put where the file's own lines say and the file's format checked as the level checker checks it, and a
// few frames are drawn and played on it with actions held, so that every code a file can hold in any cell meets
// the renderer, the minimap and the rules.
#include "FuzzSupport.h"

#include "Game/Game.h"
#include "Platform/quickcg.h"
#include "World/LevelRules.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

static constexpr int kFrames = 3;
// A small view: every column and row runs the same code as on the full screen, at a hundredth of the cost.
static constexpr int kViewWidth = 80;
static constexpr int kViewHeight = 60;
static const char* const kLevelName = "Fuzzed";
// After a first tick at rest, the player runs forward, turning and spraying, a quick turn a tick.
static const unsigned kHeld =
    TickInput::bit(Action::Forward) | TickInput::bit(Action::Run) | TickInput::bit(Action::Spray);
static constexpr double kTurn = 0.25;

// One game for every input, its tables loaded once; each input starts it afresh but for them.
static Game* gGame = nullptr;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    gGame = new Game(kViewWidth, kViewHeight);
    gGame->LoadTextures(); // no picture files here: every slot is blank, but every slot is there to be read
    return 0;
}

static void startAfresh(Game& game)
{
    game.world().mObjects.clear();
    game.world().mNumEnemies = 0;
    game.world().mNumProjectiles = 0;
    game.world().mIsBossLevel = false;
    game.mQuit = false;
    game.world().mMini = false;
    std::memset(game.world().mMap, 0, sizeof(game.world().mMap));
    game.world().mPlayer = Player();
    game.InitPlayer();
    game.world().mPlayer.setAmmo(100);
}

static void playFrame(Game& game, const TickInput& input)
{
    game.Render();
    game.DrawCrosshair();
    game.PrintHUD();
    game.DrawMap();
    game.RunTick(input);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(std::string("Maps/") + kLevelName + ".txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Game& game = *gGame;
    startAfresh(game);
    game.LoadMap(kLevelName);
    game.LoadEnemies(kLevelName);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const LevelInfo info = readLevelInfo(text, &problems);
    if (info.start) game.setPlayerPos(info.start->x, info.start->y);
    if (info.facing) game.world().FacePlayer(*info.facing);
    checkLevelText(text);

    playFrame(game, TickInput());
    TickInput running;
    running.held = kHeld;
    running.turn = kTurn;
    for (int frame = 1; frame < kFrames; ++frame) playFrame(game, running);
    return 0;
}
