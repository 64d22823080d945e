/*
 * Holds the table of story scenes and fills a CutsceneManager from it. The constructor first sets
 * how each slot plays, then loads the pictures and the captions, all indexed by the same slot
 * number. Captions stay in English in the table and are translated when they are asked for, so
 * LoadText stores them in the language of that moment. A picture that fails to load becomes a
 * black one, and the story can still be played.
 */
#include "Cutscene/Cutscene.h"

#include "HelperClasses/Languages.h"
#include "HelperClasses/Pictures.h"
#include "HelperClasses/Translate.h"
#include "Platform/Text.h"

#include <iostream>
#include <vector>

// Frame rates in frames per millisecond.
static constexpr double kTalkingRate = 0.005;   // Dorv's mouth opens and closes every 200 ms
static constexpr double kDeletingRate = 0.002;  // 500 ms a frame
static constexpr double kDancePoseRate = 0.001; // 1000 ms a frame
static constexpr double kCrumblingRate = 0.003; // a third of a second a frame

// The header's extern declaration gives this table external linkage, which a constexpr variable
// would otherwise lack; being constexpr, it can be checked by the static_assert below.
constexpr std::array<SceneSlot, kCutsceneSlots> kScenes = {{
    {SCENE1, "scenes/scene1open.png",
     trLater("DORV: \"...now let that sink in. We've got about 10 minutes left in class, so I'm going to let you all "
             "relax for a moment.\"")},
    {SCENE1_2, "scenes/scene1close.png", ""},
    {SCENE2, "scenes/scene2.png",
     trLater("KID: \"Ehh Soir, I got a yuge problem wit muh program. Just can' figya this sucka out.\"")},
    {SCENE3, "scenes/scene3_good.png",
     trLater("Dorv stared at the code, his palms sweaty. This was going to be his hardest debug yet.")},
    {SCENE4, "scenes/scene4.png",
     trLater(
         "He kneaded his temples and closed his eyes. He called upon the strength of all of the masters of computer "
         "science: both Kessup and Kessup.")},
    {SCENE5, "scenes/scene5.png",
     trLater(
         "And then, Dorv, as he was every time a problem this difficult arose, transported to the computer science "
         "dimension.")},
    {SCENE6, "scenes/scene6.png", trLater("DORV: \"I've got it! It was all so simple!\"")},
    {SCENE7, "scenes/scene7-1.png",
     trLater(
         "With the finesse of a tiger sneaking downstairs to get a midnight snack, he deleted the offending line.")},
    {SCENE7_2, "scenes/scene7-2.png", ""},
    {SCENE7_3, "scenes/scene7-3.png", ""},
    {SCENE7_4, "scenes/scene7-4.png", ""},
    {SCENE7_5, "scenes/scene7-5.png", ""},
    {SCENE7_6, "scenes/scene7-6.png", ""},
    {SCENE7_7, "scenes/scene7-7.png", ""},
    {SCENE8, "scenes/scene8.png", trLater("DORV: \"Now let THAT sink in.\"")},
    {SMOOTH1, "scenes/credits/smoothCriminalP1.png", ""},
    {SMOOTH2, "scenes/credits/smoothCriminalP2.png", ""},
    {DANCINGDORV, nullptr, ""},
    {CREDITS, nullptr, ""},
    {GAMEOVER1, "scenes/gameover1.png", trLater("DORV: \"Thank you very much students, feel free to appl...\"")},
    {GAMEOVER2, "scenes/gameover2.png", trLater("Dorv slowly looked at the clock and realized it was 11p.m.")},
    {GAMEOVER3, "scenes/gameover3.png", trLater("Everyone was gone. Class was long over.")},
    {GAMEOVER4, "scenes/gameover4.png",
     trLater("The student's computer began to disappear like sand through Dorv's fingers.")},
    {GAMEOVER4_2, "scenes/gameover4_2.png", ""},
    {GAMEOVER4_3, "scenes/gameover4_3.png", ""},
    {GAMEOVER4_4, "scenes/gameover4_4.png", ""},
    {GAMEOVER4_5, "scenes/gameover4_5.png", ""},
    {GAMEOVER4_6, "scenes/gameover4_6.png", ""},
    {GAMEOVER4_7, "scenes/gameover4_7.png", ""},
    {GAMEOVER4_8, "scenes/gameover4_8.png", ""},
    {GAMEOVER4_9, "scenes/gameover4_9.png", ""},
    {GAMEOVER4_10, "scenes/gameover4_10.png", ""},
    {GAMEOVER5, "scenes/gameover5.png", trLater("DORV: \"THIS CAN'T BE HAPPENING!\"")},
}};

