// A bug of a level. It stands where the level placed it, fires at the player at a cadence counted in ticks,
// shows a hurt picture below half health, and asks for its hurt and death sounds. The kind constructor fills in
// a kind's facts from its row of the kinds' table.
#pragma once

#include "Character/Character.h"
#include "HelperClasses/Assets.h"
#include "HelperClasses/Translate.h"

#include <cstdint>
#include <iterator>
#include <vector>

// The fixed underlying type makes every int a valid value, so that a kind outside the table stays well defined.
enum Enemies : int { eCockroach, eCaterpillar, eGrasshopper, eMosquito, eSpider, eWasp, eWorm, eBoss };
inline constexpr int kEnemyKinds = eBoss + 1;
inline constexpr Enemies kNoKind = static_cast<Enemies>(-1); // an enemy made from numbers, not from a kind
inline constexpr int kNoSound = -1;
inline constexpr int kBugShotDelay = 85; // the cadence's steps a bug adds per shot

// Every fact of a kind of enemy, read by the level loader, the captions, the level checker and the scripted player
// as well as by the constructor: a new kind is a new row.
struct EnemyKind {
    std::int32_t code; // the number that places it in a level file's enemy block
    const char* name;  // the kind alone, as the level editor's palette names it, marked for translation
    // The captions' words, in English and marked for translation: for one ("wasp fires") and for several of the
    // kind doing the same from one side ("%d wasps fire"); each a message of its own, since languages bend the
    // name to what happens and to the number.
    EventCaption fires;
    EventCaption hurt;
    EventCaption killed;
    double speed;
    int health;      // both the full and the starting health
    int damage;      // of each shot
    int shotDelay;   // the cadence's steps added per shot
    int texture;     // Textures
    int hurtTexture; // below half health
    int damageSound; // Sounds index, or kNoSound
    int deathSound;
};
// Indexed by Enemies, beside the enumeration so that a new kind is one enumerator and one row: the code (the
// index plus one), its name, the captions of its shot, its hurt and its death, speed, health, a shot's damage, the cadence's
// delay, the texture and the hurt one, the hurt and the death sounds. The level loader builds the boss as a Boss,
// from its row here as well.
inline constexpr EnemyKind kEnemyKindRows[] = {
    {1,
     trLaterIn("palette", "cockroach"),
     {trLater("cockroach fires"), trnLater("%d cockroach fires", "%d cockroaches fire")},
     {trLater("cockroach hurt"), trnLater("%d cockroach hurt", "%d cockroaches hurt")},
     {trLater("cockroach killed"), trnLater("%d cockroach killed", "%d cockroaches killed")},
     5.0,
     1,
     1,
     kBugShotDelay,
     cock,
     cockHurt,
     Cockroach,
     CockroachDeath},
    {2,
     trLaterIn("palette", "caterpillar"),
     {trLater("caterpillar fires"), trnLater("%d caterpillar fires", "%d caterpillars fire")},
     {trLater("caterpillar hurt"), trnLater("%d caterpillar hurt", "%d caterpillars hurt")},
     {trLater("caterpillar killed"), trnLater("%d caterpillar killed", "%d caterpillars killed")},
     3.0,
     5,
     3,
     kBugShotDelay,
     caterpillar,
     caterpillarHurt,
     kNoSound,
     Caterpillar},
    {3,
     trLaterIn("palette", "grasshopper"),
     {trLater("grasshopper fires"), trnLater("%d grasshopper fires", "%d grasshoppers fire")},
     {trLater("grasshopper hurt"), trnLater("%d grasshopper hurt", "%d grasshoppers hurt")},
     {trLater("grasshopper killed"), trnLater("%d grasshopper killed", "%d grasshoppers killed")},
     5.0,
     1,
     1,
     kBugShotDelay,
     grasshopper,
     grasshopperHurt,
     kNoSound,
     Grasshopper},
    {4,
     trLaterIn("palette", "mosquito"),
     {trLater("mosquito fires"), trnLater("%d mosquito fires", "%d mosquitoes fire")},
     {trLater("mosquito hurt"), trnLater("%d mosquito hurt", "%d mosquitoes hurt")},
     {trLater("mosquito killed"), trnLater("%d mosquito killed", "%d mosquitoes killed")},
     5.0,
     1,
     5,
     kBugShotDelay,
     mosquito,
     mosquitoHurt,
     Mosquito,
     MosqDeath},
    {5,
     trLaterIn("palette", "spider"),
     {trLater("spider fires"), trnLater("%d spider fires", "%d spiders fire")},
     {trLater("spider hurt"), trnLater("%d spider hurt", "%d spiders hurt")},
     {trLater("spider killed"), trnLater("%d spider killed", "%d spiders killed")},
     5.0,
     10,
     5,
     kBugShotDelay,
     spider,
     spiderHurt,
     kNoSound,
     Spider},
    {6,
     trLaterIn("palette", "wasp"),
     {trLater("wasp fires"), trnLater("%d wasp fires", "%d wasps fire")},
     {trLater("wasp hurt"), trnLater("%d wasp hurt", "%d wasps hurt")},
     {trLater("wasp killed"), trnLater("%d wasp killed", "%d wasps killed")},
     5.0,
     5,
     5,
     kBugShotDelay,
     wasp,
     waspHurt,
     Wasp,
     WaspDead},
    {7,
     trLaterIn("palette", "worm"),
     {trLater("worm fires"), trnLater("%d worm fires", "%d worms fire")},
     {trLater("worm hurt"), trnLater("%d worm hurt", "%d worms hurt")},
     {trLater("worm killed"), trnLater("%d worm killed", "%d worms killed")},
     1.0,
     5,
     3,
     kBugShotDelay,
     worm,
     wormHurt,
     Worm2,
     Worm},
    {8,
     trLaterIn("palette", "monster"),
     {trLater("monster fires"), trnLater("%d monster fires", "%d monsters fire")},
     {trLater("monster hurt"), trnLater("%d monster hurt", "%d monsters hurt")},
     {trLater("monster killed"), trnLater("%d monster killed", "%d monsters killed")},
     2.0,
     50,
     10,
     50,
     nerd,
     0,
     kNoSound,
     kNoSound},
};
static_assert(std::size(kEnemyKindRows) == kEnemyKinds, "one row per kind of enemy");
// The row of a kind, or null for a kind outside the table.
const EnemyKind* enemyKind(Enemies kind);

