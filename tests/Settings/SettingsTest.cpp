/*
 * Checks how settings text becomes a Settings value, how that value becomes text again, and how a
 * session ties both to a file on disk. The first tests run parseSettings, settingsText,
 * settingValueText and stepSetting over tables of cases that start from a default Settings. The
 * session tests share a fixture that is built anew for each test: they load a file, hand a
 * modified copy of current() to Change, save, and read the file back to see what was really
 * written. The window size test also sets a desktop area that outlasts each case, so it ends by
 * setting a roomy one.
 */
#include "Settings/Settings.h"

#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as they are on disk, so a comparison sees line ends too. A file that
// cannot be opened yields an empty string, the same as an empty file.
std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline starts no further line: "a\n" gives one line and "" gives none, so the size of
// the result is the number of messages printed.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

// What a file's lines yield: the settings they leave and the problems (by line) they are. Every setting a bad line
// names keeps its default.
TEST(SettingsTest, EachKindOfLine)
{
    struct Case {
        const char* name;
        std::string text;
        // An empty function means the text must leave the defaults untouched.
        std::function<void(Settings&)> expect; // turns the defaults into what the text must yield
        // Lines count from 1, in the order the problems are reported; an empty list demands that
        // there are none.
        std::vector<int> problemLines;
        // An empty string skips the check of the wording.
        std::string problem; // part of the first problem's text
    };
    // The length is given because the literal holds NULs, at which a plain C string would end. The
    // 21 bytes are its 20 characters and the terminating NUL. Two newlines split them into three
    // lines, and only the third has a '=', so each line is a problem of its own.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe=\x01", 21);
    const Case cases[] = {
        {"every key good",
         "display = window\nwindow_scale = 3\nscaling = integer\nfilter = linear\nvsync = on\n"
         "music_volume = 40\neffects_volume = 0\nmouse_look = on\nmouse_sensitivity = 20\n"
         "difficulty = hard\nshow_fps = on\n",
         [](Settings& s) {
             s.display.fullscreen = false;
             s.display.windowScale = 3;
             s.display.integerScaling = true;
             s.display.linearFilter = true;
             s.display.vsync = true;
             s.musicVolume = 40;
             s.effectsVolume = 0;
             s.mouseLook = true;
             s.mouseSensitivity = 20;
             s.difficulty = Difficulty::Hard;
             s.showFps = true;
         },
         {},
         ""},
        {"the view: its words and its numbers",
         "aspect = screen\nfield_of_view = 95\nresolution = native\nrender_threads = 3\n",
         [](Settings& s) {
             s.view.aspect = ViewAspect::Screen;
             s.view.fieldOfView = 95;
             s.view.nativeResolution = true;
             s.view.renderThreads = 3;
         },
         {},
         ""},
        {"the view's own words for the design's field of view and the machine's threads",
         "field_of_view = 100\nrender_threads = 2\nfield_of_view = design\nrender_threads = auto\n",
         {},
         {3, 4},
         "field_of_view given again"},
        {"the view out of its range",
         "field_of_view = 59\nfield_of_view = 111\nrender_threads = 0\nrender_threads = 17\naspect = 16:9\n",
         {},
         {1, 2, 3, 4, 5},
         "field_of_view = 59: expected design or a whole number from 60 to 110"},
        {"keys as SDL names them",
         "key.spray = Right Ctrl, Left Ctrl\nkey.map = M\nkey.turn_left = ,\n",
         [](Settings& s) {
             // An action has two key slots, filled in the order the line names the keys; 0 marks a
             // slot without a key.
             s.keys[static_cast<int>(Action::Spray)] = {kKeyRCtrl, kKeyLCtrl};
             s.keys[static_cast<int>(Action::Map)] = {kKeyM, 0};
             // The comma separates two keys in the Spray line, yet alone it must be read as the
             // comma key, not as two empty names.
             s.keys[static_cast<int>(Action::TurnLeft)] = {',', 0};
         },
         {},
         ""},
        {"an action left without keys",
         "key.give_up =\n",
         [](Settings& s) {
             // For a key an empty value is a valid choice that clears both slots, unlike an empty
             // number such as "music_volume = ", which is a problem.
             s.keys[static_cast<int>(Action::GiveUp)] = {0, 0};
         },
         {},
         ""},
        {"a key taken from the defaults of another action",
         "key.back = W\n",
         [](Settings& s) {
             s.keys[static_cast<int>(Action::Back)] = {kKeyW, 0};
             // W leaves Forward because one key serves one action, and the key that remains stands
             // in the first slot. No problem is reported, since W was bound there by the defaults
             // and not by a line of the file.
             s.keys[static_cast<int>(Action::Forward)] = {kKeyUp, 0};
         },
         {},
         ""},
        {"out of range",
         "window_scale = 7\nmusic_volume = -1\nmouse_sensitivity = 0\neffects_volume = 101\n",
         {},
         {1, 2, 3, 4},
         "window_scale = 7: expected a whole number from 1 to 6"},
        {"not a number",
         "music_volume = 80%\nmusic_volume = 8 0\nmusic_volume = \n",
         {},
         {1, 2, 3},
         "expected a whole number from 0 to 100"},
        {"no such word",
         "display = borderless\nvsync = yes\ndifficulty = Normal\n",
         {},
         {1, 2, 3},
         "display = borderless: expected window or fullscreen"},
        {"unknown keys and actions", "volume = 10\nkey.jump = Space\n", {}, {1, 2}, "unknown setting \"volume\""},
        {"no key of that name", "key.run = Hyper Shift\n", {}, {1}, "is not one or two key names"},
        {"a key of the game's own", "key.map = F11\nkey.run = Escape\n", {}, {1, 2}, "F11 cannot be bound"},
        {"a duplicate: the later line counts",
         "music_volume = 10\nvsync = on\nmusic_volume = 20\n",
         [](Settings& s) {
             s.musicVolume = 20;
             s.display.vsync = true;
         },
         {3},
         "music_volume given again (first on line 1); this line counts"},
        {"one key bound on two lines",
         "key.forward = I\nkey.back = I\n",
         [](Settings& s) {
             s.keys[static_cast<int>(Action::Forward)] = {0, 0};
             s.keys[static_cast<int>(Action::Back)] = {kKeyI, 0};
         },
         {2},
         "I is bound on line 1 too; this line counts"},
        {"empty", "", {}, {}, ""},
        {"CRLF line ends",
         "# mine\r\nmusic_volume = 30\r\nshow_fps = on\r\n",
         [](Settings& s) {
             // The '\r' must be dropped before a value is read: "30\r" is not a whole number and
             // "on\r" is not one of the known words.
             s.musicVolume = 30;
             s.showFps = true;
         },
         {},
         ""},
        {"no '='", "mouse_look on\n", {}, {1}, "no '=' in this line"},
        {"a 1 MB line between good ones",
         "vsync = on\nmusic_volume = " + std::string(1 << 20, '9') + "\nshow_fps = on\n",
         [](Settings& s) {
             // The long line costs only itself. It still counts as one line, and the settings
             // before and after it are taken.
             s.display.vsync = true;
             s.showFps = true;
         },
         {2},
         "longer than 1000 characters"},
        {"binary garbage", binary, {}, {1, 2, 3}, "no '=' in this line"},
    };
    for (const Case& c : cases) {
        const SettingsText read = parseSettings(c.text);
        // Starting from the defaults makes the comparison cover the settings a case does not
        // mention, so a line that changes a neighbouring setting fails too.
        Settings expected;
        if (c.expect) c.expect(expected);
        EXPECT_TRUE(read.settings == expected) << c.name;
        std::vector<int> lines;
        for (const IniProblem& problem : read.problems) lines.push_back(problem.line);
        // Comparing whole lists catches a problem too many, one too few and a wrong order alike.
        EXPECT_EQ(lines, c.problemLines) << c.name;
        // The second condition keeps problems[0] from being read on an empty list; that mismatch
        // has already been reported by the comparison of lines.
        if (!c.problem.empty() && !read.problems.empty()) {
            EXPECT_NE(read.problems[0].what.find(c.problem), std::string::npos)
                << c.name << ": " << read.problems[0].what;
        }
    }
}

