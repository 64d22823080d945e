// The game's one source of chance in play. Each level draws from its own generator, seeded when the level begins,
// so that the same seed and the same input give the same level: the markers' looks, the quips and the boss's faces
// of a recorded demo come out as they were played.
#pragma once

#include <cstdint>
#include <random>

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { Seed(seed); }

    void Seed(std::uint32_t seed) { mGenerator.seed(seed == 0 ? 1 : seed); } // the generator cannot start at 0
    // A whole number from 0 to count - 1 (count > 0).
    int Below(int count) { return static_cast<int>(mGenerator() % static_cast<std::uint32_t>(count)); }
    std::uint32_t Next() { return static_cast<std::uint32_t>(mGenerator()); }
    // Where the generator stands, so that a world written and read back draws on exactly as it would have.
    std::uint32_t state() const;
    bool setState(std::uint32_t state); // false, unchanged, for a state the generator can never be in
    bool operator==(const Random&) const = default;

private:
    std::minstd_rand mGenerator;
};

// The seed a run starts from: QUORVANE_RANDOM_SEED when it is set (so that a screenshot or a test comes out the
// same from run to run), otherwise one the system makes up.
std::uint32_t startingSeed();