class Enemy : public Character {
public:
    // soundlist is the game's table indexed by Sounds; a kind outside the table gets zeros and no sounds.
    Enemy(const Enemies& enemy, double posX, double posY, const std::vector<Mix_Chunk*>& soundlist);
    Enemy(int health, int damage, double speed, Vector2<double> pos, int texture);
    Enemy(int health, int damage, double speed, double posX, double posY, int texture);

    void TakeDamage(int damage) override; // asks for its hurt or death sound; the hurt texture below half health
    void Shoot() override;                // restarts the fire cadence; the caller launches the shot
    void Die() override;                  // asks for its death sound
    virtual bool CanShoot();              // call exactly once per tick: each call is one step of the cadence
    Object* Clone() const override;
    const char* typeName() const override;
    void VisitFields(FieldVisitor& visitor) override;

    Enemies getKind() const; // kNoKind for one made from numbers
    int getDamage() const;   // what one shot of this enemy does to the player
    void setDamage(const int& damage);
    int getShotInterval() const; // ticks from one shot to the next
    void setShotInterval(int ticks);
    // Under the crosshair as the rules' aim found it at the start of this tick's rules (World::UpdateAim).
    bool isUnderCrosshair() const;
    void setUnderCrosshair(bool under);
    // The design names these four, which its sprite pass wrote for the spray to read; the rules' aim above took
    // their place, and nothing in the game calls them.
    bool isVisible() const;
    void setVisibility(const bool& visibility);
    int getCameraX() const;
    void setCameraX(const int& cameraX);
    int getHurtTexture() const; // the design names it; nothing in the game calls it
    void setHurtTexture(int texture);

protected:
    Enemies mKind = kNoKind;
    int mDamage;
    int mCameraX;
    int mShotTime;    // the shot counter must pass this before the next shot
    int mOldShotTime; // the shot counter: one step per CanShoot call
    int mShootDelay;  // counter steps added per shot
    bool mIsVisible;
    int mHurtTexture;
    bool mUnderCrosshair = false;
};
