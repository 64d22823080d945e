/*
 * Asks the processor at run time which builds of the hot loops it can execute.
 */
#include "Render/VectorClones.h"

#include <initializer_list>

bool runsOn(VectorBuild build)
{
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    switch (build) {
    case VectorBuild::Plain: return true;
    case VectorBuild::Avx2: return __builtin_cpu_supports("avx2");
    case VectorBuild::Avx512: return __builtin_cpu_supports("avx512f");
    }
    return false;
#else
    // Without the wider clones, VectorClones::of returns plain for every build.
    return build == VectorBuild::Plain;
#endif
}

VectorBuild widestVectorBuild()
{
    // Tried widest first, so the first that runs is the answer.
    for (const VectorBuild build : {VectorBuild::Avx512, VectorBuild::Avx2})
        if (runsOn(build)) return build;
    return VectorBuild::Plain;
}