// The written file names every key with a comment above it, reads back as the same settings without a problem,
// and keeps the lines of keys it does not know.
TEST(SettingsTest, RoundTripKeepsEveryChoiceAndTheUnknownKeys)
{
    Settings settings;
    settings.display.fullscreen = false;
    settings.display.windowScale = 2;
    settings.musicVolume = 35;
    settings.mouseLook = true;
    settings.difficulty = Difficulty::Easy;
    settings.captions = CaptionMode::All;
    settings.damageCues = DamageCueMode::Off;
    // 104 lies between two of the stops the menu steps through, so the round trip also shows that
    // the file keeps the exact number and does not round it.
    settings.view = {ViewAspect::Screen, 104, true, 5};
    // An ASSERT, because without the new binding the round trip below would no longer cover a
    // changed key.
    ASSERT_TRUE(bindKey(settings.keys, Action::StrafeLeft, 1, kKeyLeft));
    const SettingsText first = parseSettings(settingsText(settings, {}));
    EXPECT_TRUE(first.problems.empty());
    EXPECT_TRUE(first.settings == settings);

    // One unknown setting and one unknown action stand around a known key. They must come back
    // through the unknown list, not through the settings.
    const SettingsText withUnknown = parseSettings("future_thing = 3\nmusic_volume = 35\nkey.crouch = C\n");
    ASSERT_EQ(withUnknown.unknown.size(), 2u);
    // Settings do not carry the unknown lines, so they have to be handed to settingsText
    // separately; an empty list here would drop them from the file.
    const std::string written = settingsText(withUnknown.settings, withUnknown.unknown);
    const SettingsText again = parseSettings(written);
    // Still two after a second reading: writing neither loses an unknown line nor repeats it. This
    // is an ASSERT because the elements are indexed next.
    ASSERT_EQ(again.unknown.size(), 2u);
    EXPECT_EQ(again.unknown[0].key, "future_thing");
    EXPECT_EQ(again.unknown[0].value, "3");
    EXPECT_EQ(again.unknown[1].key, "key.crouch");
    EXPECT_TRUE(again.settings == withUnknown.settings);

    const std::vector<std::string> lines = linesOf(settingsText(Settings(), {}));
    int keys = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // What is neither blank nor a comment is taken for a key's line.
        if (lines[i].empty() || lines[i][0] == '#') continue;
        ++keys;
        // Must stop the test at i == 0, since lines[i - 1] would then index far outside the
        // vector.
        ASSERT_GT(i, 0u);
        // A blank line above is no danger here: index 0 of an empty std::string is the terminating
        // NUL, which simply differs from '#'.
        EXPECT_EQ(lines[i - 1][0], '#') << "no comment above " << lines[i];
    }
    // The total ties the file to the two counts, so a setting or action added without being
    // written fails here.
    EXPECT_EQ(keys, kSettingCount + kActionCount);
}

