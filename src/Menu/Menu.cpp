#include "Menu/Menu.h"

#include "Cutscene/Cutscene.h"
#include "Cutscene/LargeText.h"
#include "Cutscene/Song.h"
#include "Game/Game.h"
#include "Settings/Settings.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Pictures.h"
#include "HelperClasses/SharpPictures.h"
#include "HelperClasses/Translate.h"
#include "Platform/Sound.h"
#include "Menu/Campaign.h"
#include "Menu/Demos.h"
#include "Menu/Levels.h"
#include "Menu/LevelsFolder.h"
#include "Menu/Options.h"
#include "Menu/Pause.h"
#include "Menu/Progress.h"
#include "Menu/SaveSlots.h"
#include "Platform/Files.h"
#include "Menu/Records.h"
#include "Menu/Tally.h"
#include "Platform/Text.h"
#include "UI/Screen.h"
#include "UI/UI.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

const char* const kTitleImageFile = "Textures/quorvane.png";
const char* const kHelpPageFile = "Textures/UI/HelpMenu.png";
const char* const kStartButtonFile = "Textures/UI/Start.png";
const char* const kInfoButtonFile = "Textures/UI/Info.png";
const char* const kExitButtonFile = "Textures/UI/Exit.png";
const char* const kResumeButtonFile = "Textures/UI/Resume.png";
const char* const kContinueButtonFile = "Textures/UI/Continue.png";

static constexpr double kStartButtonX = 70;
static constexpr double kInfoButtonX = 300;
static constexpr double kExitButtonX = 520;
static constexpr double kTitleButtonY = 400;
static constexpr double kContinueButtonX = 35;
static constexpr double kLoadButtonX = 225;
static constexpr double kLevelsButtonX = 415;
static constexpr double kOptionsButtonX = 605;
static constexpr double kSecondRowY = 495;
static constexpr int kOptionsKey = kKeyO;
static constexpr int kLevelsKey = kKeyL;
static constexpr double kHelpResumeX = 300;
static constexpr double kHelpResumeY = 475;
static constexpr double kResumeDelaySeconds = 1.0;
// The help page's keys, written by the game as they are bound now, one row an action and one for the pause, within
// the page's frame: as far apart as the rows' number lets them, at most kHelpKeysPitch.
static constexpr int kHelpKeysY = 152;
static constexpr int kHelpKeysEnd = 394;
static constexpr int kHelpKeysPitch = 20;
static constexpr int kHelpLabelX = 70;
static constexpr int kHelpKeyX = 370;
static constexpr int kHelpTextScale = 2;
static const std::string kHelpTitle = "How to play"; // the page's heading, as its picture shows it
static const ColorRGB kHelpLabelColor(242, 242, 234);
static const ColorRGB kHelpKeyColor(243, 211, 107);
// Without its picture the title screen shows the game's name on the dimension's night blue.
static const ColorRGB kPlainTitleBackground(12, 16, 40);
static const ColorRGB kPlainTitleText(120, 255, 170);
static const std::string kGameName = "QUORVANE 3D";
static constexpr int kPlainTitleY = 200;

static constexpr double kBetweenLevelsSeconds = 0.5;
static constexpr int kOpeningFirst = SCENE1;
static constexpr int kOpeningLast = SCENE5;
static constexpr int kOpeningAutoSpeed = 2000;
static constexpr int kClosingFirst = SCENE6;
static constexpr int kClosingLast = CREDITS;
static constexpr int kClosingAutoSpeed = 3750;

void PrefetchTitlePictures()
{
    prefetchImages({kTitleImageFile, kStartButtonFile, kInfoButtonFile, kExitButtonFile, kContinueButtonFile,
                    kLevelsButtonFile, kOptionsButtonFile});
}

// The title picture is enlarged by the largest whole factor that fits, in each direction on its own, here once, so
// that a small one fills its place as the screens' pictures of 800 x 600 do, enlarged again at any screen's size.
// One larger than the screen would get a factor of 0, so it is refused like a missing one.
static bool loadTitleImage(std::vector<ColorRGB>& image, unsigned long& width, unsigned long& height)
{
    std::string problem;
    if (loadImage(image, width, height, kTitleImageFile, problem) != 0) {
        if (!problem.empty()) std::cout << problem << '\n';
        return false;
    }
    if (width > static_cast<unsigned long>(kPictureWidth) || height > static_cast<unsigned long>(kPictureHeight)) {
        std::cout << kTitleImageFile << ": " << width << "x" << height << " pixels, expected at most " << kPictureWidth
                  << "x" << kPictureHeight << '\n';
        image.clear();
        return false;
    }
    const unsigned long skipX = kPictureWidth / width, skipY = kPictureHeight / height;
    std::vector<ColorRGB> enlarged(width * skipX * height * skipY);
    for (unsigned long y = 0; y < height * skipY; ++y)
        for (unsigned long x = 0; x < width * skipX; ++x)
            enlarged[y * width * skipX + x] = image[(y / skipY) * width + x / skipX];
    image = std::move(enlarged);
    width *= skipX;
    height *= skipY;
    return true;
}

