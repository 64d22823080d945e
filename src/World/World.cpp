/*
 * Holds the state of a level in play and moves it on one tick at a time, copies it, and hands it
 * to a visitor for reading, comparing and hashing. RunTick stores the input, then runs the rules
 * in a fixed order; what they report gathers in mEvents until the next tick. The rules rely on
 * enemies filling the front of mObjects, mNumEnemies of them, and on mpBoss pointing into that
 * list or being null. A new field of the state needs a line in both CopyFrom and VisitState, or
 * copies and comparisons miss it.
 */
#include "World/World.h"

#include "Character/Boss.h"
#include "HelperClasses/Hash.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Objects/SprayBottle.h"

#include <cstring>

// A level's objects: the cells' placements and the shots in flight, which a level of 900 cells never comes near.
static constexpr size_t kMostObjects = 100000;

World::World() : mFrameTime(kTickSeconds)
{
    // LoadMap leaves the cells a file does not reach as they were, so they need a defined value
    // from the start.
    std::memset(mMap, 0, sizeof(mMap));
}

World::World(const World& other) : mFrameTime(other.mFrameTime)
{
    CopyFrom(other);
}

World& World::operator=(const World& other)
{
    // CopyFrom empties this world's list before it walks the other's, so a world assigned to
    // itself would lose its objects.
    if (this != &other) CopyFrom(other);
    return *this;
}

// Every field but the objects is a value of its own; the objects are cloned in their order, and the boss is
// found again among the clones by its place in the list.
void World::CopyFrom(const World& other)
{
    mQuit = other.mQuit;
    mPlayer = other.mPlayer;
    mFrameTime = other.mFrameTime;
    mInput = other.mInput;
    mRandom = other.mRandom;
    mPause = other.mPause;
    mMini = other.mMini;
    std::memcpy(mMap, other.mMap, sizeof(mMap));
    mNumProjectiles = other.mNumProjectiles;
    mNumEnemies = other.mNumEnemies;
    mIsBossLevel = other.mIsBossLevel;
    mDifficulty = other.mDifficulty;
    mTick = other.mTick;
    mSprayHeld = other.mSprayHeld;
    mSprays = other.mSprays;
    mSpraysOnBugs = other.mSpraysOnBugs;
    mBugsSprayed = other.mBugsSprayed;
    mMarkersTaken = other.mMarkersTaken;
    mDamageTaken = other.mDamageTaken;
    mBugsAtStart = other.mBugsAtStart;
    mMarkersAtStart = other.mMarkersAtStart;
    mAssisted = other.mAssisted;
    mAimAssist = other.mAimAssist;
    mSounds = other.mSounds;
    mEvents = other.mEvents;
    mObjects.clear();
    // The old boss went with the old list; the pointer stays null unless the loop meets the other
    // world's boss.
    mpBoss = nullptr;
    for (Node<Object*>* node = other.mObjects.getHead(); node != nullptr; node = node->getNext()) {
        Object* const copy = node->getData()->Clone();
        mObjects.insertAtEnd(copy);
        // The cast is unchecked, so the Clone of a Boss must itself return a Boss.
        if (node->getData() == other.mpBoss) mpBoss = static_cast<Boss*>(copy);
    }
}

World World::NextLevel() const
{
    // Starting from a fresh World drops the objects, tick, tally, random state and assisted mark;
    // only what is copied below carries over. The objects are missing until LoadEnemies places
    // them.
    World next;
    next.mPlayer = mPlayer;
    // The old grid goes along because LoadMap keeps a cell's value wherever the new file has no
    // usable one.
    std::memcpy(next.mMap, mMap, sizeof(mMap));
    next.mMini = mMini;
    next.mDifficulty = mDifficulty;
    next.mAimAssist = mAimAssist;
    next.mSounds = mSounds;
    return next;
}

void World::setSounds(const std::vector<Mix_Chunk*>& sounds)
{
    // Only the pointers are copied, so worlds share the chunks. A sound's position in this table
    // is what StateBytes records for it.
    mSounds = sounds;
}

const std::vector<Mix_Chunk*>& World::sounds() const
{
    return mSounds;
}

