#include "Platform/Drawing.h"

#include "Platform/Text.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <future>
#include <mutex>

static const char* const kDrawingFonts[] = {"DejaVu Sans", "DejaVu Sans Mono"};
// The drawing's sharp part: every filter off, so a glowing part is drawn without its glow, and a part the drawing
// marks as wholly blurred (class="blurred": its filter keeps nothing of it sharp) not drawn at all.
static const char* const kSharpPart = "[filter] { filter: none !important; }\n"
                                      "svg .blurred { display: none !important; }\n";

// One line, whole, whatever thread writes it.
static void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// A class shown the way the build shows it, above the drawing's own rule that hides the variants.
static std::string stylesheet(const std::vector<std::string>& classes)
{
    std::string css;
    for (const std::string& name : classes) css += "." + name + " { display: inline !important; }\n";
    return css;
}

// Cairo's premultiplied words as the game's straight ones.
static Uint32 straight(Uint32 premultiplied, bool keyed)
{
    const Uint32 alpha = premultiplied >> 24;
    if (!keyed) return 0xFF000000u | (premultiplied & 0xFFFFFF); // on black, premultiplied is the colour itself
    if (alpha == 0) return 0;
    Uint32 out = alpha << 24;
    for (const int shift : {16, 8, 0}) {
        const Uint32 channel = (premultiplied >> shift) & 0xFF;
        out |= std::min<Uint32>(255, (channel * 255 + alpha / 2) / alpha) << shift;
    }
    return out;
}

// The drawing with that stylesheet, stretched to width x height, in cairo's premultiplied words; none, and what went
// wrong in problem, when it cannot be drawn. Each call loads the drawing anew, so that calls on several threads at
// once share nothing.
static std::vector<Uint32> drawPremultiplied(const std::string& file, const std::string& css, int width, int height,
                                             std::string& problem)
{
    GError* error = nullptr;
    RsvgHandle* const handle = rsvg_handle_new_from_file(file.c_str(), &error);
    const auto fail = [&](const char* what) {
        problem = what + (error != nullptr ? std::string(": ") + error->message : std::string());
        if (error != nullptr) g_error_free(error);
        if (handle != nullptr) g_object_unref(handle);
        return std::vector<Uint32>();
    };
    if (handle == nullptr) return fail("cannot be read as a drawing");
    if (!css.empty() &&
        !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()), css.size(), &error))
        return fail("its parts cannot be chosen");
    double ownWidth = 0.0, ownHeight = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &ownWidth, &ownHeight) || ownWidth <= 0.0 ||
        ownHeight <= 0.0)
        return fail("no size of its own");

    // Drawn straight into the words given back: a picture of 3840 x 2160 is 33 MB, and no copy of it is made.
    std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
    cairo_surface_t* const surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                            width, height, width * static_cast<int>(sizeof(Uint32)));
    cairo_t* const cairo = cairo_create(surface);
    cairo_scale(cairo, width / ownWidth, height / ownHeight);
    const RsvgRectangle viewport{0.0, 0.0, ownWidth, ownHeight};
    bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!drawn) return fail("cannot be drawn");
    g_object_unref(handle);
    return pixels;
}

namespace {

// Where a pixel of the picture samples the smaller one along one direction: between two of its pixels, the second
// weighing weight / 256, their centres lined up as when the smaller picture is stretched over the larger.
struct Tap {
    int first = 0, second = 0, weight = 0;
};

Tap tapAt(int at, int size, int smallSize)
{
    const double place = (at + 0.5) * smallSize / size - 0.5;
    if (place <= 0.0) return {};
    Tap tap;
    tap.first = std::min(static_cast<int>(place), smallSize - 1);
    tap.second = std::min(tap.first + 1, smallSize - 1);
    tap.weight = static_cast<int>((place - tap.first) * 256.0 + 0.5);
    return tap;
}

int channelOf(Uint32 word, int shift)
{
    return static_cast<int>((word >> shift) & 0xFF);
}

constexpr int kShifts[4] = {24, 16, 8, 0}; // alpha, red, green, blue

} // namespace

