#include "HelperClasses/DataFolder.h"
#include "HelperClasses/Sound.h"
#include "Menu/CommandLine.h"
#include "Menu/Menu.h"
#include "quickcg.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

static constexpr int kUsageStatus = 2;

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each progress line reaches a pipe as soon as it is written
    const CommandLine commandLine = parseCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp: std::cout << commandLineUsage(); return 0;
    case CommandLine::Action::ShowVersion: std::cout << "quorvane3d " QUORVANE_VERSION "\n"; return 0;
    case CommandLine::Action::BadUsage:
        std::cerr << "quorvane3d: " << commandLine.problem << '\n' << commandLineUsage();
        return kUsageStatus;
    case CommandLine::Action::Play: break;
    }
    // The install tells where it put the data, relative to the executable, so that a moved install still finds it.
    if (!enterDataFolder(commandLine.dataFolder, startingPlaces(argv[0], QUORVANE_INSTALLED_DATA)))
        return kUsageStatus;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    screen(800, 600, commandLine.fullscreen.value_or(true), "QUORVANE 3D");
    if (!openAudio()) BAD();
    else std::atexit(closeAudio);
    DisplayMenu();
    return 0;
}
