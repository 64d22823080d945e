// What every fuzz target needs before its first input: SDL's dummy drivers with an open screen (some steps draw
// straight onto it), a scratch working directory for the files a loader reads by fixed relative paths, and a
// silent standard output, since the loaders report on every input.
#pragma once

void prepareFuzzing();
