// Kept apart from the rest of QuickCG: X's headers define names (KeyPress, None) that QuickCG's events use.
#include "Platform/quickcg_internal.h"

#include <SDL_hints.h>
#include <SDL_syswm.h>

#include <cstdio>

// Whether a graphics card would draw for OpenGL. On X, only a server that offers direct rendering (DRI3, or the
// older DRI2) has one; without it (Xvfb, a virtual machine, a remote display) Mesa draws on the processor. Asking
// the server costs nothing, where starting OpenGL to ask it would cost a third of a second without a card.
static bool graphicsCardDraws(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    int opcode = 0, firstEvent = 0, firstError = 0;
    return XQueryExtension(info.info.x11.display, "DRI3", &opcode, &firstEvent, &firstError) ||
           XQueryExtension(info.info.x11.display, "DRI2", &opcode, &firstEvent, &firstError);
}

// SDL's first choice, OpenGL, scales the picture on the graphics card. Without one, SDL's own software renderer
// writing to the X server's shared memory costs far less than Mesa: in an 800 x 600 window 0.7 ms of processor
// time a frame against 4.6 ms, fullscreen at 1920 x 1080 2.6 ms against 9.7 ms (bench/README.md).
SDL_Renderer* createRenderer(SDL_Window* window, Uint32 flags)
{
    if (graphicsCardDraws(window)) return SDL_CreateRenderer(window, -1, flags);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
}

// Xlib calls this when the X server goes away under the game (the session ended, the server died), and ends the
// program with status 1 once it returns.
static int displayLost(Display*)
{
    std::printf("The display has gone away: the game ends\n");
    std::fflush(stdout);
    noteDisplayLost();
    return 0;
}

void watchDisplay()
{
    XSetIOErrorHandler(displayLost);
}