// What the effects add at the smaller size (the whole drawing less its sharp part there), enlarged and added to the
// sharp part drawn at the picture's size. A blur has no detail to lose at the smaller size, and librsvg's filters
// cost the square of the size or more (a rim's dilation the cube); what a filter adds around a sharp part, a halo
// or a rim, only softens a little at its outer edge. Where no effect reaches, the sharp part stands as drawn.
static void addEffects(std::vector<Uint32>& picture, int width, int height, const std::vector<Uint32>& whole,
                       const std::vector<Uint32>& sharp, int smallWidth, int smallHeight)
{
    // A small row's additions stretched to the picture's width, in 256ths, made once for the picture rows between it
    // and the next: a picture row blends two of them. Empty for a row that adds nothing.
    std::vector<Tap> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) columns[x] = tapAt(x, width, smallWidth);
    struct Stretched {
        int row = -1;
        std::vector<int32_t> values;
    };
    Stretched kept[2];
    std::vector<int32_t> added(static_cast<size_t>(smallWidth) * 4);
    const auto stretch = [&](int y) -> const std::vector<int32_t>& {
        for (const Stretched& one : kept)
            if (one.row == y) return one.values;
        Stretched& one = kept[0].row < kept[1].row ? kept[0] : kept[1]; // the rows only go down
        one.row = y;
        one.values.clear();
        bool any = false;
        for (int x = 0; x < smallWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * smallWidth + x;
            for (int k = 0; k < 4; ++k) {
                added[x * 4 + k] = channelOf(whole[at], kShifts[k]) - channelOf(sharp[at], kShifts[k]);
                any = any || added[x * 4 + k] != 0;
            }
        }
        if (!any) return one.values;
        one.values.resize(static_cast<size_t>(width) * 4);
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[x];
            for (int k = 0; k < 4; ++k)
                one.values[x * 4 + k] =
                    added[column.first * 4 + k] * (256 - column.weight) + added[column.second * 4 + k] * column.weight;
        }
        return one.values;
    };
    for (int y = 0; y < height; ++y) {
        const Tap tap = tapAt(y, height, smallHeight);
        const std::vector<int32_t>&above = stretch(tap.first), &below = stretch(tap.second);
        if (above.empty() && below.empty()) continue;
        const int aboveWeight = above.empty() ? 0 : 256 - tap.weight, belowWeight = below.empty() ? 0 : tap.weight;
        Uint32* const out = &picture[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            int value[4];
            for (int k = 0; k < 4; ++k) {
                const int32_t sum = (aboveWeight != 0 ? above[x * 4 + k] * aboveWeight : 0) +
                                    (belowWeight != 0 ? below[x * 4 + k] * belowWeight : 0);
                value[k] = channelOf(out[x], kShifts[k]) + ((sum + 32768) >> 16);
            }
            // Premultiplied: no colour above its alpha.
            const int alpha = std::clamp(value[0], 0, 255);
            Uint32 word = static_cast<Uint32>(alpha) << 24;
            for (int k = 1; k < 4; ++k) word |= static_cast<Uint32>(std::clamp(value[k], 0, alpha)) << kShifts[k];
            out[x] = word;
        }
    }
}

std::vector<Uint32> renderDrawing(const DrawingOrder& order)
{
    if (order.width <= 0 || order.height <= 0) return {};
    const std::string chosen = stylesheet(order.classes);
    const int smallWidth = order.effectsWidth, smallHeight = order.effectsHeight;
    const bool layered = smallWidth > 0 && smallHeight > 0 && smallWidth < order.width && smallHeight < order.height;
    std::string problem;
    std::vector<Uint32> pixels;
    if (!layered) {
        pixels = drawPremultiplied(order.file, chosen, order.width, order.height, problem);
    } else {
        // The two small drawings on threads of their own while this one draws the large one; where no thread can
        // be had, one after the other here.
        std::string wholeProblem, sharpProblem;
        constexpr auto kPolicy = std::launch::async | std::launch::deferred;
        auto whole = std::async(
            kPolicy, [&] { return drawPremultiplied(order.file, chosen, smallWidth, smallHeight, wholeProblem); });
        auto sharp = std::async(kPolicy, [&] {
            return drawPremultiplied(order.file, chosen + kSharpPart, smallWidth, smallHeight, sharpProblem);
        });
        pixels = drawPremultiplied(order.file, chosen + kSharpPart, order.width, order.height, problem);
        const std::vector<Uint32> smallWhole = whole.get(), smallSharp = sharp.get();
        if (problem.empty()) problem = !wholeProblem.empty() ? wholeProblem : sharpProblem;
        if (problem.empty())
            addEffects(pixels, order.width, order.height, smallWhole, smallSharp, smallWidth, smallHeight);
    }
    if (!problem.empty()) {
        say(order.file + ": " + problem);
        return {};
    }
    for (Uint32& pixel : pixels) pixel = straight(pixel, order.keyed);
    return pixels;
}

bool drawingFontsFound()
{
    static std::once_flag looked;
    static bool found = true;
    std::call_once(looked, [] {
        for (const char* family : kDrawingFonts) {
            if (fontInstalled(family)) continue;
            say(std::string("No ") + family + " font found: the screens keep their pictures of 800 x 600");
            found = false;
        }
    });
    return found;
}

// For XML's text: the three characters that would end it or begin markup.
static std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

double drawingTextWidth(const std::string& attributes, const std::string& text)
{
    if (text.empty()) return 0.0;
    const std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><text "
                                 "id=\"line\" x=\"0\" y=\"50\" " +
                                 attributes + ">" + escaped(text) + "</text></svg>";
    GError* error = nullptr;
    RsvgHandle* const handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    double width = -1.0;
    const RsvgRectangle viewport{0.0, 0.0, 100.0, 100.0};
    RsvgRectangle ink{}, logical{};
    if (handle != nullptr && rsvg_handle_get_geometry_for_layer(handle, "#line", &viewport, &ink, &logical, &error))
        width = ink.width;
    if (error != nullptr) g_error_free(error);
    if (handle != nullptr) g_object_unref(handle);
    return width;
}
