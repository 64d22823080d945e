#include "HelperClasses/Random.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

// The standard engines say where they stand only through streams: one number, for this one.
std::uint32_t Random::state() const
{
    std::ostringstream text;
    text << mGenerator;
    return static_cast<std::uint32_t>(std::stoul(text.str()));
}

bool Random::setState(std::uint32_t state)
{
    if (state == 0 || state >= std::minstd_rand::modulus) return false;
    std::istringstream text(std::to_string(state));
    text >> mGenerator;
    return true;
}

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