static void drawTitle(const std::vector<ColorRGB>& image, unsigned long width, unsigned long height)
{
    if (image.empty()) {
        cls(kPlainTitleBackground);
        const int textWidth = static_cast<int>(kGameName.size()) * kLargeGlyphAdvance;
        drawLargeText(kGameName, (kPictureWidth - textWidth) / 2, kPlainTitleY, kPlainTitleText);
        return;
    }
    drawScreenPicture(kTitleImageFile, image, static_cast<int>(width), static_cast<int>(height));
}

namespace {

// The title: the picture, Start, Info and Exit, Options and, while there is a campaign to continue, Continue, and
// once a level has been reached or the levels folder holds one, Levels.
class TitleScreen : public Screen {
public:
    TitleScreen()
        : mLogoLoaded(loadTitleImage(mImage, mWidth, mHeight)),
          mStart(Vector2<double>(kStartButtonX, kTitleButtonY), StartGame, kStartButtonFile, "Start"),
          mInfo(Vector2<double>(kInfoButtonX, kTitleButtonY), ShowInfo, kInfoButtonFile, "Info"),
          mExit(Vector2<double>(kExitButtonX, kTitleButtonY), nullptr, kExitButtonFile, "Exit"),
          mContinue(Vector2<double>(kContinueButtonX, kSecondRowY), ContinueGame, kContinueButtonFile, "Continue"),
          mLoad(Vector2<double>(kLoadButtonX, kSecondRowY), LoadGame, kLoadButtonFile, "Load"),
          mLevels(Vector2<double>(kLevelsButtonX, kSecondRowY), nullptr, kLevelsButtonFile, "Levels"),
          mOptions(Vector2<double>(kOptionsButtonX, kSecondRowY), ShowOptions, kOptionsButtonFile, "Options"),
          mMusic(kSongFiles[CallMe])
    {
        std::cout << (mLogoLoaded ? "Logo Loaded" : "Logo Not Loaded") << '\n';
        ReadProgress();
    }

    std::vector<Button*> buttons() override
    {
        std::vector<Button*> shown = {&mStart, &mInfo, &mExit, &mLoad, &mOptions};
        if (mCanContinue) shown.push_back(&mContinue);
        if (mCanChooseLevel) shown.push_back(&mLevels);
        return shown;
    }

    // The song is asked for when the screen opens and again each time a screen opened from here returns, if
    // nothing plays then: asking on every pass would start it many times before the first start lands, and would
    // print a failing load sixty times a second.
    void Pass() override
    {
        if (mSongDue && !songPlaying() && mMusic.Load()) mMusic.Play();
        mSongDue = false;
        saveSettingsChanges();
        // What the title leads to, drawn sharp while it shows (nothing when the screens are not drawn sharp, or
        // already drawn at this size).
        for (const char* next :
             {kHelpPageFile, kOptionsPageFile, kScenes[kOpeningFirst].picture, kScenes[kOpeningFirst + 1].picture})
            prepareSharpPicture(next);
    }

    void Clicked(Button& button) override
    {
        if (&button == &mExit) Leave();
        if (&button == &mInfo) mSongDue = true;
        if (&button == &mStart || &button == &mContinue || &button == &mLoad) Returned();
        if (&button == &mLevels) OpenLevels();
    }

    void Take(const Event& event) override
    {
        if (event.kind != EventKind::KeyPress) return;
        if (event.key == kKeyC && mCanContinue) {
            ContinueGame();
            Returned();
        }
        if (event.key == kOptionsKey) ShowOptions();
        if (event.key == kLevelsKey && mCanChooseLevel) OpenLevels();
    }

    void Back() override {} // the title is left through Exit only
    void LanguageChanged() override
    {
        mImage.clear();
        loadTitleImage(mImage, mWidth, mHeight);
    }

    void Draw() override { drawTitle(mImage, mWidth, mHeight); }
    std::string spokenName() const override { return kGameName; }

private:
    // Back from a campaign: a won one has removed the progress file, one given up or lost has left the level it
    // ended in.
    void Returned()
    {
        mSongDue = true;
        ReadProgress();
    }
    void ReadProgress()
    {
        SavedSlot newest;
        mCanContinue = newestCampaignSave({}, newest) || readProgress().has_value();
        mCanChooseLevel = !reachedLevels(readRecords(true)).empty() || hasFolderLevels(levelsFolder());
    }
    // The Levels screen goes on with the title's song, and plays it again after a level.
    void OpenLevels()
    {
        ShowLevels(mMusic);
        Returned();
    }

