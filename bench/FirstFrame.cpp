// Preloaded into the game by campaign.sh (LD_PRELOAD): writes to standard error how many milliseconds after
// QUORVANE_LAUNCH_NS (the launch time, in nanoseconds of the real-time clock) the first frame was presented.
#include <SDL_render.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using RenderPresent = void (*)(SDL_Renderer*);
    static const RenderPresent real = reinterpret_cast<RenderPresent>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool reported = false;
    if (real != nullptr) real(renderer);
    const char* launch = std::getenv("QUORVANE_LAUNCH_NS");
    if (reported || launch == nullptr) return;
    reported = true;
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::fprintf(stderr, "first frame presented %.1f ms after launch\n", (nowNs - std::atoll(launch)) / 1e6);
}
