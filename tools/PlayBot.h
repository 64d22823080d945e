// A scripted player for play-testing levels: it reads the level as a player reads the screen (where the bugs,
// markers, bottles and shots are), walks, turns and sprays by holding keys through the platform layer's test
// hooks, once per frame. He picks spraying spots out of other bugs' view, walks round their fire, ducks behind
// cover when a shot homes in, fetches markers when hurt and a bottle when the can runs short. A careful player
// sprays only with the crosshair on a bug in reach and refills early; a careless one keeps the trigger down
// whenever a bug is within reach, wherever he looks, so that most of his sprays miss, and refills only once the
// can is dry.
#pragma once

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Vector2.h"

#include <map>
#include <set>
#include <vector>

class Game;
class Enemy;

struct PlayStats {
    int frames = 0;
    int sprays = 0; // frames in which a shot left the can
    int markers = 0;
    int lowestHealth = 100;
    int damageTaken = 0;   // health lost to shots over the level
    bool stranded = false; // the can ran dry with bugs alive and no bottle left lying
};

class PlayBot {
public:
    PlayBot(Game& game, bool careful, bool trace); // trace: a line of state every second of game time
    void StartLevel();                             // call before Game::Play: forgets the last level's plan
    void Step();                                   // call once per frame: decides which keys are held
    const PlayStats& stats() const { return mStats; }

private:
    struct Cell {
        int x, y;
    };
    struct Foe {
        Enemy* enemy;
        Vector2<double> pos;
        int threat;
        int health;
        bool boss;
    }; // threat: see liveFoes
    using Visibility = std::vector<std::vector<bool>>;

    std::vector<Foe> liveFoes() const;
    std::vector<Vector2<double>> markers() const;
    std::vector<Vector2<double>> bottles() const;
    bool seesWholly(int x, int y, const Vector2<double>& target);
    bool hemmedIn(int x, int y, const Vector2<double>& target) const;
    const Visibility& cellsSeeing(const Vector2<double>& target);
    std::vector<std::vector<int>> exposure(const std::vector<Foe>& foes, const Foe* except);
    void plan(const std::vector<Foe>& foes);
    bool planPath(const Cell& goal, const std::vector<std::vector<int>>& danger);
    bool fetch(const std::vector<Vector2<double>>& items, const std::vector<std::vector<double>>& walkCost,
               const std::vector<std::vector<int>>& danger);
    int ammoToFetch() const;
    bool inDanger();
    std::vector<std::vector<int>> stepsToCover(const std::vector<Foe>& foes);
    void seekCover(const std::vector<Foe>& foes);
    int dodgeKey();
    bool walk(const Vector2<double>* lookAt);  // true once the path's end is reached; looks at lookAt meanwhile
    bool aimAt(const Vector2<double>& target); // true when the crosshair is on it
    void holdKeys(bool forward, bool left, bool right, bool fire);

    Game& mGame;
    bool mCareful;
    bool mTrace;
    PlayStats mStats;
    std::map<int, Visibility> mSeeing; // by target cell
    std::vector<Cell> mPath;           // cells still to walk through
    const Enemy* mTarget = nullptr;
    Vector2<double> mTargetPos{0, 0};
    int mCoverFrames = 0; // frames left to wait behind cover
    int mReplanIn = 0;
    int mStuckFrames = 0;
    Vector2<double> mLastPos{0, 0};
    int mLastAmmo = 0;
    int mLastMarkers = 0;
    int mLastHealth = -1;
    std::set<int> mBadSpots; // cells from which the crosshair never landed on the target
    int mWaitFrames = 0;
    int mTargetHealth = -1;
};
