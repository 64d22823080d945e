// FNV-1a over bytes, 64 bits: small, with no table, and the same on every machine, which is all a demo's check
// of the state and a level file's name in it need. Chained: pass the last hash on to go on hashing.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;

inline std::uint64_t fnv1a(const void* bytes, std::size_t size, std::uint64_t hash = kFnvOffsetBasis)
{
    const unsigned char* const data = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}
