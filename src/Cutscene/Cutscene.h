// The story: a catalogue of illustrated scenes with typed captions, and their playback. A scene's picture fills
// the top 400 rows of the screen and its caption is typed below it. A scene of several frames takes one slot per
// frame: its first slot holds the scene's kind, frame count, rate and caption, the others only their pictures.
// The dance and the credits stand in the catalogue as slots of their own but bring their own pictures.
#pragma once

#include "HelperClasses/PictureSize.h"
#include "Platform/quickcg.h"

#include <array>
#include <string>
#include <vector>

enum CutsceneList {
    SCENE1,
    SCENE1_2,
    SCENE2,
    SCENE3,
    SCENE4,
    SCENE5,
    SCENE6,
    SCENE7,
    SCENE7_2,
    SCENE7_3,
    SCENE7_4,
    SCENE7_5,
    SCENE7_6,
    SCENE7_7,
    SCENE8,
    SMOOTH1,
    SMOOTH2,
    DANCINGDORV,
    CREDITS,
    GAMEOVER1,
    GAMEOVER2,
    GAMEOVER3,
    GAMEOVER4,
    GAMEOVER4_2,
    GAMEOVER4_3,
    GAMEOVER4_4,
    GAMEOVER4_5,
    GAMEOVER4_6,
    GAMEOVER4_7,
    GAMEOVER4_8,
    GAMEOVER4_9,
    GAMEOVER4_10,
    GAMEOVER5
};

enum SceneType {
    STATIC,     // one picture; the scene waits once its caption is typed
    ANIMATED,   // the frames repeat until a key ends the scene
    PROGRESSIVE // the frames play once and the last one stays
};

static constexpr int kCutsceneSlots = GAMEOVER5 + 1;
static constexpr int kScenePictureWidth = kPictureWidth;
static constexpr int kScenePictureRows = 400;          // rows shown; taller pictures are accepted up to a full screen
static constexpr int kFullScreenRows = kPictureHeight; // dance frames and credit pages
static constexpr int kDanceFrames = 30;
static constexpr int kCreditPages = 4;
static constexpr int kDanceFramesAhead = 3; // dance frames drawn sharp ahead of the one shown, each a full screen

// One slot of the catalogue: its picture, relative to the game's folder (null for the dance and credits slots,
// which bring their own), and the caption typed under it (empty for none), in English and marked for translation.
struct SceneSlot {
    CutsceneList slot;
    const char* picture;
    const char* caption;
};
// Every slot in order; a row missing or out of its place does not build.
extern const std::array<SceneSlot, kCutsceneSlots> kScenes;
extern const char* const kCreditPageFiles[kCreditPages];
std::string danceFrameFile(int number); // number 1 to kDanceFrames, without leading zeros
// The slot's caption in the player's language, as it is typed; empty for none.
std::u32string sceneCaption(int slot);
std::string sceneCaptionText(int slot); // the same in UTF-8, as narration says it
// Where each character of a caption is typed, top left of its glyph: lines end at a blank past the middle of the
// line, or at the screen's edge, and a caption longer than the band below the picture starts again at its top.
struct TypedPlace {
    int x, y;
};
std::vector<TypedPlace> captionPlaces(const std::u32string& caption);
// A caption as narration says it: who speaks, then the line, without the quotes the picture shows
// ("DORV: \"Now let THAT sink in.\"" is "Dorv: Now let THAT sink in."); a narrator's caption as it is.
std::string spokenCaption(const std::string& caption);
// Decodes the dance pictures, naming each file on its own line and then whether all loaded; true when they did.
// A frame that cannot be used is left empty.
bool loadDanceFrames(std::vector<ColorRGB> (&frames)[kDanceFrames]);

// The story at the player's pace: how fast the captions are typed, and whether the scenes that move on by
// themselves (the closing and game-over scenes) wait for a key after each caption instead.
enum class CaptionTyping { Design, Fast, Instant };
struct StoryPace {
    CaptionTyping typing = CaptionTyping::Design;
    bool waitForKeys = false;
};

class CutsceneManager {
public:
    CutsceneManager();                   // loads every picture of the catalogue
    void setPace(const StoryPace& pace); // for the scenes played from then on

    // Plays slots start to end (both included) under the song; skippable runs wait for keys, the others end
    // each scene autoSpeed ms after it is complete.
    void PlayRange(int start, int end, bool skippable, const char* song, int autoSpeed);
    void DrawCutscene(int scene, bool skippable, SceneType type, double frameSpeed, int numFrames, int autoSpeed);
    void PrintText(int scene, Uint32 character); // the first character characters of the scene's caption
    Uint32 GetDeltaT(const Uint32& initial);     // milliseconds since initial, wrapping in 32 bits
    void DancingDorv(double delay);              // the 30 dance pictures, delay seconds each
    void PlayCredits();                          // the four credit pages, five seconds each

private:
    void LoadImages();
    void LoadText();
    void TypeAndWait(int scene, bool skippable, int autoSpeed, Uint32 initial);
    void Animate(int scene, bool skippable, SceneType type, double frameSpeed, int numFrames, int autoSpeed,
                 Uint32 initial);
    void DrawFrame(int slot);
    void WaitSince(Uint32 initial, Uint32 milliseconds); // reads no input, but ends the program on a close request
    void WaitForKey();                                   // as sleep() does
    // The picture drawn at the top of the screen, sharp or the design's: file names it, picture is the design's.
    void Show(const std::string& file, const std::vector<ColorRGB>& picture, int rows);
    bool Sharpen();         // the picture shown drawn again and shown once it is there sharp; whether it was
    void Prepare(int slot); // the slot's picture drawn sharp ahead (the dance's first frames, the first credits page)

    SceneType mSceneType[kCutsceneSlots];
    int mNumFrames[kCutsceneSlots];                // 0 for a slot that holds a further frame of the scene before it
    double mFrameSpeeds[kCutsceneSlots];           // frames per millisecond
    std::vector<ColorRGB> mImages[kCutsceneSlots]; // at least kScenePictureWidth x kScenePictureRows pixels
    std::u32string mTexts[kCutsceneSlots];
    unsigned long mLanguageSeen = 0; // languageChanges() when the pictures and captions were loaded
    StoryPace mPace;
    struct ShownPicture {
        std::string file;
        const std::vector<ColorRGB>* picture = nullptr;
        int rows = 0;
        bool final = true; // false while the sharp picture is being drawn
    } mShown;

    Uint16 charactersAfter(Uint32 tick) const;
};
