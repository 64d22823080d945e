#include "Menu/Pause.h"

#include "Game/Game.h"
#include "Menu/Menu.h"
#include "Menu/Options.h"
#include "Platform/FramePacer.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/ButtonFocus.h"
#include "UI/UI.h"

#include <random>

static constexpr int kPauseKey = kKeyEscape;
static constexpr double kPauseButtonY = 400;
static constexpr double kPauseResumeX = 50;
static constexpr double kPauseInfoX = 325;
static constexpr double kPauseExitX = 550;
static constexpr double kPauseOptionsX = 345;
static constexpr double kPauseOptionsY = 500;
static constexpr int kPauseBlockMin = 8;
static constexpr int kPauseBlockMax = 24;

// The backgrounds come from a generator with a fixed seed: every run shows the same sequence of patterns.
static std::minstd_rand0 gen(1);
static std::uniform_int_distribution<Uint32> dis;
static std::uniform_int_distribution<int> dirDis(kPauseBlockMin, kPauseBlockMax);

// Flat blocks whose colour value steps by a fixed amount (wrapping) from block to block in each direction,
// which gives bands of colour. The doubled green may carry into the red byte; that is part of the look.
static void drawPauseBackground(Uint32 (&buffer)[kBufferHeight][kBufferWidth])
{
    const Uint32 coolMod = gen();
    const Uint32 coolMod2 = gen();
    const Uint32 mod = gen();
    const Uint32 colorOffset = dis(gen);
    const Uint32 dir = static_cast<Uint32>(dirDis(gen));
    const Uint32 dir2 = static_cast<Uint32>(dirDis(gen));
    for (Uint32 i = 0; i < kBufferWidth; ++i) {
        for (Uint32 j = 0; j < kBufferHeight; ++j) {
            const Uint32 v = ((i / dir) * (coolMod % mod) + (j / dir2) * (coolMod2 % mod) + colorOffset) >> 2;
            const ColorRGB split = INTtoRGB(v);
            buffer[j][i] = 65536u * split.b + 512u * split.g + split.b;
        }
    }
}

void ShowPauseScreen(Game& game)
{
    Button ResumeButton(Vector2<double>(kPauseResumeX, kPauseButtonY), nullptr, kResumeButtonFile);
    Button InfoButton(Vector2<double>(kPauseInfoX, kPauseButtonY), ShowInfo, kInfoButtonFile);
    Button ExitButton(Vector2<double>(kPauseExitX, kPauseButtonY), nullptr, kExitButtonFile);
    Button OptionsButton(Vector2<double>(kPauseOptionsX, kPauseOptionsY), ShowOptions, kOptionsButtonFile);
    ButtonFocus focus({&ResumeButton, &InfoButton, &ExitButton, &OptionsButton});
    drawPauseBackground(game.mBuffer);

    Event event;
    FramePacer pacer;
    while (game.mPause) {
        int mx, my;
        getMouseState(mx, my);
        // Only an event taken in this pass counts, so a release is never acted on twice.
        const bool taken = pollEvent(event);
        if (taken) focus.Take(event);
        ResumeButton.OnHover(mx, my);
        InfoButton.OnHover(mx, my);
        ExitButton.OnHover(mx, my);
        OptionsButton.OnHover(mx, my);
        // The level then ends once the screen closes.
        if (game.controls().pressed(Action::GiveUp)) game.mQuit = true;
        if (taken && event.kind == EventKind::Close) end();
        // As on the title screen, a click counts where the button was released.
        if (taken && event.kind == EventKind::MouseUp) {
            const int cx = event.x, cy = event.y;
            InfoButton.OnClick(cx, cy);
            if (OptionsButton.OnClick(cx, cy)) game.UseSettings(playerSettings().current());
            if (ResumeButton.OnClick(cx, cy)) game.mPause = false;
            if (ExitButton.OnClick(cx, cy)) {
                game.mQuit = true;
                game.mPause = false;
            }
        }
        if (keyPressed(kPauseKey)) game.mPause = false;
        setRelativeMouse(false);
        saveSettingsChanges();
        drawBuffer(&game.mBuffer[0][0]);
        ResumeButton.Draw();
        InfoButton.Draw();
        ExitButton.Draw();
        OptionsButton.Draw();
        focus.Draw();
        redraw();
        if (game.mPause) pacer.Wait();
    }
}

// The default of every Game: the rules ask for a pause screen without knowing the menus.
const PauseScreen kMenusPauseScreen = ShowPauseScreen;
