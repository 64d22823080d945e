/*
 * Checks that the sound manifest and the game's captions agree in both directions. The manifest is
 * parsed into a map from output file to quoted words; each entry is looked up among the captions,
 * then each caption is traced to its slot in the sound table and back through the slot lookup. A
 * last test pins two known lines and the slots that must have none.
 */
#include "HelperClasses/Assets.h"
#include "HelperClasses/SpokenLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The spoken lines of the sound manifest, output file to words, read as a person reads it.
std::map<std::string, std::string> manifestSpeech()
{
    std::ifstream file(std::string(QUORVANE_SOURCE_DIR) + "/assets/sound/sounds.manifest");
    std::map<std::string, std::string> speech;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string output, maker;
        // A blank line or one with a single field fails the extraction, so output has a first
        // character by the time it is tested.
        if (!(fields >> output >> maker) || output[0] == '#' || maker == "synth") continue;
        // For a.wav say "Hi", open is 10 and close 13, so two characters from 11 are kept.
        const size_t open = line.find('"'), close = line.find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos)
            speech[output] = line.substr(open + 1, close - open - 1);
    }
    return speech;
}

} // namespace

TEST(SpokenLines, EverySpokenSoundHasItsManifestWordsAndEveryCaptionNamesASoundOfTheGame)
{
    const std::map<std::string, std::string> speech = manifestSpeech();
    // An unopened file gives an empty map, and the loop below would then check nothing.
    ASSERT_GE(speech.size(), 17u) << "the manifest was not read";
    for (const auto& [output, words] : speech) {
        const std::string& file = output; // a name a lambda can take
        const auto line = std::find_if(spokenLines().begin(), spokenLines().end(),
                                       [&file](const SpokenLine& l) { return file == l.file; });
        ASSERT_NE(line, spokenLines().end()) << output << " has no caption";
        EXPECT_EQ(words, line->words) << output;
        EXPECT_TRUE(std::strcmp(line->speaker, "Dorv") == 0 || std::strcmp(line->speaker, "Monster") == 0)
            << output << ": " << line->speaker;
    }
    // Every manifest file has matched a caption, so equal counts leave no caption over.
    EXPECT_EQ(spokenLines().size(), speech.size());
    for (const SpokenLine& line : spokenLines()) {
        const auto slot = std::find_if(kSoundFiles.begin(), kSoundFiles.end(),
                                       [&](const char* file) { return std::strcmp(file, line.file) == 0; });
        ASSERT_NE(slot, kSoundFiles.end()) << line.file << " is captioned but no sound of the game";
        // Compares addresses: the lookup must return the table's own entry, not an equal copy.
        EXPECT_EQ(spokenLineOf(static_cast<int>(slot - kSoundFiles.begin())), &line) << line.file;
    }
}

TEST(SpokenLines, TheLinesCaptionTheirSpeakersAndTheEffectsHaveNoWords)
{
    EXPECT_STREQ(spokenLineOf(TryCatch)->speaker, "Dorv");
    EXPECT_STREQ(spokenLineOf(TryCatch)->words, "Try to catch this!");
    EXPECT_STREQ(spokenLineOf(Nerd)->speaker, "Monster");
    EXPECT_STREQ(spokenLineOf(Nerd)->words, "Nerd alert!");
    for (const Sounds effect : {Spray, Cockroach, Hurt, RaidPickup}) EXPECT_EQ(spokenLineOf(effect), nullptr);
    // These lie just outside either end of the slots.
    for (const int none : {-1, kSoundSlots}) EXPECT_EQ(spokenLineOf(none), nullptr) << "no slot " << none;
}