// The array has a fixed length, so a left-out row shows up as a zeroed one at the end: its slot
// reads SCENE1, which is 0, where 32 is due.
static constexpr bool everySlotInItsPlace()
{
    for (int slot = 0; slot < kCutsceneSlots; ++slot)
        if (kScenes[slot].slot != slot) return false;
    return true;
}
static_assert(everySlotInItsPlace(), "one row per scene slot, in the order of CutsceneList");

const char* const kCreditPageFiles[kCreditPages] = {
    "scenes/credits/teamPage.png",
    "scenes/credits/TunesPage.png",
    "scenes/credits/specialThanksPage.png",
    "scenes/credits/thanksPage.png",
};

// Numbers start at 1, so a caller counting from 0 adds one: index 6 is number 7,
// "scenes/dancing/7dance.png".
std::string danceFrameFile(int number)
{
    return "scenes/dancing/" + std::to_string(number) + "dance.png";
}

// A scene that moves: its first slot, its kind, its frames (one slot each) and their rate.
struct MovingScene {
    // The further frames must follow this slot directly in CutsceneList, since they are reached by
    // adding the frame number to it.
    CutsceneList first;
    SceneType type;
    int frames;
    double rate;
};

// Each frame count must match the scene's slots: SCENE7 with 7 frames covers slots 7 to 13, and a
// count of 8 would wipe out SCENE8's own frame count in slot 14.
static constexpr MovingScene kMovingScenes[] = {
    {SCENE1, ANIMATED, 2, kTalkingRate},
    {SCENE7, PROGRESSIVE, 7, kDeletingRate},
    {SMOOTH1, PROGRESSIVE, 2, kDancePoseRate},
    {GAMEOVER4, PROGRESSIVE, 10, kCrumblingRate},
};

CutsceneManager::CutsceneManager()
{
    // Every slot starts as a still of one frame, so kMovingScenes needs to name only the
    // exceptions; this loop has to run before the next one.
    for (int slot = 0; slot < kCutsceneSlots; ++slot) {
        mSceneType[slot] = STATIC;
        mNumFrames[slot] = 1;
        mFrameSpeeds[slot] = 0.0;
    }
    for (const MovingScene& scene : kMovingScenes) {
        mSceneType[scene.first] = scene.type;
        mNumFrames[scene.first] = scene.frames;
        mFrameSpeeds[scene.first] = scene.rate;
        // Marks the slots that only hold further frames: for SMOOTH1 with 2 frames, SMOOTH2 gets
        // 0.
        for (int frame = 1; frame < scene.frames; ++frame) mNumFrames[scene.first + frame] = 0;
    }
    LoadImages();
    LoadText();
}

// The pictures decode side by side on the processor's cores; the lines about pictures of a wrong size are
// written afterwards in slot order. A slot without a picture is filled black only then, so that a decoded
// picture does not first cost a black one.
void CutsceneManager::LoadImages()
{
    std::vector<SizedImageLoad<ColorRGB>> pictures;
    for (int slot = 0; slot < kCutsceneSlots; ++slot) {
        const char* const file = kScenes[slot].picture;
        // Each load points at the slot's own vector, so a picture lands in mImages without a
        // further copy. The dance and credits slots have no file and pass an empty name.
        pictures.push_back(
            {&mImages[slot], file != nullptr ? file : "", kScenePictureWidth, kScenePictureRows, kFullScreenRows});
    }
    loadSizedImages(pictures);
    bool failed = false;
    for (const SizedImageLoad<ColorRGB>& picture : pictures) {
        std::cout << picture.complaint;
        // An empty name is no failure: the dance and credits slots are meant to have no picture
        // here, and must not turn the closing line into "Images Not Loaded".
        failed = failed || (!picture.file.empty() && picture.result != 0);
        // Keeps the promise that every slot holds at least the 400 rows shown; code drawing them
        // from an empty vector would read past its end.
        if (picture.result != 0)
            picture.out->assign(static_cast<size_t>(kScenePictureWidth) * kScenePictureRows, RGB_Black);
    }
    std::cout << (failed ? "Images Not Loaded" : "Images Loaded") << '\n';
}

std::string sceneCaptionText(int slot)
{
    // The range is tested first, so the table is never read outside its rows. A slot without a
    // caption returns before tr, which is thus never given an empty text.
    if (slot < 0 || slot >= kCutsceneSlots || *kScenes[slot].caption == '\0') return "";
    return tr(kScenes[slot].caption);
}

std::u32string sceneCaption(int slot)
{
    // One element per character instead of UTF-8 bytes, so that typing a caption character by
    // character cannot split one.
    return characters(sceneCaptionText(slot));
}

void CutsceneManager::LoadText()
{
    for (const SceneSlot& scene : kScenes) mTexts[scene.slot] = sceneCaption(scene.slot);
    // Remembers which language state the captions were made in; a later languageChanges() that
    // differs shows that mTexts is out of date.
    mLanguageSeen = languageChanges();
}