// The window size offers only the scales whose window fits the desktop's usable area; a larger scale from the
// file is shown and stepped from as the largest that fits, and kept unless the player steps to another.
TEST(SettingsTest, TheWindowSizeOffersOnlyTheScalesThatFitTheDesktop)
{
    struct Case {
        int desktopWidth, desktopHeight;
        // The scale as the file gives it, and one step up (1) or down (-1).
        int asked, direction;
        std::string shown; // before the step
        // The stored scale after the step, which may differ from the one shown. On 2560 x 1440,
        // scale 2 is 1600 x 1200 and fits, while 3 would be 2400 x 1800 and does not; so 6 is
        // shown as 1600 x 1200 and a step down gives 1. On 1920 x 1080 only scale 1 fits, so there
        // is nothing to step to and the 6 stays.
        int after;
    };
    const Case cases[] = {
        {1920, 1080, 1, 1, "800 x 600", 1},   {1920, 1080, 6, 1, "800 x 600", 6},
        {1920, 1080, 6, -1, "800 x 600", 6},  {2560, 1440, 1, 1, "800 x 600", 2},
        {2560, 1440, 2, 1, "1600 x 1200", 2}, {2560, 1440, 6, -1, "1600 x 1200", 1},
        {1280, 800, 2, -1, "800 x 600", 2},   {4800, 3600, 5, 1, "4000 x 3000", 6},
    };
    for (const Case& c : cases) {
        // The area holds until it is set again, so each case sets its own before asking for a text
        // or a step.
        testUsableArea(c.desktopWidth, c.desktopHeight);
        Settings settings;
        settings.display.windowScale = c.asked;
        const std::string where = std::to_string(c.desktopWidth) + " x " + std::to_string(c.desktopHeight) +
                                  ", asked " + std::to_string(c.asked);
        EXPECT_EQ(settingValueText(Setting::WindowScale, settings), c.shown) << where;
        stepSetting(Setting::WindowScale, c.direction, settings);
        EXPECT_EQ(settings.display.windowScale, c.after) << where;
        // The stored scale must reach the file, not the smaller one shown: a 6 that does not fit
        // this desktop is still a 6 for a larger one.
        EXPECT_EQ(parseSettings(settingsText(settings, {})).settings.display.windowScale, c.after) << where;
    }
    // Leaves an area in which each scale up to the largest just fits, so the desktop of the last
    // case does not shape later tests. The checks above are EXPECTs, which do not leave the test,
    // so a failed one does not skip this line.
    testUsableArea(800 * kMaxWindowScale, 600 * kMaxWindowScale);
}