// The tests call this too, so that they run the rules in the game's order.
bool World::RunTick(const TickInput& input)
{
    // The last tick's events end here, as do those of loading, such as the boss's laugh; a caller
    // must read them before this call.
    mEvents.clear();
    mInput = input;
    if (mInput.isPressed(Action::Map)) mMini = !mMini;
    // The aim is taken before the player turns or moves, so CheckShoot sprays what stood under the
    // crosshair as the tick began. The spray's range, however, is measured from where he stands
    // after moving.
    UpdateAim();
    UpdateRotation();
    UpdateMovement();
    CheckShoot();
    // Coming after CheckShoot, this also moves the shots fired in this very tick by their first
    // step.
    CheckHit();
    CheckPickup();
    CheckQuit();
    CheckPause();
    // This must come before CheckWin, so that the tick that removes a dead boss can also win the
    // level.
    CheckBoss();
    const bool won = CheckWin();
    // The winning tick counts too: a level begun at tick 0 and won in its 60th tick has a time of
    // 0:01.00.
    ++mTick;
    return won;
}

void World::GiveUpInPause()
{
    // The tick's CheckPause has already run, so the quit is set directly below. In a replay the
    // flag is there from the start and CheckPause sets the quit, which brings both to the same
    // state.
    mInput.gaveUpInPause = true;
    mQuit = true;
}

const std::vector<WorldEvent>& World::events() const
{
    // This is the live list, not a copy: the next tick, a new placement of objects or an
    // assignment to this world changes it.
    return mEvents;
}

void World::Report(WorldEvent event)
{
    mEvents.push_back(event);
}

void World::ReportSound(WorldEventKind kind, Mix_Chunk* sound)
{
    // No sound means no event, so callers such as CheckBoss can pass on what TakeSound gives them
    // in every tick without testing it.
    if (sound == nullptr) return;
    WorldEvent event;
    event.kind = kind;
    event.sound = sound;
    Report(event);
}

void World::ReportAskedSound(Character& character)
{
    // Called right after Shoot or TakeDamage, so the sound comes before the Spray or Sprayed event
    // of the same action.
    ReportSound(WorldEventKind::Sound, character.TakeSound());
}

int World::markersLeft() const
{
    int count = 0;
    for (Node<Object*>* node = mObjects.getHead(); node != nullptr; node = node->getNext())
        if (dynamic_cast<const Pickup*>(node->getData()) != nullptr) ++count;
    return count;
}

namespace {

// Every field as its bytes, the reals by their bits and the sounds by their slots, so that two worlds of one game
// compare by their bytes and a world's hash is the same on every run and every machine.
class StateBytes : public FieldVisitor {
public:
    // The table is kept by reference, so the world it belongs to must outlive this visitor.
    explicit StateBytes(const std::vector<Mix_Chunk*>& sounds) : mSounds(sounds) {}
    const std::vector<unsigned char>& bytes() const { return mBytes; }

    bool reading() const override { return false; }
    // Field names leave no bytes: renaming a field keeps the hash, while adding or moving one
    // changes it.
    void Begin(const char*) override {}
    void Field(const char*, int& value) override { Add(&value, sizeof(value)); }
    void Field(const char*, bool& value) override
    {
        const unsigned char byte = value ? 1 : 0;
        Add(&byte, 1);
    }
    // Comparing bits is stricter than ==: 0.0 and -0.0 count as different here.
    void Field(const char*, double& value) override { Add(&value, sizeof(value)); }
    void Field(const char*, std::uint32_t& value) override { Add(&value, sizeof(value)); }
    void Field(const char*, Mix_Chunk*& sound) override
    {
        // A chunk's address differs from run to run, its slot in the table does not.
        const int slot = soundSlot(mSounds, sound);
        Add(&slot, sizeof(slot));
    }
    // The closing zero byte is included to keep neighbouring words apart: "ab", "c" must not give
    // the same bytes as "a", "bc".
    void Word(const char*, std::string& word) override { Add(word.c_str(), word.size() + 1); }
    void Count(const char*, std::size_t& count, std::size_t) override
    {
        // Widened to 64 bits, so that the width of size_t on a platform does not show in the hash.
        const std::uint64_t wide = count;
        Add(&wide, sizeof(wide));
    }
    void Refuse(const char*, const std::string&) override {}

private:
    void Add(const void* data, size_t size)
    {
        const unsigned char* const bytes = static_cast<const unsigned char*>(data);
        mBytes.insert(mBytes.end(), bytes, bytes + size);
    }
    const std::vector<Mix_Chunk*>& mSounds;
    std::vector<unsigned char> mBytes;
};

} // namespace

