// The captions of play and the cues of being hit: what the rules report, turned into lines and sounds as the
// player's settings ask, and drawn over the picture.
#include "Game/Game.h"

#include "Character/Boss.h"
#include "Character/Enemy.h"
#include "Game/HudBar.h"
#include "HelperClasses/SpokenLines.h"
#include "Objects/Pickup.h"
#include "Objects/SprayBottle.h"
#include "Platform/Sound.h"
#include "Platform/Text.h"

#include <algorithm>
#include <cmath>

// A bug's shot is captioned when the player could see it leave: near enough and with no wall between.
static constexpr double kShotCaptionReach = 10.0; // cells
static constexpr double kSightStep = 0.05;        // cells between the points tested along the line of sight

// The band: whole-number scales of the font, lines a little apart, a margin around them, clear of the HUD.
static constexpr int kNormalCaptionScale = 2;
static constexpr int kLargeCaptionScale = 3;
static constexpr int kGlyphRows = 8;
static constexpr int kCaptionLineGap = 4;
static constexpr int kBandMargin = 6;
static constexpr int kBandAboveHud = 8;
static const ColorRGB kBandColor(16, 16, 16);
static const ColorRGB kCaptionColor(255, 255, 255);

// The red edge: how deep into the view it reaches and how strong it is at the edge itself.
static constexpr int kEdgeDepth = 28;
static constexpr double kEdgeOpacity = 0.7;
static constexpr Uint32 kEdgeRed = 0xFF0000;

// The name a caption gives a bug, by its picture.
static const char* bugName(const Enemy& enemy)
{
    if (dynamic_cast<const Boss*>(&enemy) != nullptr) return "monster";
    switch (enemy.getTexture()) {
    case cock:
    case cockHurt: return "cockroach";
    case caterpillar:
    case caterpillarHurt: return "caterpillar";
    case grasshopper:
    case grasshopperHurt: return "grasshopper";
    case mosquito:
    case mosquitoHurt: return "mosquito";
    case spider:
    case spiderHurt: return "spider";
    case wasp:
    case waspHurt: return "wasp";
    case worm:
    case wormHurt: return "worm";
    default: return "bug";
    }
}

static bool inSight(const mapTile (&map)[kMapSize][kMapSize], Vector2<double> from, Vector2<double> to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length <= kShotCaptionReach)) return false;
    const int steps = static_cast<int>(length / kSightStep);
    for (int i = 1; i < steps; ++i) {
        const double x = from.x + dx * i / steps, y = from.y + dy * i / steps;
        if (x < 0.0 || y < 0.0 || x >= kMapSize || y >= kMapSize) return false;
        if (map[static_cast<int>(x)][static_cast<int>(y)].wall != 0) return false;
    }
    return true;
}

void Game::Heard(Mix_Chunk* sound)
{
    if (mCaptionMode == CaptionMode::Off) return;
    const auto found = std::find(mSounds.begin(), mSounds.end(), sound);
    if (found == mSounds.end()) return;
    const SpokenLine* line = spokenLineOf(static_cast<int>(found - mSounds.begin()));
    if (line != nullptr) mCaptions.Say(std::string(line->speaker) + ": " + line->words, soundSeconds(sound));
}

void Game::ReportEvent(const std::string& words, Vector2<double> place)
{
    if (mCaptionMode == CaptionMode::All) mCaptions.Report("[" + words + "]", place, 0.0);
}

void Game::NoticeShot(const Enemy& enemy)
{
    if (mCaptionMode != CaptionMode::All || !inSight(mMap, mPlayer.getPosition(), enemy.getPosition())) return;
    ReportEvent(std::string(bugName(enemy)) + " fires", enemy.getPosition());
}

void Game::NoticeSprayed(const Enemy& enemy)
{
    ReportEvent(std::string(bugName(enemy)) + (enemy.isDead() ? " killed" : " hurt"), enemy.getPosition());
}

