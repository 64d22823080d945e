// For a hot loop of pure arithmetic: on x86-64 the loop is built for plain 64-bit processors and for those with
// 256-bit (AVX2) and 512-bit (AVX-512) vectors, and the renderer runs the widest build the processor has; the
// wider vectors do the same work in a half or a quarter of the instructions. Every build computes exactly the same
// values, since the library is compiled without fused multiply-add (CMakeLists.txt), and a test draws the same
// frames with each. The loop's body is an always-inline function (kBody), built into each clone of it by
// VectorClones<kBody>::of(build).
#pragma once

enum class VectorBuild { Plain, Avx2, Avx512 };
static constexpr int kVectorBuildCount = 3;

bool runsOn(VectorBuild build);  // the processor can run it
VectorBuild widestVectorBuild(); // the widest build the processor runs

template <auto kBody>
struct VectorClones;

template <class... Args, void (*kBody)(Args...)>
struct VectorClones<kBody> {
    using Function = void (*)(Args...);
    static void plain(Args... args) { kBody(args...); }
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    [[gnu::target("avx2")]] static void avx2(Args... args)
    {
        kBody(args...);
    }
    [[gnu::target("avx512f")]] static void avx512(Args... args)
    {
        kBody(args...);
    }
    static Function of(VectorBuild build)
    {
        return build == VectorBuild::Avx512 ? avx512 : build == VectorBuild::Avx2 ? avx2 : plain;
    }
#else
    static Function of(VectorBuild)
    {
        return plain;
    }
#endif
};
