#include "HelperClasses/Random.h"

#include <cstdlib>
#include <ctime>

std::uint32_t startingSeed()
{
    const char* const fixed = std::getenv("QUORVANE_RANDOM_SEED");
    if (fixed != nullptr) return static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10));
    try {
        std::random_device device("default");
        return device();
    } catch (const std::exception&) { // no entropy source: the clock will do for chance in play
        return static_cast<std::uint32_t>(std::time(nullptr));
    }
}
