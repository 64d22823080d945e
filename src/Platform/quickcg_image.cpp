#include "Platform/quickcg.h"

#include "Platform/Files.h"

#include <SDL_surface.h>
#include <spng.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <mutex>
#include <system_error>

static constexpr uint32_t kMaxImageSide = 4096; // larger than any picture of the game; refuses absurd headers
static constexpr size_t kMaxImageFileBytes = 64u << 20;
static constexpr const char* kGameFileStem = "quorvane3d"; // screenshots are named after the game
static constexpr const char* kScreenshotFolderName = "screenshots";

//--------------------------------------------------------------------------------------------------------------
// Pictures
//--------------------------------------------------------------------------------------------------------------
// Decodes straight into the caller's pixel type, spng writing format's bytes into the pixels' own storage:
// no intermediate buffer and no second pass to convert. out, width and height change only on success.
template <typename Pixel>
static bool decodeInto(std::vector<Pixel>& out, unsigned long& width, unsigned long& height, const unsigned char* data,
                       size_t size, spng_format format)
{
    // Every chunk's CRC already guards the compressed bytes, so the stream's own checksum is not computed again:
    // it was a tenth of a picture's decoding.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
    if (ctx == nullptr) return false;
    spng_set_image_limits(ctx, kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx, kMaxImageFileBytes, kMaxImageFileBytes);

    spng_ihdr ihdr;
    size_t decodedSize = 0;
    std::vector<Pixel> pixels;
    bool ok = spng_set_png_buffer(ctx, data, size) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
              spng_decoded_image_size(ctx, format, &decodedSize) == 0;
    if (ok) {
        pixels.resize(static_cast<size_t>(ihdr.width) * ihdr.height);
        ok = decodedSize == pixels.size() * sizeof(Pixel) &&
             spng_decode_image(ctx, pixels.data(), decodedSize, format, SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(ctx);
    if (!ok) return false;
    out = std::move(pixels);
    width = ihdr.width;
    height = ihdr.height;
    return true;
}

// Weighted by its own opacity, so that the colour of the transparent texels around a drawing (black, as stored)
// does not bleed into its edges.
static Uint32 premultiplied(Uint32 color)
{
    const Uint32 alpha = color >> 24;
    if (alpha == 0xFF || alpha == 0) return alpha == 0 ? 0 : color; // most texels: what the sums below give
    Uint32 out = color & 0xFF000000u;
    for (const int shift : {16, 8, 0}) out |= (((color >> shift) & 0xFFu) * alpha + 127) / 255 << shift;
    return out;
}

static Uint32 unpremultiplied(Uint32 color, bool keyed)
{
    const Uint32 alpha = color >> 24;
    if (alpha == 0 || alpha == 0xFF) return alpha == 0 ? 0 : color;
    Uint32 out = keyed ? (alpha >= 128 ? 0xFF000000u : 0) : color & 0xFF000000u;
    for (const int shift : {16, 8, 0}) out |= std::min<Uint32>(((color >> shift) & 0xFFu) * 255 / alpha, 255) << shift;
    return out;
}

bool resizeImage(const std::vector<Uint32>& in, int inWidth, int inHeight, std::vector<Uint32>& out, int outWidth,
                 int outHeight)
{
    if (inWidth <= 0 || inHeight <= 0 || outWidth <= 0 || outHeight <= 0 ||
        in.size() < static_cast<size_t>(inWidth) * inHeight)
        return false;
    bool keyed = true;
    std::vector<Uint32> source(static_cast<size_t>(inWidth) * inHeight);
    for (size_t i = 0; i < source.size(); ++i) {
        const Uint32 alpha = in[i] >> 24;
        keyed = keyed && (alpha == 0 || alpha == 0xFF);
        source[i] = premultiplied(in[i]);
    }
    std::vector<Uint32> scaled(static_cast<size_t>(outWidth) * outHeight);
    SDL_Surface* const from = SDL_CreateRGBSurfaceWithFormatFrom(source.data(), inWidth, inHeight, 32, inWidth * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* const to = SDL_CreateRGBSurfaceWithFormatFrom(scaled.data(), outWidth, outHeight, 32, outWidth * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
    const bool done = from != nullptr && to != nullptr && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!done) return false;
    for (Uint32& color : scaled) color = unpremultiplied(color, keyed);
    out = std::move(scaled);
    return true;
}

int decodeImage(std::vector<Uint32>& out, unsigned long& width, unsigned long& height, const unsigned char* data,
                size_t size)
{
    if (!decodeInto(out, width, height, data, size, SPNG_FMT_RGBA8)) return 1;
    // Each word holds the bytes red, green, blue, alpha; turned in place into 0xAARRGGBB.
    for (Uint32& pixel : out) {
        const unsigned char* const rgba = reinterpret_cast<const unsigned char*>(&pixel);
        pixel = (Uint32(rgba[3]) << 24) | (Uint32(rgba[0]) << 16) | (Uint32(rgba[1]) << 8) | Uint32(rgba[2]);
    }
    return 0;
}

// The whole file, within the limit and only if it is a regular file (a FIFO would hold the game, a device feed it
// without end); false with problem naming the file and saying why, or left empty when there is no file at all.
static bool readWholeFile(const std::string& filename, std::string& bytes, std::string& problem)
{
    problem.clear();
    return !nothingAt(filename) && readFileWhole(filename, kMaxImageFileBytes, bytes, problem);
}

static const unsigned char* bytesOf(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

static std::string undecodable(const std::string& filename)
{
    return filename + ": not a PNG picture that can be decoded";
}

// A ColorRGB is its three bytes, red, green, blue, which is how spng writes a pixel of SPNG_FMT_RGB8.
static_assert(sizeof(ColorRGB) == 3 && offsetof(ColorRGB, r) == 0 && offsetof(ColorRGB, g) == 1 &&
                  offsetof(ColorRGB, b) == 2,
              "ColorRGB must be laid out as the three bytes red, green, blue");

//--------------------------------------------------------------------------------------------------------------
// Pictures decoded ahead
//--------------------------------------------------------------------------------------------------------------

//--------------------------------------------------------------------------------------------------------------
// Pictures in the player's language
//--------------------------------------------------------------------------------------------------------------

// Set by the main thread, read by any that loads a picture.
struct PictureLanguage {
    std::mutex mutex;
    std::string code;
};
static PictureLanguage gPictureLanguage;

void setPictureLanguage(const std::string& code)
{
    const std::lock_guard<std::mutex> lock(gPictureLanguage.mutex);
    gPictureLanguage.code = code;
}

std::string pictureFile(const std::string& picture)
{
    std::string code;
    {
        const std::lock_guard<std::mutex> lock(gPictureLanguage.mutex);
        code = gPictureLanguage.code;
    }
    const size_t dot = picture.rfind('.');
    if (code.empty() || dot == std::string::npos || picture.find('/', dot) != std::string::npos) return picture;
    std::string copy = picture;
    copy.insert(dot, "." + code);
    std::error_code error;
    return std::filesystem::is_regular_file(copy, error) ? copy : picture;
}

namespace {
// A file decoded both ways, as each loadImage would: whichever the caller asks for is ready, with no conversion
// and no fresh memory left to the caller's thread.
struct PrefetchedImage {
    std::string filename;
    bool decoded = false; // either way decodes, or neither
    std::string problem;  // as loadImage says it
    std::vector<Uint32> argb;
    std::vector<ColorRGB> rgb;
    unsigned long width = 0, height = 0;
};
} // namespace

// The pictures' side of QuickCG's state: any thread that loads a picture reaches it, under the lock.
struct PrefetchState {
    std::mutex mutex;
    std::vector<std::string> running;                // files the running batch decodes
    std::future<std::vector<PrefetchedImage>> batch; // that batch
    std::vector<PrefetchedImage> finished;           // finished and not yet taken
};
static PrefetchState gPrefetch;

// Waits for the running batch, if any, and adds what it decoded to what waits to be taken. Called locked.
static void collectPrefetchBatch()
{
    if (!gPrefetch.batch.valid()) return;
    for (PrefetchedImage& image : gPrefetch.batch.get()) gPrefetch.finished.push_back(std::move(image));
    gPrefetch.running.clear();
}

static PrefetchedImage decodeBothWays(const std::string& filename)
{
    PrefetchedImage image;
    image.filename = filename;
    std::string bytes;
    if (!readWholeFile(filename, bytes, image.problem)) return image;
    image.decoded = decodeImage(image.argb, image.width, image.height, bytesOf(bytes), bytes.size()) == 0 &&
                    decodeInto(image.rgb, image.width, image.height, bytesOf(bytes), bytes.size(), SPNG_FMT_RGB8);
    if (!image.decoded) image.problem = undecodable(filename);
    return image;
}

void prefetchImages(const std::vector<std::string>& pictures)
{
    std::vector<std::string> filenames;
    for (const std::string& picture : pictures) filenames.push_back(pictureFile(picture));
    const std::lock_guard<std::mutex> lock(gPrefetch.mutex);
    collectPrefetchBatch();
    gPrefetch.running = filenames;
    try {
        gPrefetch.batch = std::async(std::launch::async, [filenames]() {
            std::vector<PrefetchedImage> batch;
            for (const std::string& filename : filenames) batch.push_back(decodeBothWays(filename));
            return batch;
        });
    } catch (const std::system_error&) {
        gPrefetch.running.clear(); // no thread to spare: each picture is decoded when it is asked for
    }
}

// Moves the decoded file out of what was prefetched; false when it was never asked for or was taken already.
static bool takePrefetched(const std::string& filename, PrefetchedImage& taken)
{
    const std::lock_guard<std::mutex> lock(gPrefetch.mutex);
    if (std::find(gPrefetch.running.begin(), gPrefetch.running.end(), filename) != gPrefetch.running.end())
        collectPrefetchBatch();
    const auto found = std::find_if(gPrefetch.finished.begin(), gPrefetch.finished.end(),
                                    [&](const PrefetchedImage& image) { return image.filename == filename; });
    if (found == gPrefetch.finished.end()) return false;
    taken = std::move(*found);
    gPrefetch.finished.erase(found);
    return true;
}

// The picture taken from what was prefetched, or decoded from the file now.
template <typename Pixel>
static int
loadPicture(std::vector<Pixel>& out, unsigned long& width, unsigned long& height, const std::string& picture,
            std::string& problem, std::vector<Pixel> PrefetchedImage::*decodedAs,
            int (*decode)(std::vector<Pixel>&, unsigned long&, unsigned long&, const unsigned char*, size_t))
{
    const std::string filename = pictureFile(picture);
    PrefetchedImage image;
    if (takePrefetched(filename, image)) {
        problem = image.problem;
        if (!image.decoded) return 1;
        out = std::move(image.*decodedAs);
        width = image.width;
        height = image.height;
        return 0;
    }
    std::string bytes;
    if (!readWholeFile(filename, bytes, problem)) return 1;
    if (decode(out, width, height, bytesOf(bytes), bytes.size()) == 0) return 0;
    problem = undecodable(filename);
    return 1;
}

static int decodeRgb(std::vector<ColorRGB>& out, unsigned long& width, unsigned long& height,
                     const unsigned char* data, size_t size)
{
    return decodeInto(out, width, height, data, size, SPNG_FMT_RGB8) ? 0 : 1;
}

int loadImage(std::vector<Uint32>& out, unsigned long& width, unsigned long& height, const std::string& filename,
              std::string& problem)
{
    return loadPicture(out, width, height, filename, problem, &PrefetchedImage::argb, decodeImage);
}

int loadImage(std::vector<ColorRGB>& out, unsigned long& width, unsigned long& height, const std::string& filename,
              std::string& problem)
{
    return loadPicture(out, width, height, filename, problem, &PrefetchedImage::rgb, decodeRgb);
}

int loadImage(std::vector<Uint32>& out, unsigned long& width, unsigned long& height, const std::string& filename)
{
    std::string problem;
    return loadImage(out, width, height, filename, problem);
}

int loadImage(std::vector<ColorRGB>& out, unsigned long& width, unsigned long& height, const std::string& filename)
{
    std::string problem;
    return loadImage(out, width, height, filename, problem);
}

//--------------------------------------------------------------------------------------------------------------
// The player's files
//--------------------------------------------------------------------------------------------------------------

// The time to the millisecond, which sorts as it reads; a second screenshot of the same millisecond gets a number.
static std::filesystem::path freeScreenshotName(const std::filesystem::path& folder)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local = {};
    localtime_r(&seconds, &local);
    char stamp[64];
    const size_t length = std::strftime(stamp, sizeof(stamp), "%Y-%m-%d_%H-%M-%S", &local);
    std::snprintf(stamp + length, sizeof(stamp) - length, ".%03lld", ms);
    const std::string base = std::string(kGameFileStem) + "_" + stamp;
    std::filesystem::path name = folder / (base + ".png");
    for (int copy = 2; std::filesystem::exists(name); ++copy)
        name = folder / (base + "-" + std::to_string(copy) + ".png");
    return name;
}

bool encodePng(const std::vector<Uint32>& pixels, int width, int height, std::string& png, std::string& reason)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        reason = "no picture to encode";
        return false;
    }
    std::vector<unsigned char> rows(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rows[i * 3] = (pixels[i] >> 16) & 0xFF;
        rows[i * 3 + 1] = (pixels[i] >> 8) & 0xFF;
        rows[i * 3 + 2] = pixels[i] & 0xFF;
    }
    spng_ctx* const ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr = {};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    int error = ctx == nullptr ? SPNG_EMEM : spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    if (error == 0) error = spng_set_ihdr(ctx, &ihdr);
    if (error == 0) error = spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    void* const buffer = error == 0 ? spng_get_png_buffer(ctx, &size, &error) : nullptr;
    if (buffer != nullptr) png.assign(static_cast<const char*>(buffer), size);
    std::free(buffer);
    spng_ctx_free(ctx);
    if (buffer == nullptr) reason = spng_strerror(error);
    return buffer != nullptr;
}

// The picture as an 8-bit RGB PNG in memory; false with libspng's reason when encoding failed.
static bool encodePicturePng(std::string& png, std::string& reason)
{
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = RGBtoINT(readPixel(x, y));
    return encodePng(pixels, w, h, png, reason);
}

std::string saveScreenshot()
{
    const std::string dataFolder = playerDataFolder();
    if (dataFolder.empty()) {
        std::cout << "Screenshot not saved: neither XDG_DATA_HOME nor HOME is set" << '\n';
        return "";
    }
    const std::filesystem::path folder = std::filesystem::path(dataFolder) / kScreenshotFolderName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cout << "Screenshot not saved: " << folder.string() << ": " << error.message() << '\n';
        return "";
    }
    const std::filesystem::path path = freeScreenshotName(folder);
    std::string png;
    std::string reason;
    if (!encodePicturePng(png, reason)) {
        std::cout << "Screenshot not saved: " << reason << '\n';
        return "";
    }
    if (!writeFileAtomically(path.string(), png, reason)) {
        std::cout << "Screenshot not saved: " << reason << '\n';
        return "";
    }
    std::cout << "Screenshot saved: " << path.string() << '\n';
    return path.string();
}
