#include "Cutscene/Cutscene.h"

#include "Cutscene/LargeText.h"
#include "Cutscene/Song.h"
#include "HelperClasses/Languages.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/SharpPictures.h"
#include "Platform/Sound.h"
#include "Platform/Speech.h"

#include <algorithm>
#include <cctype>
#include <iostream>

static constexpr int kDanceSlot = DANCINGDORV;
static constexpr int kCreditsSlot = CREDITS;
static constexpr double kDanceDelaySeconds = 0.3;
static constexpr int kEffectsFadeOutMs = 1200;
static constexpr double kCharactersPerMs = 0.05; // one caption character every 20 ms
static constexpr double kFastTypingFactor = 4.0;
static constexpr Uint16 kWholeCaption = 0xFFFF; // more characters than any caption has
static constexpr double kWaitStepSeconds = 0.001;

// Caption layout: large glyphs typed below the picture.
static constexpr int kCaptionX = 20;
static constexpr int kCaptionY = 420;
static constexpr int kGlyphAdvance = kLargeGlyphAdvance;
// A glyph's last row of dots would meet the first row of the line below (a comma's tail touching a letter): lines
// stand a blank font pixel apart, which six lines, the longest caption, still fit below the picture.
static constexpr int kLinePitch = kLargeGlyphAdvance + kLargeDotPitch;
static constexpr int kLineLength = 47;
static const ColorRGB kCaptionColor(0, 255, 0);

void CutsceneManager::PlayRange(int start, int end, bool skippable, const char* song, int autoSpeed)
{
    start = std::max(start, 0);
    end = std::min(end, kCutsceneSlots - 1);
    // The player may have chosen another language in play since the scenes were loaded.
    if (languageChanges() != mLanguageSeen) {
        LoadImages();
        LoadText();
    }
    // The story takes nothing from the pointer, and a pointer resting in the middle of its pictures spoils them.
    hidePointer();
    fitScreenPicture(); // its pictures are the design's or their drawings at the screen's pixels, even over play
    Song music(song != nullptr ? song : "");
    music.Load();
    music.Play();
    // One write: a sound whose start fails on its own thread may print at the same moment.
    std::cout << ("playing cutscenes " + std::to_string(start + 1) + " to " + std::to_string(end + 1) + "\n");

    // A player who asked the story to wait for him gets the timed scenes as the skippable ones are played: each
    // waits for a key once its caption stands, and a key completes a caption being typed.
    skippable = skippable || mPace.waitForKeys;
    for (int i = start; i <= end; ++i) {
        if (i == kCreditsSlot) {
            std::cout << "Playing credits " << '\n';
            PlayCredits();
        } else if (i == kDanceSlot) {
            std::cout << "Dancing Dorv " << '\n';
            DancingDorv(kDanceDelaySeconds);
            fadeOutEffects(kEffectsFadeOutMs);
        } else if (mNumFrames[i] != 0) {
            std::cout << "displaying scene " << i + 1 << '\n';
            DrawCutscene(i, skippable, mSceneType[i], mFrameSpeeds[i], mNumFrames[i], autoSpeed);
        }
    }
}

void CutsceneManager::DrawCutscene(int scene, bool skippable, SceneType type, double frameSpeed, int numFrames,
                                   int autoSpeed)
{
    if (scene < 0 || scene >= kCutsceneSlots) return;
    autoSpeed = std::max(autoSpeed, 0);
    // This scene's frames and what follows it are drawn sharp while it shows.
    for (int slot = scene; slot <= std::min(scene + std::max(numFrames, 1), kCutsceneSlots - 1); ++slot) Prepare(slot);
    cls(RGB_Black);
    DrawFrame(scene);
    // As the typing begins: a key that completes the caption leaves the line to be heard out; the next scene's
    // cuts it short.
    speak(spokenCaption(sceneCaptionText(scene)), SpeechKind::Story);
    const Uint32 initial = static_cast<Uint32>(getTicks());
    if (type == STATIC) TypeAndWait(scene, skippable, autoSpeed, initial);
    else Animate(scene, skippable, type, frameSpeed, numFrames, autoSpeed, initial);
}