static std::vector<unsigned char> stateBytes(const World& world, void (World::*look)(FieldVisitor&) const)
{
    StateBytes bytes(world.sounds());
    (world.*look)(bytes);
    // Returned by value, since the visitor and its buffer end with this function.
    return bytes.bytes();
}

bool World::operator==(const World& other) const
{
    // Each world looks its sounds up in its own table, so equal slots match even when the chunks
    // differ. Events are not visited and so not compared.
    return stateBytes(*this, &World::LookAtState) == stateBytes(other, &World::LookAtState);
}

std::uint64_t World::stateHash() const
{
    const std::vector<unsigned char> bytes = stateBytes(*this, &World::LookAtState);
    return fnv1a(bytes.data(), bytes.size());
}

std::uint64_t World::designStateHash() const
{
    const Vector2<double> pos = mPlayer.getPosition(), dir = mPlayer.getDirection();
    const double reals[] = {pos.x, pos.y, dir.x, dir.y};
    const int counts[] = {mPlayer.getHealth(), mPlayer.getAmmo(), mNumEnemies, mNumProjectiles, mObjects.size()};
    // A narrower hash than stateHash: the player, four counts and the objects' places in list
    // order, each call continuing from the last hash. Kinds of objects and the grid do not enter
    // it.
    std::uint64_t hash = fnv1a(reals, sizeof(reals));
    hash = fnv1a(counts, sizeof(counts), hash);
    for (Node<Object*>* node = mObjects.getHead(); node != nullptr; node = node->getNext()) {
        const Vector2<double> where = node->getData()->getPosition();
        const double place[] = {where.x, where.y};
        hash = fnv1a(place, sizeof(place), hash);
    }
    return hash;
}

// A blank object of a kind a world's text names, for its fields to be read into; null for a word that names none.
static Object* blankObject(const std::string& type)
{
    // These words must match what typeName returns for each class, as VisitState writes the one
    // and looks up the other. The caller owns the new object.
    if (type == "pickup") return new Pickup(0.0, 0.0, 0, 0, 0);
    if (type == "bottle") return new SprayBottle(0.0, 0.0, 0, 0);
    if (type == "shot") return new Projectile(0.0, 0.0, 0.0, 0.0, 0.0, 0, 0);
    if (type == "enemy") return new Enemy(0, 0, 0.0, 0.0, 0.0, 0);
    if (type == "boss") return new Boss(0, Vector2<double>(0.0, 0.0), 0);
    return nullptr;
}

