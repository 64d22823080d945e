// The game reads its data (Textures/, scenes/, sound/, Music/, Maps/) by paths relative to the working folder, and
// every path it prints is one of those. Started from anywhere, it first finds the folder that holds the data and
// makes it the working folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where a run may find its data when no folder was named on the command line.
struct DataFolderPlaces {
    std::filesystem::path working; // the working folder the game was started in
    std::string program;           // the program as started (main's argv[0])
    std::string searchPath;        // $PATH, in which a program started by its bare name was found
    std::string installedData;     // the installed data folder, relative to the executable's folder
};

// This run's places: its working folder and $PATH now, its program as started.
DataFolderPlaces startingPlaces(const char* program, const std::string& installedData);

// The folders to look in, in order, each once: the working folder (where the game was always started from), the
// executable's folder as started, and the installed data folder found from there. Links are not resolved: a link
// to the game from a folder of its own looks for data beside the link.
std::vector<std::filesystem::path> dataFolderCandidates(const DataFolderPlaces& places);

// The folder that holds the data, as enterDataFolder chooses it, without entering it: the one asked for, or the first
// candidate that holds the data; empty for none.
std::filesystem::path findDataFolder(const std::string& asked, const DataFolderPlaces& places);

// Makes the data folder the working folder: the one asked for (--data) if any, else the first candidate that
// holds the data. With no data in any, one line on standard output names the folders tried and the working
// folder stays (the game then plays black and silent). False, after one line on standard error, when the folder
// asked for cannot be entered.
bool enterDataFolder(const std::string& asked, const DataFolderPlaces& places);