    std::vector<ColorRGB> mImage;
    unsigned long mWidth = 0, mHeight = 0;
    bool mLogoLoaded;
    Button mStart, mInfo, mExit, mContinue, mLoad, mLevels, mOptions;
    Song mMusic;
    bool mSongDue = true;
    bool mCanContinue = false;
    bool mCanChooseLevel = false;
};

} // namespace

void DisplayMenu()
{
    TitleScreen title;
    RunScreen(title);
}

// The level is reached as it begins, for the Levels screen.
static void reach(const CampaignLevel& level)
{
    Records records = readRecords(true);
    if (markReached(records, level.map)) writeRecords(records);
}

// The campaign's levels from the given one on, then, when the last is won, the closing scenes. Each level's start
// is kept for Continue, by an autosave or, with the autosaves off, in the progress file; both go once the boss is
// beaten, before the closing scenes, so that closing the window during the credits does not offer the last level
// again. A save loaded in play of another level of the campaign goes on from there. Each level won shows its tally;
// a run begun with the first level, every level won and none with help or a load, is a whole campaign, whose time
// is kept with the last tally.
static void playCampaignFrom(Game& game, CutsceneManager& scenes, size_t first, long ticksPlayed, bool fromTheStart)
{
    bool whole = fromTheStart;
    // The waits between levels and the skip key's wait end early for a close request, which ends the game here
    // rather than in the next level or scene.
    bool resumed = false;
    for (size_t i = first; i < std::size(kCampaign); ++i) {
        const CampaignLevel& level = kCampaign[i];
        if (i != first && !resumed) {
            game.setPlayerPos(level.startX, level.startY);
            saveSettingsChanges();
            sleep(kBetweenLevelsSeconds);
            if (closeRequested()) end();
        }
        resumed = false;
        if (playerSettings().current().autosave == AutosaveMode::Off) {
            const Player& player = game.world().mPlayer;
            writeProgress({i, player.getAmmo(), player.getDirection(), player.getCameraPlane(), game.getDifficulty()});
        }
        game.setCampaignPlace(static_cast<int>(i), ticksPlayed);
        reach(level);
        game.Play(level.map, level.song);
        haltEffects();
        if (game.loadPending()) {
            std::string file;
            const SaveGame save = game.TakePendingLoad(file);
            const std::string problem = saveLevelProblem(save);
            if (!problem.empty()) {
                std::cout << "Not loaded: " << file << ": " << problem << '\n';
                return;
            }
            game.setResume(save, file);
            i = static_cast<size_t>(save.campaignLevel) - 1; // the loop's step takes it there
            resumed = true;
            whole = false;
            continue;
        }
        if (game.mQuit) return;
        ticksPlayed = game.ticksPlayed();
        if (closeRequested()) end();
        const bool last = i + 1 == std::size(kCampaign);
        const std::optional<LevelTally> tally = TallyLevel(game, level.map, TallyRun::Played, last && whole);
        whole = whole && tally && !tally->assisted;
        if (closeRequested()) end();
    }
    removeProgress();
    removeAutosaves();
    scenes.setPace(storyPaceOf(playerSettings().current()));
    scenes.PlayRange(kClosingFirst, kClosingLast, false, kSongFiles[Credits], kClosingAutoSpeed);
}

// A Game for play, with the settings, the pause screen and a demo being recorded.
static std::unique_ptr<Game> playGame()
{
    auto game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    game->setPauseScreen(ShowPauseScreen);
    AttachRecording(*game);
    game->RunGame();
    return game;
}

void StartGame()
{
    haltEffects();
    CutsceneManager cm;
    cm.setPace(storyPaceOf(playerSettings().current()));
    cm.PlayRange(kOpeningFirst, kOpeningLast, true, kSongFiles[QuorvaneFeld], kOpeningAutoSpeed);
    haltEffects();
    playCampaignFrom(*playGame(), cm, 0, 0, true);
}

