// For a hot loop of pure arithmetic: on x86-64 the function is built for plain 64-bit processors and for those
// with 256-bit and 512-bit vectors, and the best build for the processor is chosen when the game starts. The
// wider vectors do the same work in a half or a quarter of the instructions. Every build computes exactly the
// same values, since the library is compiled without fused multiply-add (CMakeLists.txt).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUORVANE_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define QUORVANE_VECTOR_CLONES
#endif