// The field of view and the drawing threads step between their word (the design's view, the machine's cores) and
// their stops; a number from the file between two stops steps to its neighbours.
TEST(SettingsTest, TheViewsNumbersStepFromTheirWordToTheirStops)
{
    struct Case {
        Setting setting;
        // A value of 0 stands for the word, design or auto, which lies one step below the lowest
        // number: 60 steps down to 0, and 0 stays 0. At the top, 110 and 16 stay where they are.
        // Between stops, 67 goes up to 70 and down to 65.
        int value, direction;
        std::string shown; // before the step
        int after;
        const char* written; // after the step, as the file says it
    };
    // The number of cores differs between machines, so the expected label is built from
    // renderThreadCount for default view settings instead of a constant.
    const std::string cores = std::to_string(renderThreadCount(ViewSettings{}));
    const Case cases[] = {
        {Setting::FieldOfView, 0, 1, "Design (67 degrees)", 60, "60"},
        {Setting::FieldOfView, 60, -1, "60 degrees", 0, "design"},
        {Setting::FieldOfView, 0, -1, "Design (67 degrees)", 0, "design"},
        {Setting::FieldOfView, 67, 1, "67 degrees", 70, "70"},
        {Setting::FieldOfView, 67, -1, "67 degrees", 65, "65"},
        {Setting::FieldOfView, 110, 1, "110 degrees", 110, "110"},
        {Setting::RenderThreads, 0, 1, "Auto (" + cores + ")", 1, "1"},
        {Setting::RenderThreads, 1, -1, "1", 0, "auto"},
        {Setting::RenderThreads, 5, 1, "5", 6, "6"},
        {Setting::RenderThreads, 16, 1, "16", 16, "16"},
    };
    for (const Case& c : cases) {
        // Only two settings are told apart here: a case for any setting but the field of view
        // would read and write renderThreads.
        const bool fov = c.setting == Setting::FieldOfView;
        Settings settings;
        (fov ? settings.view.fieldOfView : settings.view.renderThreads) = c.value;
        const std::string where = std::string(settingLabel(c.setting)) + " " + std::to_string(c.value);
        EXPECT_EQ(settingValueText(c.setting, settings), c.shown) << where;
        stepSetting(c.setting, c.direction, settings);
        EXPECT_EQ(fov ? settings.view.fieldOfView : settings.view.renderThreads, c.after) << where;
        const std::string line = std::string(fov ? "field_of_view" : "render_threads") + " = " + c.written;
        // The newlines on both sides make the whole line match. Without the last one,
        // "render_threads = 1" would also be found in "render_threads = 16".
        EXPECT_NE(settingsText(settings, {}).find("\n" + line + "\n"), std::string::npos) << where;
    }
}

