// Preloaded into the game by the monkey's memory run (LD_PRELOAD): five times a second it writes the heap in use,
// in kB, into the file QUORVANE_HEAP_FILE names, replacing what it held. What the allocator has handed out and
// not had back stays the same from one level's start to the next unless something leaks; the process's resident
// memory does not, since the allocator keeps some of what a large free gave back (the closing dance's pictures,
// decoded on several threads) for later, more or less from run to run.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

static void probe(std::string path)
{
    const std::string fresh = path + ".new";
    for (;;) {
        const struct mallinfo2 heap = mallinfo2();
        if (std::FILE* file = std::fopen(fresh.c_str(), "w")) {
            std::fprintf(file, "%zu\n", (heap.uordblks + heap.hblkhd) / 1024);
            std::fclose(file);
            std::rename(fresh.c_str(), path.c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

__attribute__((constructor)) static void startProbe()
{
    const char* const path = std::getenv("QUORVANE_HEAP_FILE");
    if (path != nullptr && *path != '\0') std::thread(probe, std::string(path)).detach();
}