std::string spokenCaption(const std::string& caption)
{
    const size_t colon = caption.find(": ");
    if (colon == std::string::npos || colon == 0) return caption;
    // A speaker is one word of capitals before the colon; a narrator's sentence has a colon elsewhere.
    std::string speaker = caption.substr(0, colon);
    for (const char c : speaker)
        if (!std::isupper(static_cast<unsigned char>(c))) return caption;
    for (size_t i = 1; i < speaker.size(); ++i) speaker[i] = static_cast<char>(std::tolower(speaker[i]));
    std::string line = caption.substr(colon + 2);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    return speaker + ": " + line;
}

void CutsceneManager::setPace(const StoryPace& pace)
{
    mPace = pace;
}

// The caption counter: how many characters stand after tick ms of typing, kept in 16 bits like the counter.
Uint16 CutsceneManager::charactersAfter(Uint32 tick) const
{
    switch (mPace.typing) {
    case CaptionTyping::Design: break;
    case CaptionTyping::Fast:
        return static_cast<Uint16>(
            std::min<Uint32>(static_cast<Uint32>(tick * kCharactersPerMs * kFastTypingFactor), kWholeCaption));
    case CaptionTyping::Instant: return kWholeCaption;
    }
    return static_cast<Uint16>(static_cast<Uint32>(tick * kCharactersPerMs));
}

void CutsceneManager::TypeAndWait(int scene, bool skippable, int autoSpeed, Uint32 initial)
{
    const Uint32 complete = static_cast<Uint32>(mTexts[scene].size()) + 1;
    Uint16 character = 0;
    Uint16 lastCharacter = 0;
    Uint16 printed = 0;
    Event event;
    while (character < complete) {
        while (pollEvent(event)) {
            if (event.kind == EventKind::Close) end();
            if (event.kind == EventKind::KeyPress && skippable) character = static_cast<Uint16>(complete);
        }
        if (character != lastCharacter) {
            PrintText(scene, character);
            redraw();
            printed = character;
        }
        Sharpen();
        const Uint32 tick = GetDeltaT(initial);
        if (character < complete) {
            lastCharacter = character;
            character = charactersAfter(tick);
        }
    }
    // Typing faster than one character a pass can leap past the end before the last characters were drawn.
    if (printed < mTexts[scene].size()) {
        PrintText(scene, complete);
        redraw();
    }
    if (skippable) WaitForKey();
    else WaitSince(static_cast<Uint32>(getTicks()), static_cast<Uint32>(autoSpeed));
}

// One loop for both moving kinds: the frame index and the caption follow the clock; keys complete and end the
// scene as the kind allows.
void CutsceneManager::Animate(int scene, bool skippable, SceneType type, double frameSpeed, int numFrames,
                              int autoSpeed, Uint32 initial)
{
    numFrames = std::max(numFrames, 1);
    const Uint16 lastFrame = static_cast<Uint16>(numFrames - 1);
    const Uint32 complete = static_cast<Uint32>(mTexts[scene].size()) + 1;
    Uint16 character = 0;
    Uint16 lastCharacter = 0;
    Uint16 animOffset = 0;
    Uint16 lastAnimOffset = 0;
    Uint32 exitTimerInit = 0;
    bool skipped = false; // a key sent a progressive scene to its last frame, where it then stays
    bool exit = false;
    Event event;

    while (!exit) {
        if (type == ANIMATED) {
            while (pollEvent(event)) {
                if (event.kind == EventKind::Close) end();
                if (event.kind != EventKind::KeyPress) continue;
                if (character >= complete) exit = true;
                character = static_cast<Uint16>(complete);
            }
            if (animOffset != lastAnimOffset) DrawFrame(scene + animOffset % numFrames);
        } else {
            if (skipped || animOffset > lastFrame) animOffset = lastFrame;
            const bool finished = character >= complete && animOffset == lastFrame;
            if (!skippable && finished && exitTimerInit == 0) exitTimerInit = static_cast<Uint32>(getTicks());
            if (!skippable && exitTimerInit != 0 && GetDeltaT(exitTimerInit) > static_cast<Uint32>(autoSpeed))
                exit = true;
            while (pollEvent(event)) {
                if (event.kind == EventKind::Close) end();
                if (event.kind != EventKind::KeyPress || !skippable) continue;
                if (character >= complete && animOffset == lastFrame) exit = true;
                character = static_cast<Uint16>(complete);
                animOffset = lastFrame;
                skipped = true;
            }
            if (animOffset != lastAnimOffset) DrawFrame(scene + animOffset);
        }

        if (character != lastCharacter) PrintText(scene, character);
        const Uint32 tick = GetDeltaT(initial);
        if (character < complete) {
            lastCharacter = character;
            character = charactersAfter(tick);
        }
        lastAnimOffset = animOffset;
        animOffset = static_cast<Uint16>(static_cast<Uint32>(tick * frameSpeed));
        if (!Sharpen()) redraw();
    }
}

