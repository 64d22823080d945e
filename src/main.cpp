#include "HelperClasses/HelperFunctions.h"
#include "Menu/Menu.h"
#include "quickcg.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each progress line reaches a pipe as soon as it is written
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    screen(800, 600, true, "QUORVANE 3D");
    if (!openAudio()) BAD();
    else std::atexit(closeAudio);
    DisplayMenu();
    return 0;
}