void Game::NoticePickup(const Object& object)
{
    if (dynamic_cast<const Pickup*>(&object) != nullptr) ReportEvent("marker picked up", object.getPosition());
    else if (dynamic_cast<const SprayBottle*>(&object) != nullptr)
        ReportEvent("bottle picked up", object.getPosition());
}

void Game::NoticeEmptySpray()
{
    ReportEvent("spray can empty", mPlayer.getPosition());
}

void Game::NoticeHit(Vector2<double> from, int damage)
{
    if (mDamageCueMode == DamageCueMode::Off) return;
    if (mDamageCues.Hit(quarterOf(mPlayer.getPosition(), mPlayer.getDirection(), from)))
        playSound(loadedSound(mSounds, hurtSoundOf(damage)));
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

void Game::DrawCaptions()
{
    if (mCaptions.empty()) return;
    const int whole = mLayout.wholeScale; // a larger picture takes larger letters, still whole pixels each
    const int scale = (mLargeCaptions ? kLargeCaptionScale : kNormalCaptionScale) * whole;
    const int gap = kCaptionLineGap * whole, margin = kBandMargin * whole;
    const int pitch = kGlyphRows * scale + gap;
    const size_t columns = static_cast<size_t>(std::max(1, (mBuffer.width() - 2 * margin) / textWidth("M", scale)));
    std::vector<std::string> rows;
    for (const std::string& line : mCaptions.lines(mPlayer.getPosition(), mPlayer.getDirection()))
        for (std::string& row : captionRows(line, columns)) rows.push_back(std::move(row));
    int widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, textWidth(row, scale));
    const int bandHeight = static_cast<int>(rows.size()) * pitch - gap + 2 * margin;
    const int bandWidth = widest + 2 * margin;
    const int bandTop = rowsAboveHud(*this, mBuffer.height()) - kBandAboveHud * whole - bandHeight;
    const int bandLeft = (mBuffer.width() - bandWidth) / 2;
    fillRect(bandLeft, bandTop, bandWidth, bandHeight, kBandColor);
    int y = bandTop + margin;
    for (const std::string& row : rows) {
        drawText(row, (mBuffer.width() - textWidth(row, scale)) / 2, y, kCaptionColor, scale);
        y += pitch;
    }
}

// Each edge fades from its side into the view, the bottom edge standing on the HUD bar.
void Game::DrawDamageEdges()
{
    if (mDamageCueMode != DamageCueMode::All) return;
    const int width = mBuffer.width();
    const int rows = rowsAboveHud(*this, mBuffer.height());
    const int edgeDepth = mLayout.length(kEdgeDepth);
    const auto blend = [this](int x, int y, double opacity) {
        const Uint32 pixel = mBuffer[y][x];
        Uint32 out = 0;
        for (const int shift : {16, 8, 0}) {
            const double was = (pixel >> shift) & 0xFF, red = (kEdgeRed >> shift) & 0xFF;
            out |= static_cast<Uint32>(std::lround(was + (red - was) * opacity)) << shift;
        }
        mBuffer[y][x] = out;
    };
    for (const Quarter quarter : {Quarter::Front, Quarter::Left, Quarter::Right, Quarter::Behind}) {
        const double strength = mDamageCues.edgeStrength(quarter) * kEdgeOpacity;
        if (strength <= 0.0) continue;
        for (int depth = 0; depth < edgeDepth; ++depth) {
            const double opacity = strength * (1.0 - static_cast<double>(depth) / edgeDepth);
            switch (quarter) {
            case Quarter::Front:
                if (depth < rows)
                    for (int x = 0; x < width; ++x) blend(x, depth, opacity);
                break;
            case Quarter::Behind:
                if (rows - 1 - depth >= 0)
                    for (int x = 0; x < width; ++x) blend(x, rows - 1 - depth, opacity);
                break;
            case Quarter::Left:
                if (depth < width)
                    for (int y = 0; y < rows; ++y) blend(depth, y, opacity);
                break;
            case Quarter::Right:
                if (width - 1 - depth >= 0)
                    for (int y = 0; y < rows; ++y) blend(width - 1 - depth, y, opacity);
                break;
            }
        }
    }
}
