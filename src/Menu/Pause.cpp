#include "Menu/Pause.h"

#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Translate.h"
#include "Menu/Menu.h"
#include "Menu/Options.h"
#include "Menu/SaveSlots.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/Screen.h"
#include "UI/UI.h"

#include <algorithm>
#include <random>
#include <vector>

static constexpr double kPauseButtonY = 400;
static constexpr double kPauseResumeX = 50;
static constexpr double kPauseInfoX = 325;
static constexpr double kPauseExitX = 550;
static constexpr double kPauseOptionsX = 345;
static constexpr double kPauseOptionsY = 500;
static constexpr double kPauseSaveX = 155;
static constexpr double kPauseLoadX = 535;
static constexpr int kPauseBlockMin = 8;
static constexpr int kPauseBlockMax = 24;

// The backgrounds come from a generator with a fixed seed: every run shows the same sequence of patterns.
static std::minstd_rand0 gen(1);
static std::uniform_int_distribution<Uint32> dis;
static std::uniform_int_distribution<int> dirDis(kPauseBlockMin, kPauseBlockMax);

// One pause screen's pattern, drawn from the generator as it opens.
struct PausePattern {
    Uint32 coolMod, coolMod2, mod, colorOffset, dir, dir2;
};

static PausePattern nextPausePattern()
{
    PausePattern pattern{};
    pattern.coolMod = gen();
    pattern.coolMod2 = gen();
    pattern.mod = gen();
    pattern.colorOffset = dis(gen);
    pattern.dir = static_cast<Uint32>(dirDis(gen));
    pattern.dir2 = static_cast<Uint32>(dirDis(gen));
    return pattern;
}

// Flat blocks whose colour value steps by a fixed amount (wrapping) from block to block in each direction,
// which gives bands of colour. The doubled green may carry into the red byte; that is part of the look. The blocks
// are as large against the picture as on the design's, their edges at the picture's own pixels.
static void drawPauseBackground(FrameBuffer& buffer, const PausePattern& p, double scale)
{
    const auto block = [scale](Uint32 pixel, Uint32 size) {
        return scale == 1.0 ? pixel / size : static_cast<Uint32>(pixel / (size * scale));
    };
    for (Uint32 i = 0; i < static_cast<Uint32>(buffer.width()); ++i) {
        for (Uint32 j = 0; j < static_cast<Uint32>(buffer.height()); ++j) {
            const Uint32 v =
                (block(i, p.dir) * (p.coolMod % p.mod) + block(j, p.dir2) * (p.coolMod2 % p.mod) + p.colorOffset) >> 2;
            const ColorRGB split = INTtoRGB(v);
            buffer[j][i] = 65536u * split.b + 512u * split.g + split.b;
        }
    }
}

// The last picture of play, darkened, for the pause screen with reduced flashes: the field's coloured blocks change
// from one opening to the next, which is the kind of sudden change a player who asked for calm did not want.
struct StillView {
    std::vector<Uint32> pixels;
    int width = 0, height = 0;
};

static StillView stillView()
{
    StillView view;
    const Uint32* const shown = picturePixels();
    if (shown == nullptr || w <= 0 || h <= 0) return view;
    view.width = w;
    view.height = h;
    view.pixels.assign(shown, shown + static_cast<size_t>(w) * h);
    // Three eighths of each channel's light (a quarter and an eighth), the channels kept apart by masks: dark enough
    // for the buttons to stand out, light enough to see where play stands.
    for (Uint32& pixel : view.pixels) pixel = ((pixel >> 2) & 0x3F3F3Fu) + ((pixel >> 3) & 0x1F1F1Fu);
    return view;
}

