// The mixer trusts the header of a WAV file: one that claims no channels, or a sample rate far from any real one,
// crashes it while it builds its converter; its song loader frees memory twice or loops forever on chunks out of
// their order or sizes out of range; and its decoders of compressed samples trust their block sizes. Its Ogg Vorbis
// loader reads a file through libvorbisfile, which is fuzzed where it is made, but then builds its converter from
// each link's channels and rate just as it does from a WAV header: a rate of a hundred million has it ask for more
// memory than there is, a rate of one keeps the mixer's thread busy resampling. Every sound and song file is
// therefore looked at before the mixer gets it: only plain PCM WAV files and Ogg Vorbis files (every link of a
// chained one), mono or stereo at a real sample rate, with samples the mixer will find, reach it; that is what the
// game's own files are.
#pragma once

#include <string>

// The whole file, if it is a regular file (a FIFO would hold the game, a device feed it without end) within the
// limit every sound and song file is held to (64 MB, as a picture); false with failure saying "<path>: <reason>",
// or with failure empty when there is nothing under the name: a missing sound is the summary line's to report.
bool readSoundFile(const std::string& path, std::string& bytes, std::string& failure);

// Why the mixer must not be given this file, or "" when it may (a missing file too: the mixer reports that).
// A file named .ogg must be Ogg Vorbis, as the mixer takes it by that name; any other must be a WAV file. The file
// is read as readSoundFile reads it, and its problem is then that of the read.
std::string soundFileProblem(const std::string& path);

// True, after one line naming the file and its problem, when the mixer must not be given this file.
bool refusedSoundFile(const std::string& path);
