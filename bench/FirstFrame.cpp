// Preloaded into the game by campaign.sh (LD_PRELOAD): writes to standard error how many milliseconds after
// QUORVANE_LAUNCH_NS (the launch time, in nanoseconds of the real-time clock) the first frame was presented.
#include <SDL/SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    using UpdateRect = void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
    static const UpdateRect real = reinterpret_cast<UpdateRect>(dlsym(RTLD_NEXT, "SDL_UpdateRect"));
    static bool reported = false;
    if (real != nullptr) real(screen, x, y, w, h);
    const char* launch = std::getenv("QUORVANE_LAUNCH_NS");
    if (reported || launch == nullptr) return;
    reported = true;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::fprintf(stderr, "first frame presented %.1f ms after launch\n", (nowNs - std::atoll(launch)) / 1e6);
}