void World::VisitState(FieldVisitor& visitor)
{
    // One function serves reading and writing, so the order of these calls is the format: moving a
    // line changes both the text and stateHash.
    visitor.Begin("state");
    visitor.Field("quit", mQuit);
    visitor.Field("frameTime", mFrameTime);
    visitor.Field("held", mInput.held);
    visitor.Field("pressed", mInput.pressed);
    visitor.Field("turn", mInput.turn);
    visitor.Field("padForward", mInput.padForward);
    visitor.Field("padLeftward", mInput.padLeftward);
    visitor.Field("padRun", mInput.padRun);
    visitor.Field("padSpray", mInput.padSpray);
    visitor.Field("pauseAsked", mInput.pause);
    visitor.Field("gaveUp", mInput.gaveUpInPause);
    // The generator's state passes through a copy, because setState may turn down a value that was
    // read.
    std::uint32_t random = mRandom.state();
    visitor.Field("random", random);
    if (visitor.reading() && !mRandom.setState(random)) visitor.Refuse("random", "not a state of the generator");
    visitor.Field("pause", mPause);
    visitor.Field("map", mMini);
    visitor.Field("shots", mNumProjectiles);
    visitor.Field("bugs", mNumEnemies);
    visitor.Field("bossLevel", mIsBossLevel);
    visitor.Enumerator("difficulty", mDifficulty, static_cast<int>(Difficulty::Easy),
                       static_cast<int>(Difficulty::Hard));
    visitor.Field("tick", mTick);
    visitor.Field("sprayHeld", mSprayHeld);
    visitor.Field("sprays", mSprays);
    visitor.Field("spraysOnBugs", mSpraysOnBugs);
    visitor.Field("bugsSprayed", mBugsSprayed);
    visitor.Field("markersTaken", mMarkersTaken);
    visitor.Field("damageTaken", mDamageTaken);
    visitor.Field("bugsAtStart", mBugsAtStart);
    visitor.Field("markersAtStart", mMarkersAtStart);
    visitor.Field("assisted", mAssisted);
    visitor.Enumerator("aimAssist", mAimAssist, static_cast<int>(AimAssist::Off), static_cast<int>(AimAssist::Strong));
    for (auto& row : mMap) {
        visitor.Begin("cells");
        for (mapTile& cell : row) {
            visitor.Field(nullptr, cell.floor);
            visitor.Field(nullptr, cell.wall);
            visitor.Field(nullptr, cell.enemy);
            visitor.Field(nullptr, cell.ceiling);
        }
    }
    visitor.Begin("player");
    mPlayer.VisitFields(visitor);

    size_t count = static_cast<size_t>(mObjects.size());
    visitor.Begin("objects");
    visitor.Count(nullptr, count, kMostObjects);
    int boss = -1;
    // The count was taken first, since clearing the list would lose it for a visitor that looks. A
    // reader starts with no objects and no boss pointer left from before.
    if (visitor.reading()) {
        mObjects.clear();
        mpBoss = nullptr;
    }
    Node<Object*>* node = mObjects.getHead();
    for (size_t i = 0; i < count; ++i) {
        visitor.Begin("object");
        // While reading, the list was just emptied and node is null, so it must not be followed.
        std::string type = visitor.reading() ? "" : node->getData()->typeName();
        visitor.Word(nullptr, type);
        Object* object = nullptr;
        if (visitor.reading()) {
            object = blankObject(type);
            if (object == nullptr) {
                visitor.Refuse("object", "\"" + type + "\" names no kind of object");
                // Without a known kind there is no telling which fields follow, so reading stops
                // here.
                return;
            }
            // The list takes the object before its fields are read, so it has an owner however the
            // reading goes on.
            mObjects.insertAtEnd(object);
        } else {
            object = node->getData();
            node = node->getNext();
            // The boss is written as a place in the list, since a pointer means nothing to a later
            // run; -1 stands for no boss.
            if (object == mpBoss) boss = static_cast<int>(i);
        }
        object->VisitFields(visitor);
    }
    visitor.Begin("boss");
    visitor.Field(nullptr, boss, -1, static_cast<int>(count) - 1);
    // Within the list as read: a refused count or index leaves the reader's values as they came, and the list may
    // hold fewer objects than the text claimed.
    if (visitor.reading() && boss >= 0 && boss < mObjects.size()) {
        // The index comes from the text and may point at another kind of object, so the cast is
        // checked.
        mpBoss = dynamic_cast<Boss*>(mObjects[boss]);
        if (mpBoss == nullptr) visitor.Refuse("boss", "object " + std::to_string(boss) + " is no boss");
    }
}

// The visitors that only look are handed the fields by reference as the readers are, and change none of them.
void World::LookAtState(FieldVisitor& visitor) const
{
    // Pass only visitors whose reading() is false: a reader would clear and refill a world the
    // caller holds as const.
    const_cast<World&>(*this).VisitState(visitor);
}

// The rules index the list by these counts, so a world whose counts do not say what its list holds is refused.
std::string World::CheckCounts() const
{
    int enemies = 0, shots = 0, index = 0;
    for (Node<Object*>* node = mObjects.getHead(); node != nullptr; node = node->getNext(), ++index) {
        const bool enemy = dynamic_cast<const Enemy*>(node->getData()) != nullptr;
        // Both numbers stay equal while only enemies have been met. For enemy, shot, enemy the
        // third object has index 2 with one enemy counted, and the world is refused.
        if (enemy && index != enemies) return "an enemy stands after other objects";
        if (enemy) ++enemies;
        if (dynamic_cast<const Projectile*>(node->getData()) != nullptr) ++shots;
    }
    // EnemiesFire takes the first mNumEnemies positions, and CheckHit and CheckPickup start right
    // behind them, so a wrong count would make them skip objects or run past the list.
    if (enemies != mNumEnemies)
        return "bugs " + std::to_string(mNumEnemies) + " but " + std::to_string(enemies) + " enemies";
    if (shots != mNumProjectiles)
        return "shots " + std::to_string(mNumProjectiles) + " but " + std::to_string(shots) + " in flight";
    // An empty text means that the counts and the order agree with the list.
    return "";
}
