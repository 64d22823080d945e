#include "FuzzSupport.h"

#include "Platform/quickcg.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

static std::filesystem::path gScratch;

static void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(gScratch, ignored);
}

void prepareFuzzing()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    screen(800, 600, false, "QUORVANE 3D fuzzing");

    char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    gScratch = pattern;
    std::atexit(removeScratch);
    std::filesystem::current_path(gScratch);
    std::filesystem::create_directory("Maps");

    // A stream with its bad bit set writes nothing; the fuzzer's own reports go to standard error.
    std::cout.setstate(std::ios::badbit);
}
