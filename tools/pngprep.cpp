// Turns a freshly rendered picture into the game's form: checks its size, lays it over an underlying picture
// when one is given, then either makes every pixel opaque or snaps alpha to 0 or 255. The game draws any
// non-zero alpha fully opaque, so a soft edge would show as a dark fringe; snapping at build time keeps the
// outline exactly where the drawing put it.
//
//   pngprep <in.png> <out.png> <width> <height> <opaque|keyed> [<under.png>]
#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static constexpr unsigned char kAlphaThreshold = 128;

static bool readFile(const char* path, std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return true;
}

static bool decodeRgba(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& rgba, uint32_t& w,
                       uint32_t& h)
{
    spng_ctx* ctx = spng_ctx_new(0);
    spng_ihdr ihdr;
    size_t size = 0;
    bool ok = spng_set_png_buffer(ctx, bytes.data(), bytes.size()) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        rgba.resize(size);
        ok = spng_decode_image(ctx, rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
        w = ihdr.width;
        h = ihdr.height;
    }
    spng_ctx_free(ctx);
    return ok;
}

// Opaque pictures are written without their alpha channel, a quarter less to decode. Rows are stored
// unfiltered: on these flat-coloured drawings that compresses as well as the filters do, or better, and the
// game decodes it about three times faster, since undoing the filters was most of a picture's decoding. zlib's
// strongest level takes the pictures 2.4 % smaller than its default at no cost to decoding.
static constexpr int kCompressionLevel = 9;

static bool encode(const char* path, const std::vector<unsigned char>& rgba, uint32_t w, uint32_t h, bool keyed)
{
    std::vector<unsigned char> pixels;
    if (keyed) {
        pixels = rgba;
    } else {
        pixels.reserve(rgba.size() / 4 * 3);
        for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), &rgba[i], &rgba[i + 3]);
    }
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr = {};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = 8;
    ihdr.color_type = keyed ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    const bool ok = spng_set_png_file(ctx, file) == 0 && spng_set_ihdr(ctx, &ihdr) == 0 &&
                    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_NONE) == 0 &&
                    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel) == 0 &&
                    spng_encode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0;
    spng_ctx_free(ctx);
    return std::fclose(file) == 0 && ok;
}

static bool readPng(const char* path, std::vector<unsigned char>& rgba, uint32_t& w, uint32_t& h)
{
    std::vector<unsigned char> bytes;
    return readFile(path, bytes) && decodeRgba(bytes, rgba, w, h);
}

// Porter-Duff "over" on straight (not premultiplied) RGBA, which is what PNG stores.
static void layOver(std::vector<unsigned char>& top, const std::vector<unsigned char>& under)
{
    for (size_t i = 0; i < top.size(); i += 4) {
        const double a = top[i + 3] / 255.0;
        const double b = under[i + 3] / 255.0 * (1.0 - a);
        const double out = a + b;
        for (int c = 0; c < 3 && out > 0.0; ++c) {
            top[i + c] = static_cast<unsigned char>((top[i + c] * a + under[i + c] * b) / out + 0.5);
        }
        top[i + 3] = static_cast<unsigned char>(out * 255.0 + 0.5);
    }
}

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::printf("usage: pngprep <in.png> <out.png> <width> <height> <opaque|keyed> [<under.png>]\n");
        return 2;
    }
    const uint32_t wantW = static_cast<uint32_t>(std::atoi(argv[3]));
    const uint32_t wantH = static_cast<uint32_t>(std::atoi(argv[4]));
    const bool keyed = std::strcmp(argv[5], "keyed") == 0;
    if (!keyed && std::strcmp(argv[5], "opaque") != 0) {
        std::printf("pngprep: unknown mode %s\n", argv[5]);
        return 2;
    }

    std::vector<unsigned char> rgba;
    uint32_t w = 0, h = 0;
    if (!readPng(argv[1], rgba, w, h)) {
        std::printf("pngprep: %s is not a readable PNG\n", argv[1]);
        return 1;
    }
    if (w != wantW || h != wantH) {
        std::printf("pngprep: %s is %ux%u, expected %ux%u\n", argv[1], w, h, wantW, wantH);
        return 1;
    }
    if (argc == 7) {
        std::vector<unsigned char> under;
        uint32_t underW = 0, underH = 0;
        if (!readPng(argv[6], under, underW, underH)) {
            std::printf("pngprep: %s is not a readable PNG\n", argv[6]);
            return 1;
        }
        if (underW != w || underH != h) {
            std::printf("pngprep: %s is %ux%u, expected %ux%u\n", argv[6], underW, underH, w, h);
            return 1;
        }
        layOver(rgba, under);
    }
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (!keyed) {
            rgba[i + 3] = 255;
        } else if (rgba[i + 3] >= kAlphaThreshold) {
            rgba[i + 3] = 255;
        } else {
            std::memset(&rgba[i], 0, 4);
        }
    }
    if (!encode(argv[2], rgba, w, h, keyed)) {
        std::printf("pngprep: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