// Play from a save: the campaign from its level on, or its level file alone. The save is read again once the game
// has its sounds, so that the world's things have theirs.
static void playFromSave(const std::string& file)
{
    haltEffects();
    CutsceneManager cm;
    const std::unique_ptr<Game> game = playGame();
    std::string bytes, failure;
    SaveGame save;
    if (!readFileWhole(file, kMaxSaveBytes, bytes, failure)) {
        std::cout << "Not loaded: " << failure << '\n';
        return;
    }
    const std::string problem = readSaveText(bytes, game->sounds(), save);
    if (!problem.empty()) {
        std::cout << "Not loaded: " << file << ": " << problem << '\n';
        return;
    }
    game->setResume(save, file);
    if (save.campaignLevel >= 0) {
        std::cout << "Continuing at " << save.start.level << '\n';
        playCampaignFrom(*game, cm, static_cast<size_t>(save.campaignLevel), save.ticksPlayed - save.world.mTick,
                         false);
        return;
    }
    game->Play(save.levelFile, kCampaign[0].song);
    haltEffects();
}

void LoadGame()
{
    std::vector<Mix_Chunk*> sounds; // the slots are only read here: their sounds are named again as play loads
    const std::optional<ChosenSave> chosen = ChooseSaveToLoad(sounds);
    if (chosen) playFromSave(chosen->file);
}

// The player has seen the opening scenes by the time anything is saved, so even a first level saved goes
// straight into play. The newest save of the campaign comes first; a progress file of a game before the autosaves
// is offered once more.
void ContinueGame()
{
    SavedSlot newest;
    if (newestCampaignSave({}, newest)) {
        const std::string problem = saveLevelProblem(newest.save);
        if (problem.empty()) {
            playFromSave(saveSlotPath(newest.slot));
            return;
        }
        std::cout << "Not continued: " << saveSlotPath(newest.slot) << ": " << problem << '\n';
    }
    const std::optional<Progress> saved = readProgress();
    if (!saved) return;
    if (playerSettings().current().autosave != AutosaveMode::Off) removeProgress();
    haltEffects();
    const CampaignLevel& level = kCampaign[saved->level];
    std::cout << "Continuing at " << level.map << '\n';
    CutsceneManager cm;
    const std::unique_ptr<Game> game = playGame();
    // Set up afresh by RunGame, so restored after it; the saved difficulty wins over the one chosen since.
    Player& player = game->world().mPlayer;
    player.setAmmo(saved->ammo);
    player.setDirection(saved->direction);
    player.setCameraPlane(saved->cameraPlane);
    game->setDifficulty(saved->difficulty);
    game->setPlayerPos(level.startX, level.startY);
    playCampaignFrom(*game, cm, saved->level, 0, false);
}

// The help page's rows: each action and the keys bound to it now, then the pause's.
static std::vector<std::pair<std::string, std::string>> boundKeys(const KeyBindings& keys)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        const std::string bound = keysLabel(keys, action);
        rows.emplace_back(actionLabel(action), bound.empty() ? tr("none (see Options)") : bound);
    }
    rows.emplace_back(trc("action", "Pause"), keyLabel(kKeyEscape));
    return rows;
}

static void drawBoundKeys(const KeyBindings& keys)
{
    const int pitch = std::min(kHelpKeysPitch, (kHelpKeysEnd - kHelpKeysY) / (kActionCount + 1));
    int y = kHelpKeysY;
    for (const auto& [label, bound] : boundKeys(keys)) {
        drawText(label, kHelpLabelX, y, kHelpLabelColor, kHelpTextScale);
        drawText(bound, kHelpKeyX, y, kHelpKeyColor, kHelpTextScale);
        y += pitch;
    }
}

namespace {

// The help page, with the keys as they are bound now written over it, and Resume, which leaves it after a second
// in which nothing is taken from the player.
class HelpScreen : public Screen {
public:
    HelpScreen() : mResume(Vector2<double>(kHelpResumeX, kHelpResumeY), nullptr, kResumeButtonFile, "Resume")
    {
        if (loadSizedImage(mPage, kHelpPageFile, kPictureWidth, kPictureHeight, kPictureHeight) != 0)
            std::cout << "loading failed" << '\n';
    }

    std::vector<Button*> buttons() override { return {&mResume}; }
    void Clicked(Button&) override { Leave(kResumeDelaySeconds); }
    void Draw() override
    {
        drawScreenPicture(kHelpPageFile, mPage, kPictureWidth, kPictureHeight);
        drawBoundKeys(playerSettings().current().keys);
    }
    // The page's heading, then the keys as the game writes them over it.
    std::string spokenName() const override
    {
        std::string page = kHelpTitle;
        for (const auto& [label, keys] : boundKeys(playerSettings().current().keys))
            page += ". " + label + ": " + keys;
        return page;
    }

private:
    Button mResume;
    std::vector<ColorRGB> mPage;
};

} // namespace

void ShowInfo()
{
    HelpScreen help;
    RunScreen(help);
}