// The file is read with its problems named by path and line; choices of the command line hold but are never
// written; the file is written only after a change; a folder that cannot be written costs one line.
class SettingsSessionTest : public ::testing::Test {
protected:
    // Declared before the session, so it is set up first and outlives it.
    ScratchDir dir;
    SettingsSession session;

    // Returns what Load printed. Loading again on the same session replaces its settings, which
    // several tests rely on to start over from another file.
    std::string load(const std::string& path)
    {
        std::ostringstream out;
        session.Load(path, out);
        return out.str();
    }
    // Returns what Save printed. An empty string means only that there was no complaint, whether a
    // file was written or there was nothing to write; the tests look at the file to tell the two
    // apart.
    std::string save()
    {
        std::ostringstream out;
        session.Save(out);
        return out.str();
    }
};

TEST_F(SettingsSessionTest, ProblemsNameTheFileAndLine)
{
    writeTextFile("settings.ini", "# mine\nmusic_volume = 50\nvsync = maybe\nshow_fps\n");
    const std::string out = load("settings.ini");
    EXPECT_EQ(out, "settings.ini:3: vsync = maybe: expected off or on\nsettings.ini:4: no '=' in this line\n");
    EXPECT_EQ(session.current().musicVolume, 50);
    EXPECT_FALSE(session.current().display.vsync);
    EXPECT_EQ(save(), "");
    // A rewrite would show at once, since a written file has a comment above each key and this one
    // does not.
    EXPECT_EQ(contentsOf("settings.ini"), "# mine\nmusic_volume = 50\nvsync = maybe\nshow_fps\n")
        << "nothing changed, nothing written";
}

TEST_F(SettingsSessionTest, AFileNotOursGivesAFewLinesAndTheDefaults)
{
    std::string garbage;
    // The values run from 1 to 251, so no byte is NUL. Because 251 is prime, each run of 251 bytes
    // holds every value once, a newline among them, which makes about twenty lines that are the
    // same on each run.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 251 + 1);
    writeTextFile("garbage.ini", garbage);
    const std::vector<std::string> lines = linesOf(load("garbage.ini"));
    EXPECT_LE(lines.size(), 21u);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines[0].rfind("garbage.ini:", 0), 0u) << lines[0];
    EXPECT_TRUE(session.current() == Settings());

    // Loaded into the session that has just read the garbage, so nothing of an earlier file may
    // linger either.
    EXPECT_EQ(load("missing.ini"), "") << "a missing file is the first run's";
    EXPECT_TRUE(session.current() == Settings());
}

// What is no settings file is refused before a byte is read: a FIFO would hold the game at its start, a device
// or a link to one feed it without end (tellg() is 0 on a device, so a size asked for first passes).
TEST_F(SettingsSessionTest, WhatIsNoSettingsFileIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo("fifo.ini", 0600), 0);
    // Being a link is no reason for refusal, as the next test loads its settings through one; what
    // the link leads to decides.
    std::filesystem::create_symlink("/dev/zero", "zeros.ini");
    {
        // The inner block closes the stream, so the file exists and is no longer open when it is
        // resized.
        std::ofstream huge("huge.ini");
    }
    // Growing a file this way writes no data, so on file systems with sparse files the 2 GiB take
    // up next to no space.
    std::filesystem::resize_file("huge.ini", 2ull << 30);
    const std::pair<std::string, std::string> cases[] = {
        {"fifo.ini", "fifo.ini: not a regular file"},
        {"zeros.ini", "zeros.ini: not a regular file"},
        {"/dev/urandom", "/dev/urandom: not a regular file"},
        {"huge.ini", "huge.ini: larger than 4194304 bytes"},
    };
    for (const auto& [path, line] : cases) {
        EXPECT_EQ(load(path), line + "; the defaults are used\n");
        EXPECT_TRUE(session.current() == Settings()) << path;
    }
}