void CutsceneManager::DrawFrame(int slot)
{
    slot = std::clamp(slot, 0, kCutsceneSlots - 1);
    Show(kScenes[slot].picture != nullptr ? kScenes[slot].picture : "", mImages[slot], kScenePictureRows);
}

void CutsceneManager::Show(const std::string& file, const std::vector<ColorRGB>& picture, int rows)
{
    mShown = {file, &picture, rows, drawScreenPicture(file, picture, kScenePictureWidth, rows)};
}

bool CutsceneManager::Sharpen()
{
    if (mShown.final || mShown.picture == nullptr || sharpPending(mShown.file)) return false;
    Show(mShown.file, *mShown.picture, mShown.rows);
    redraw();
    return true;
}

void CutsceneManager::Prepare(int slot)
{
    if (slot == kDanceSlot)
        for (int frame = 1; frame <= kDanceFramesAhead; ++frame) prepareSharpPicture(danceFrameFile(frame));
    else if (slot == kCreditsSlot) prepareSharpPicture(kCreditPageFiles[0]);
    else if (kScenes[slot].picture != nullptr) prepareSharpPicture(kScenes[slot].picture);
}

void CutsceneManager::WaitForKey()
{
    // The design's wait once the picture shown is there to stay; until then a key is looked for here, between
    // looks at whether the sharp picture is drawn.
    Event event;
    while (!mShown.final) {
        if (pollEvent(event)) {
            if (event.kind == EventKind::Close) end();
            if (event.kind == EventKind::KeyPress) return;
        }
        Sharpen();
    }
    sleep();
}

std::vector<TypedPlace> captionPlaces(const std::u32string& caption)
{
    std::vector<TypedPlace> places;
    int x = kCaptionX;
    int y = kCaptionY;
    int charNum = 0;
    for (const char32_t character : caption) {
        places.push_back({x, y});
        x += kGlyphAdvance;
        // A blank past the middle of the line ends it, so that words are less often cut at the screen's edge.
        if (x > kPictureWidth - kGlyphAdvance || (character == U' ' && charNum > kLineLength - charNum)) {
            charNum = 0;
            x %= kGlyphAdvance;
            y += kLinePitch;
        }
        if (y > kPictureHeight - kLinePitch) y %= kLinePitch;
        ++charNum;
    }
    return places;
}

void CutsceneManager::PrintText(int scene, Uint32 character)
{
    if (scene < 0 || scene >= kCutsceneSlots) return;
    const std::u32string& text = mTexts[scene];
    const std::vector<TypedPlace> places = captionPlaces(text);
    for (size_t i = 0; i < character && i < text.size(); ++i)
        drawLargeGlyph(text[i], places[i].x, places[i].y, kCaptionColor);
}

Uint32 CutsceneManager::GetDeltaT(const Uint32& initial)
{
    return static_cast<Uint32>(getTicks()) - initial;
}

void CutsceneManager::WaitSince(Uint32 initial, Uint32 milliseconds)
{
    while (GetDeltaT(initial) < milliseconds) {
        if (closeRequested()) end();
        Sharpen();
        sleep(kWaitStepSeconds);
    }
}
