// The mixer trusts the header of a WAV file: one that claims no channels, or a sample rate far from any real one,
// crashes it while it builds its converter; its song loader frees memory twice or loops forever on chunks out of
// their order or sizes out of range; and its decoders of compressed samples trust their block sizes. Every sound
// and song file is therefore looked at before the mixer gets it: only plain PCM WAV files, mono or stereo at a
// real sample rate, whose samples the mixer will find, reach it; that is what the game's own files are.
#pragma once

#include <string>

// Why the mixer must not be given this file, or "" when it may (a missing file too: the mixer reports that).
// Reads only the file's headers.
std::string soundFileProblem(const std::string& path);

// True, after one line naming the file and its problem, when the mixer must not be given this file.
bool refusedSoundFile(const std::string& path);