// Fills the buffer with the view, enlarged or shrunk to cover it, cut evenly where the shapes differ.
static void drawStillView(FrameBuffer& buffer, const StillView& view)
{
    if (view.pixels.empty()) {
        std::fill_n(buffer.data(), buffer.size(), 0u);
        return;
    }
    const double scale =
        std::max(static_cast<double>(buffer.width()) / view.width, static_cast<double>(buffer.height()) / view.height);
    const double left = (view.width - buffer.width() / scale) / 2.0,
                 top = (view.height - buffer.height() / scale) / 2.0;
    for (int y = 0; y < buffer.height(); ++y) {
        const int from = std::clamp(static_cast<int>(top + y / scale), 0, view.height - 1);
        for (int x = 0; x < buffer.width(); ++x)
            buffer[y][x] = view.pixels[static_cast<size_t>(from) * view.width +
                                       std::clamp(static_cast<int>(left + x / scale), 0, view.width - 1)];
    }
}

namespace {

class PauseMenu : public Screen {
public:
    explicit PauseMenu(Game& game)
        : mGame(game), mPattern(nextPausePattern()),
          mStill(playerSettings().current().reducedFlashes ? stillView() : StillView{}),
          mBackground(kPictureWidth, kPictureHeight),
          mResume(Vector2<double>(kPauseResumeX, kPauseButtonY), nullptr, kResumeButtonFile, "Resume"),
          mInfo(Vector2<double>(kPauseInfoX, kPauseButtonY), ShowInfo, kInfoButtonFile, "Info"),
          mExit(Vector2<double>(kPauseExitX, kPauseButtonY), nullptr, kExitButtonFile, "Exit"),
          mOptions(Vector2<double>(kPauseOptionsX, kPauseOptionsY), ShowOptions, kOptionsButtonFile, "Options"),
          mSave(Vector2<double>(kPauseSaveX, kPauseOptionsY), nullptr, kSaveButtonFile, "Save"),
          mLoad(Vector2<double>(kPauseLoadX, kPauseOptionsY), nullptr, kLoadButtonFile, "Load")
    {
        DrawBackground(1.0);
    }

    // Saving is for play alone: not in the boss's death, nor while a demo is made or played.
    std::vector<Button*> buttons() override
    {
        std::vector<Button*> shown = {&mResume, &mInfo, &mExit, &mOptions};
        if (mGame.savesAllowed()) {
            shown.push_back(&mSave);
            shown.push_back(&mLoad);
        }
        return shown;
    }

    void Pass() override
    {
        // The give-up key works here too; the level then ends once the screen closes.
        if (mGame.controls().pressed(Action::GiveUp)) mGame.mQuit = true;
        saveSettingsChanges();
    }

    void Clicked(Button& button) override
    {
        if (&button == &mOptions) mGame.UseSettings(playerSettings().current());
        if (&button == &mExit) mGame.mQuit = true;
        if (&button == &mSave) ShowSaveScreen(mGame);
        // A save loaded is where play goes on from at once.
        const bool loaded = &button == &mLoad && ShowLoadScreen(mGame);
        if (&button == &mResume || &button == &mExit || loaded) Leave();
    }

    void Closing() override { end(); }
    // The screen shows no title of its own: its name is what it is.
    std::string spokenName() const override { return tr("Paused"); }
    void Draw() override
    {
        if (mBackground.width() != w || mBackground.height() != h) {
            mBackground.resize(w, h);
            DrawBackground(layoutScale());
        }
        drawBuffer(mBackground.data());
    }

private:
    void DrawBackground(double scale)
    {
        if (mStill.width > 0) drawStillView(mBackground, mStill);
        else drawPauseBackground(mBackground, mPattern, scale);
    }

    Game& mGame;
    PausePattern mPattern;   // drawn from the generator even when not shown, so that the sequence stays the design's
    StillView mStill;        // taken only with reduced flashes
    FrameBuffer mBackground; // drawn at the screen's size, whatever size play draws at
    Button mResume, mInfo, mExit, mOptions, mSave, mLoad;
};

} // namespace

void ShowPauseScreen(Game& game)
{
    PauseMenu pause(game);
    RunScreen(pause);
}
