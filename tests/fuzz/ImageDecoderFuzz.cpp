// Any bytes as a picture file: the decoder either refuses them, leaving its outputs untouched, or hands back
// exactly width x height pixels of a size it accepts. A picture it accepts then goes where any picture file of
// the game goes: the loader that refuses pictures of the wrong size, and a button that draws it dimmed and not.
#include "FuzzSupport.h"

#include "HelperClasses/HelperFunctions.h"
#include "UI/UI.h"
#include "Platform/quickcg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

static constexpr unsigned long kUntouched = 12345;
static constexpr unsigned long kMaxSide = 4096;
// A button of any size draws the same way; larger ones only take longer, so the fuzzer draws the smaller ones.
static constexpr unsigned long kMaxDrawnPixels = 1u << 16;
static const char* const kPictureFile = "picture.png";

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    return 0;
}

static void useAsEveryPicture(const uint8_t* data, size_t size, unsigned long pixels)
{
    std::ofstream(kPictureFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<Uint32> texture;
    loadSizedImage(texture, kPictureFile, 64, 64, 64);
    std::vector<ColorRGB> scene;
    loadSizedImage(scene, kPictureFile, 800, 400, 600);
    if (pixels > kMaxDrawnPixels) return;
    Button button(Vector2<double>(70, 400), nullptr, kPictureFile);
    button.Draw();
    button.OnHover(71, 401);
    button.Draw();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<Uint32> pixels(1, kUntouched);
    unsigned long width = kUntouched, height = kUntouched;
    if (decodeImage(pixels, width, height, data, size) != 0) {
        if (pixels.size() != 1 || pixels[0] != kUntouched || width != kUntouched || height != kUntouched) std::abort();
        return 0;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) std::abort();
    if (pixels.size() != width * height) std::abort();
    useAsEveryPicture(data, size, pixels.size());
    return 0;
}