// A settings file that is a link (a dotfile manager's) is written through it; and a folder that cannot take a
// file is named by the settings file, not by the hidden one it was being written as.
TEST_F(SettingsSessionTest, ALinkedFileIsWrittenThroughAndAFailureNamesTheFile)
{
    writeTextFile("dotfiles/quorvane.ini", "music_volume = 50\n");
    // A relative target is resolved from the folder the link stands in, here the same folder that
    // holds dotfiles.
    std::filesystem::create_symlink("dotfiles/quorvane.ini", "settings.ini");
    load("settings.ini");
    // Change takes a complete Settings, so a change starts from a copy of current(); building a
    // new one would reset the music volume of 50 checked below.
    Settings changed = session.current();
    changed.showFps = true;
    session.Change(changed);
    EXPECT_EQ(save(), "");
    // Renaming a new file onto the link's own name would replace the link and leave the linked
    // file old; this and the reading of the target rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink("settings.ini"));
    const SettingsText written = parseSettings(contentsOf("dotfiles/quorvane.ini"));
    EXPECT_TRUE(written.settings.showFps);
    EXPECT_EQ(written.settings.musicVolume, 50);

    load("/sys/settings.ini"); // a folder no one may add a file to, root included
    // The load before this left the defaults, so the same values count as a change again and Save
    // has something to write.
    session.Change(changed);
    EXPECT_EQ(save(), "Settings not saved: /sys/settings.ini: Permission denied\n");
}

TEST_F(SettingsSessionTest, CommandLineChoicesHoldButAreNotWritten)
{
    writeTextFile("settings.ini", "display = window\ndifficulty = easy\nmystery = 42\n");
    load("settings.ini");
    session.OverrideFullscreen(true);
    session.OverrideDifficulty(Difficulty::Hard);
    EXPECT_TRUE(session.current().display.fullscreen);
    EXPECT_EQ(session.current().difficulty, Difficulty::Hard);

    // The copy contains the overridden display and difficulty. Passing them back unchanged must
    // not turn them into choices of the player, so only the music volume may reach the file.
    Settings changed = session.current();
    changed.musicVolume = 20;
    session.Change(changed);
    EXPECT_EQ(save(), "");
    SettingsText written = parseSettings(contentsOf("settings.ini"));
    EXPECT_EQ(written.settings.musicVolume, 20);
    EXPECT_FALSE(written.settings.display.fullscreen) << "the file keeps its own display";
    EXPECT_EQ(written.settings.difficulty, Difficulty::Easy) << "the file keeps its own difficulty";
    ASSERT_EQ(written.unknown.size(), 1u);
    EXPECT_EQ(written.unknown[0].key, "mystery");

    // Normal differs from the Hard in force, which marks it as a choice and ends the override for
    // the difficulty. The display was not touched, so its override still stays out of the file.
    changed.difficulty = Difficulty::Normal; // the player's own choice is written
    session.Change(changed);
    save();
    written = parseSettings(contentsOf("settings.ini"));
    EXPECT_EQ(written.settings.difficulty, Difficulty::Normal);
    EXPECT_FALSE(written.settings.display.fullscreen);
}

TEST_F(SettingsSessionTest, AFolderThatCannotBeWrittenCostsOneLine)
{
    // A regular file in the place of a folder makes creation fail for any user, so the test does
    // not depend on permissions.
    writeTextFile("not-a-folder", "a file where the folder would be");
    load("not-a-folder/settings.ini");
    Settings changed = session.current();
    changed.showFps = true;
    session.Change(changed);
    const std::string out = save();
    EXPECT_EQ(linesOf(out).size(), 1u) << out;
    EXPECT_EQ(out.rfind("Settings not saved: ", 0), 0u) << out;
    EXPECT_TRUE(session.current().showFps) << "the choice stays in force";
    // The failed attempt uses up the pending change; otherwise each later Save would print the
    // same line again.
    EXPECT_EQ(save(), "") << "no retry until the next change";

    // Where a folder stands under the file's name the rename fails, and it stays as it was.
    std::filesystem::create_directories("taken/settings.ini");
    writeTextFile("taken/settings.ini/inside", "kept");
    // Loading resets the session to the defaults, so the Change that follows is a new one and Save
    // tries again.
    load("taken/settings.ini");
    session.Change(changed);
    EXPECT_EQ(linesOf(save()).size(), 1u);
    EXPECT_EQ(contentsOf("taken/settings.ini/inside"), "kept");
}
