// The game's own synthesizer: renders a sound effect from its recipe (.sfx) or a song from its note data
// (.song) into a WAV file.
//
//   chipsynth <recipe.sfx | notes.song> <out.wav>
//
// A broken recipe stops the build with one line naming the file, the line and what is wrong.
#include "Effect.h"
#include "Recipe.h"
#include "Song.h"
#include "Wav.h"

#include <cstdio>
#include <string>

using namespace chipsynth;

static bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: chipsynth <recipe.sfx | notes.song> <out.wav>\n");
        return 2;
    }
    const std::string source = argv[1];
    try {
        if (endsWith(source, ".sfx")) return writeWav(argv[2], renderEffect(source), 1) ? 0 : 1;
        if (endsWith(source, ".song")) return writeWav(argv[2], renderSong(parseSong(source)), 2) ? 0 : 1;
        std::fprintf(stderr, "%s: expected a .sfx recipe or a .song\n", source.c_str());
    } catch (const RecipeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
