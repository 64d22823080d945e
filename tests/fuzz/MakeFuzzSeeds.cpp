// Writes the seed corpora that are binary files, as the repository keeps none: into <folder>/images, small
// pictures in every colour type and bit depth that PNG allows, with a palette, with transparency keys and
// interlaced, so that the picture decoder's fuzzer starts from every path through it; into <folder>/sounds, a
// short WAV file of each shape the game accepts and a short Ogg Vorbis song; into <folder>/settings, the settings
// file as the game writes it, with every setting at its default and with every one a step away, so that the
// settings reader's fuzzer starts from each line a new setting adds; into <folder>/saves, saves of a small level
// with every kind of thing in it, fresh and in the middle of a fight, and of no level at all.
#include "Character/Boss.h"
#include "Game/SaveFile.h"
#include "Objects/Projectile.h"
#include "Settings/Settings.h"
#include "Support/TestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

static constexpr uint32_t kWidth = 5;
static constexpr uint32_t kHeight = 3;

struct Seed {
    const char* name;
    uint8_t colorType;
    uint8_t depth;
    int channels;
    bool interlaced;
};

static const Seed kSeeds[] = {
    {"gray1", SPNG_COLOR_TYPE_GRAYSCALE, 1, 1, false},
    {"gray2", SPNG_COLOR_TYPE_GRAYSCALE, 2, 1, false},
    {"gray4", SPNG_COLOR_TYPE_GRAYSCALE, 4, 1, false},
    {"gray8", SPNG_COLOR_TYPE_GRAYSCALE, 8, 1, false},
    {"gray16", SPNG_COLOR_TYPE_GRAYSCALE, 16, 1, false},
    {"rgb8", SPNG_COLOR_TYPE_TRUECOLOR, 8, 3, false},
    {"rgb16", SPNG_COLOR_TYPE_TRUECOLOR, 16, 3, false},
    {"indexed1", SPNG_COLOR_TYPE_INDEXED, 1, 1, false},
    {"indexed2", SPNG_COLOR_TYPE_INDEXED, 2, 1, false},
    {"indexed4", SPNG_COLOR_TYPE_INDEXED, 4, 1, false},
    {"indexed8", SPNG_COLOR_TYPE_INDEXED, 8, 1, false},
    {"grayalpha8", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, 2, false},
    {"grayalpha16", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 16, 2, false},
    {"rgba8", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, 4, false},
    {"rgba16", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, 4, false},
    {"rgba8-interlaced", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8, 4, true},
    {"indexed4-interlaced", SPNG_COLOR_TYPE_INDEXED, 4, 1, true},
};

// Scanlines of varied bytes; for a palette picture every index stays within the palette of two entries.
static std::vector<unsigned char> rowsFor(const Seed& seed)
{
    const size_t rowBytes = (kWidth * seed.channels * seed.depth + 7) / 8;
    std::vector<unsigned char> rows(rowBytes * kHeight);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<unsigned char>(i * 37 + 11);
    if (seed.colorType == SPNG_COLOR_TYPE_INDEXED) {
        const unsigned char lowBitOfEachIndex[] = {0, 0xFF, 0x55, 0, 0x11, 0, 0, 0, 0x01};
        for (unsigned char& byte : rows) byte &= lowBitOfEachIndex[seed.depth];
    }
    return rows;
}

static void writePictures(const std::string& folder)
{
    const std::vector<spng_plte_entry> palette = {{10, 20, 30, 255}, {200, 100, 50, 255}};
    spng_trns paletteAlpha = {};
    paletteAlpha.n_type3_entries = 1;
    paletteAlpha.type3_alpha[0] = 0;
    spng_trns colourKey = {};
    colourKey.gray = 11;
    colourKey.red = 11;
    colourKey.green = 48;
    colourKey.blue = 85;

    for (const Seed& seed : kSeeds) {
        const bool indexed = seed.colorType == SPNG_COLOR_TYPE_INDEXED;
        const bool keyed = seed.colorType == SPNG_COLOR_TYPE_GRAYSCALE || seed.colorType == SPNG_COLOR_TYPE_TRUECOLOR;
        const spng_trns* trns = indexed ? &paletteAlpha : keyed && seed.depth == 8 ? &colourKey : nullptr;
        writeRawPng(folder + "/" + seed.name + ".png", kWidth, kHeight, seed.colorType, seed.depth, rowsFor(seed),
                    indexed ? palette : std::vector<spng_plte_entry>{}, trns, seed.interlaced);
    }
}

// A save's bytes, its picture a small one of a few colours.
static std::string saveOf(const World& world)
{
    SaveGame save;
    save.version = "seed";
    save.start.level = "Seed.txt";
    save.levelFile = "/levels/Seed.txt";
    save.date = "2027-01-04T00:00:00Z";
    save.world = world;
    save.pictureWidth = 4;
    save.pictureHeight = 3;
    for (int i = 0; i < 12; ++i) save.picture.push_back(static_cast<Uint32>(i * 0x151515));
    std::string failure;
    return saveText(save, failure);
}

static void writeSaves(const std::string& folder)
{
    writeTextFile(folder + "/empty.save", saveOf(World()));
    World world;
    world.InitPlayer();
    world.mPlayer.setAmmo(100);
    world.mPlayer.setPosition(15.5, 15.5);
    world.mRandom.Seed(7);
    TestGrid()
        .ring(1)
        .floorAndCeiling(9, 2)
        .enemy(5, 5, 1)
        .enemy(7, 7, 5)
        .enemy(10, 3, 8)
        .enemy(20, 20, 49)
        .enemy(21, 21, 19)
        .build(world.mMap);
    world.LoadEnemies("Seed");
    writeTextFile(folder + "/level.save", saveOf(world));
    TickInput spray;
    spray.held = TickInput::bit(Action::Spray);
    spray.turn = 0.05;
    for (int tick = 0; tick < 200; ++tick) world.RunTick(spray);
    writeTextFile(folder + "/fight.save", saveOf(world));
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    writePictures(folder + "/images");
    writeSilentWav(folder + "/sounds/mono.wav", 5);
    WavFormat stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    writeTextFile(folder + "/sounds/stereo.wav", wavBytes(stereo, 64, std::string(64, '\x11')));
    writeTextFile(folder + "/sounds/stereo.ogg", oggVorbisBytes(OggFormat(), 50));
    Settings stepped;
    for (int i = 0; i < kSettingCount; ++i) stepSetting(static_cast<Setting>(i), 1, stepped);
    writeTextFile(folder + "/settings/defaults.ini", settingsText(Settings(), {}));
    writeTextFile(folder + "/settings/stepped.ini", settingsText(stepped, {}));
    writeSaves(folder + "/saves");
    return 0;
}
