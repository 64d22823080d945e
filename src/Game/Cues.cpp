// What the rules report, played and shown as the player's settings ask: the sounds started, the captions of speech
// and of events with the side they come from, and the cues of being hit.
#include "Game/Game.h"

#include "HelperClasses/SpokenLines.h"
#include "HelperClasses/Translate.h"
#include "Platform/Sound.h"
#include "Platform/Speech.h"

#include <algorithm>
#include <cmath>

// A bug's shot is captioned when the player could see it leave: near enough and with no wall between.
static constexpr double kShotCaptionReach = 10.0; // cells
static constexpr double kSightStep = 0.05;        // cells between the points tested along the line of sight
// Nearer than this, what happens happens where the player stands (his own can, say), and narration gives no side.
static constexpr double kOwnPlaceCells = 0.01;

// What a caption says of a bug, and of several of its kind doing the same: its kind's words for what happened.
static ReportWords bugCaption(Enemies kind, EventCaption EnemyKind::*words, EventCaption unknown)
{
    const EnemyKind* const row = enemyKind(kind);
    const EventCaption caption = row != nullptr ? row->*words : unknown;
    return {tr(caption.one), caption.many};
}

static bool inSight(const mapTile (&map)[kMapSize][kMapSize], Vector2<double> from, Vector2<double> to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length <= kShotCaptionReach)) return false;
    const int steps = static_cast<int>(length / kSightStep);
    for (int i = 1; i < steps; ++i) {
        const double x = from.x + dx * i / steps, y = from.y + dy * i / steps;
        if (!insideGrid(x, y)) return false;
        if (map[static_cast<int>(x)][static_cast<int>(y)].wall != 0) return false;
    }
    return true;
}

void Game::Heard(Mix_Chunk* sound)
{
    if (mCaptionMode == CaptionMode::Off) return;
    const int slot = soundSlot(mSounds, sound);
    const SpokenLine* line = slot >= 0 ? spokenLineOf(slot) : nullptr;
    if (line == nullptr) return;
    // TRANSLATORS: a caption of speech: who speaks, then what is said ("Dorv: Try to catch this!").
    const std::string said =
        formatText(trc("speech caption", "%s: %s"), trc("speaker", line->speaker), tr(line->words));
    mCaptions.Say(said, soundSeconds(sound));
    speak(said, SpeechKind::Said);
}

// How narration gives the side of what happens, as the captions' marks do.
static const char* spokenSide(Quarter quarter)
{
    switch (quarter) {
    case Quarter::Left: return trc("spoken side", "left");
    case Quarter::Right: return trc("spoken side", "right");
    case Quarter::Behind: return trc("spoken side", "behind");
    case Quarter::Front: break;
    }
    return trc("spoken side", "ahead");
}

void Game::ReportEvent(const ReportWords& words, Vector2<double> place)
{
    if (mCaptionMode != CaptionMode::All) return;
    mCaptions.Report({"[" + words.one + "]", words.many}, place, 0.0);
    const Player& player = mWorld.mPlayer;
    const Vector2<double> eye = player.getPosition();
    const double dx = place.x - eye.x, dy = place.y - eye.y;
    if (dx * dx + dy * dy < kOwnPlaceCells * kOwnPlaceCells) speak(words.one, SpeechKind::Event);
    // TRANSLATORS: narration of something that happened and the side it happened on ("wasp fires, left").
    else
        speak(formatText(trc("spoken event", "%s, %s"), words.one.c_str(),
                         spokenSide(quarterOf(eye, player.getDirection(), place))),
              SpeechKind::Event);
}

void Game::NoticeHit(const WorldEvent& hit)
{
    if (mDamageCueMode == DamageCueMode::Off) return;
    const Player& player = mWorld.mPlayer;
    if (mDamageCues.Hit(quarterOf(player.getPosition(), player.getDirection(), hit.place)))
        playSound(loadedSound(mSounds, hurtSoundOf(hit.damage)));
}

void Game::PlayEvents(size_t from)
{
    const std::vector<WorldEvent>& events = mWorld.events();
    for (size_t i = from; i < events.size(); ++i) {
        const WorldEvent& event = events[i];
        switch (event.kind) {
        case WorldEventKind::Sound:
        case WorldEventKind::Quip:
        case WorldEventKind::Taunt: playSound(event.sound); break;
        case WorldEventKind::Shot:
            if (mCaptionMode == CaptionMode::All && inSight(mWorld.mMap, mWorld.mPlayer.getPosition(), event.place))
                ReportEvent(bugCaption(event.bug, &EnemyKind::fires,
                                       {trLater("bug fires"), trnLater("%d bug fires", "%d bugs fire")}),
                            event.place);
            break;
        case WorldEventKind::Sprayed:
            ReportEvent(event.killed ? bugCaption(event.bug, &EnemyKind::killed,
                                                  {trLater("bug killed"), trnLater("%d bug killed", "%d bugs killed")})
                                     : bugCaption(event.bug, &EnemyKind::hurt,
                                                  {trLater("bug hurt"), trnLater("%d bug hurt", "%d bugs hurt")}),
                        event.place);
            break;
        case WorldEventKind::PickedUp:
            if (event.bottle)
                ReportEvent({tr("bottle picked up"), trnLater("%d bottle picked up", "%d bottles picked up")},
                            event.place);
            else
                ReportEvent({tr("marker picked up"), trnLater("%d marker picked up", "%d markers picked up")},
                            event.place);
            break;
        case WorldEventKind::EmptySpray: ReportEvent({tr("spray can empty"), {}}, event.place); break;
        case WorldEventKind::Spray: mLastSprayTick = mWorld.mTick; break;
        case WorldEventKind::Hit:
            mLastHitTick = mWorld.mTick;
            NoticeHit(event);
            break;
        }
    }
}

void Game::DrawCaptions()
{
    mRenderer.DrawCaptions(Picture().captions);
}

void Game::DrawDamageEdges()
{
    mRenderer.DrawDamageEdges(Picture().edges);
}

void Game::AdvanceCues(double seconds)
{
    mCaptions.Advance(seconds);
    mDamageCues.Advance(seconds);
}

const CaptionQueue& Game::captions() const
{
    return mCaptions;
}

const DamageCues& Game::damageCues() const
{
    return mDamageCues;
}
