#include "Settings/Settings.h"
#include "HelperClasses/DataFolder.h"
#include "HelperClasses/Languages.h"
#include "HelperClasses/PictureSize.h"
#include "Platform/Sound.h"
#include "Menu/Campaign.h"
#include "Menu/CommandLine.h"
#include "Menu/Demos.h"
#include "Menu/Menu.h"
#include "Menu/SingleLevel.h"
#include "Menu/Pause.h"
#include "Editor/Editor.h"
#include "Platform/Files.h"
#include "Platform/quickcg.h"
#include "World/Level.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

static constexpr int kUsageStatus = 2;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each progress line reaches a pipe as soon as it is written
    const CommandLine commandLine = parseCommandLine(argc, argv);
    // The help follows the system's language, read from the data before the game is in its folder.
    const auto systemsLanguage = [&] {
        const std::filesystem::path data =
            findDataFolder(commandLine.dataFolder, startingPlaces(argv[0], QUORVANE_INSTALLED_DATA));
        if (!data.empty()) useLanguage(kSystemLanguage, data.string());
    };
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        systemsLanguage();
        std::cout << commandLineUsage();
        return 0;
    case CommandLine::Action::ShowVersion: std::cout << "quorvane3d " QUORVANE_VERSION "\n"; return 0;
    case CommandLine::Action::ListLevels:
        for (const CampaignLevel& level : kCampaign) std::cout << level.map << '\n';
        return 0;
    case CommandLine::Action::BadUsage:
        systemsLanguage();
        std::cerr << "quorvane3d: " << commandLine.problem << '\n' << commandLineUsage();
        return kUsageStatus;
    case CommandLine::Action::Play: break;
    }
    // Files are named from where the player stands, before the game moves into its data folder.
    const auto fromHere = [](const std::string& path) {
        std::error_code error;
        return path.empty() ? path : std::filesystem::absolute(path, error).string();
    };
    const std::string demoFile = fromHere(commandLine.demoFile);
    const std::string recordFile = fromHere(commandLine.recordFile);
    const std::string editFile = fromHere(commandLine.editFile);
    std::string levelFile;
    if (!commandLine.levelFile.empty()) {
        std::error_code error;
        levelFile = std::filesystem::absolute(commandLine.levelFile, error).string();
        const std::string problem = error ? commandLine.levelFile + ": cannot read the level file: " + error.message()
                                          : levelFileProblem(levelFile);
        if (!problem.empty()) {
            std::cout << problem << '\n';
            return kUsageStatus;
        }
    }
    // Read before the data folder is entered, so that --config names a file from where the game was started.
    SettingsSession& settings = playerSettings();
    settings.Load(commandLine.settingsFile.empty() ? defaultSettingsPath() : commandLine.settingsFile, std::cout);
    // A game killed while it wrote one of the player's files left a hidden copy beside it.
    removeStaleTemporariesIn(playerConfigFolder());
    removeStaleTemporariesIn(playerDataFolder());
    removeStaleTemporaries(settings.path());
    if (commandLine.fullscreen) settings.OverrideFullscreen(*commandLine.fullscreen);
    Difficulty difficulty = Difficulty::Normal;
    if (parseDifficulty(commandLine.difficulty, difficulty)) settings.OverrideDifficulty(difficulty);
    // The install tells where it put the data, relative to the executable, so that a moved install still finds it.
    if (!enterDataFolder(commandLine.dataFolder, startingPlaces(argv[0], QUORVANE_INSTALLED_DATA)))
        return kUsageStatus;
    // Before the first pictures are asked for, so that they come in the player's language.
    useLanguage(settings.current().language);
    // Begun once nothing else can stop the run, so that a mistake on the command line leaves no trace.
    if (!recordFile.empty() && !StartRecording(recordFile, QUORVANE_VERSION, std::cout)) return kUsageStatus;
    const bool timeDemo = !demoFile.empty() && commandLine.timeDemo;
    if (levelFile.empty() && demoFile.empty() && editFile.empty()) PrefetchTitlePictures();
    screen(kPictureWidth, kPictureHeight, settings.current().display, "QUORVANE 3D");
    if (!timeDemo) { // a timedemo measures the picture alone
        if (!openAudio()) BAD();
        else std::atexit(closeAudio);
    }
    applySettings(settings.current());
    // A signal ends the game wherever it is, the options screen too: what the player changed is kept on that way
    // out as on the others.
    std::atexit(saveSettingsChanges);
    if (!demoFile.empty()) return PlayDemo(demoFile, levelFile, timeDemo);
    if (!editFile.empty()) return EditLevel(editFile, ShowPauseScreen) ? 0 : kUsageStatus;
    if (!levelFile.empty()) {
        std::optional<LevelStart> start;
        if (commandLine.start) start = LevelStart{commandLine.start->x, commandLine.start->y};
        return PlaySingleLevel(levelFile, kCampaign[0].song, start);
    }
    DisplayMenu();
    return 0;
}
