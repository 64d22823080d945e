// Fixtures for the story and front-end screens: pictures in distinct flat colours, so that what is on the screen
// tells which picture it is; a reader of typed captions; a log of what the screen showed and when; and a guard
// that leaves the platform layer as a test found it.
#pragma once

#include "Platform/quickcg.h"

#include <SDL_stdinc.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

static constexpr unsigned long kTestClockStart = 1000; // non-zero: a scene's timers read 0 as "not armed"

// Virtual clock, no redraw hook, no held keys, the pointer parked in the top-right corner and an empty event
// queue, during the test and after it.
class ScreenTestGuard {
public:
    ScreenTestGuard();
    ~ScreenTestGuard();
    ScreenTestGuard(const ScreenTestGuard&) = delete;
    ScreenTestGuard& operator=(const ScreenTestGuard&) = delete;
};

ColorRGB sceneColor(int slot);
ColorRGB danceColor(int frame); // frame 0 to 29
ColorRGB creditColor(int page); // page 0 to 3
void writeScenePicture(int slot, int width, int height);
void writeScenePictures(); // every picture of the catalogue, 800 x 400
void writeDanceFrames();   // 800 x 600 each
void writeCreditPages();   // 800 x 600 each
void writeStorySongs();    // short silent songs for the three scene runs

// The caption area read back from the screen: one string per line of glyphs, trailing blanks dropped.
std::vector<std::string> readCaptionLines();
// How many lines the eye tells apart in the caption area: bands of rows with green in them, with a whole blank
// font pixel between two bands beyond the usual one-pixel gap between rows of dots.
int captionBands();

// Where the scene pictures show: every test picture is flat, so one pixel tells them apart.
static constexpr int kPictureSampleX = 400;
static constexpr int kPictureSampleY = 200;

// Records, at each redraw, the colour at the picture sample point whenever it changes, with the clock's time;
// then runs onRedraw, which may inject the next input.
struct ShownPicture {
    ColorRGB color;
    unsigned long time;
};
class PictureLog {
public:
    explicit PictureLog(std::function<void()> onRedraw = {}); // installs the redraw hook
    ~PictureLog();                                            // removes it
    PictureLog(const PictureLog&) = delete;
    PictureLog& operator=(const PictureLog&) = delete;
    const std::vector<ShownPicture>& shown() const { return mShown; }
    int redraws() const { return mRedraws; }

private:
    std::vector<ShownPicture> mShown;
    int mRedraws = 0;
};

// Presses a key when the virtual clock reaches each of the times, as the pause that takes it there ends: for the
// waits that redraw nothing. A press lands in the game's own time, never before its time and never later than the
// pause it falls in, however slowly a loaded machine runs the game.
class KeyPressesAt {
public:
    explicit KeyPressesAt(std::vector<unsigned long> times);
    ~KeyPressesAt(); // drops the presses not yet due
    KeyPressesAt(const KeyPressesAt&) = delete;
    KeyPressesAt& operator=(const KeyPressesAt&) = delete;

private:
    std::vector<unsigned long> mTimes;
    size_t mNext = 0;
};

// A request to close the window once a pause takes the virtual clock to time, for the waits that read no input;
// and, in a death test's child, a line at exit on standard error saying how long after it the program ended,
// which kEndedWithinATenth matches when that is a tenth of a second at most.
void closeWindowAt(unsigned long time);
void reportCloseDelayAtExit();
static constexpr const char* kEndedWithinATenth = "ended ([0-9]|[1-9][0-9]|100) ms after the close request";

std::vector<std::string> splitLines(const std::string& text);
// The lines of text that start with one of the prefixes, in order.
std::vector<std::string> linesStartingWith(const std::string& text, const std::vector<std::string>& prefixes);
