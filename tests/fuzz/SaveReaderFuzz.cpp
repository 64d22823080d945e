// Any bytes as a save: the reader turns them away with its reason, or gives a save whose world the rules can step
// (nothing they index by is out of its bounds), which is written out and read back unchanged.
#include "FuzzSupport.h"

#include "Game/SaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SaveGame save;
    if (!readSaveText(bytes, {}, save).empty()) return 0;
    std::string failure;
    const std::string written = saveText(save, failure);
    if (written.empty() && !save.picture.empty()) return 0; // a picture the encoder refuses is refused on saving
    SaveGame again;
    if (!readSaveText(written, {}, again).empty() || !(again.world == save.world) ||
        saveText(again, failure) != written)
        std::abort();
    TickInput spray;
    spray.held = TickInput::bit(Action::Spray) | TickInput::bit(Action::Forward);
    for (int tick = 0; tick < 20; ++tick) save.world.RunTick(spray);
    return 0;
}
