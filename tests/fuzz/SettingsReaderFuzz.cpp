// Any bytes as a settings file: the reader takes what it can and names the rest, and what it took, written out
// again with the lines it did not know, reads back as the very same settings with no new problem.
#include "FuzzSupport.h"

#include "Settings/Settings.h"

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
    const SettingsText read = parseSettings(std::string(reinterpret_cast<const char*>(data), size));
    const SettingsText again = parseSettings(settingsText(read.settings, read.unknown));
    if (again.settings != read.settings || again.unknown.size() != read.unknown.size()) std::abort();
    if (again.problems.size() != again.unknown.size()) std::abort(); // one line for each unknown key, no more
    return 0;
}
