#include "Platform/Drawing.h"

#include "Platform/Text.h"

#include <librsvg/rsvg.h>

#include <cstdio>
#include <mutex>

static const char* const kDrawingFonts[] = {"DejaVu Sans", "DejaVu Sans Mono"};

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

std::vector<Uint32> renderDrawing(const DrawingOrder& order)
{
    if (order.width <= 0 || order.height <= 0) return {};
    GError* error = nullptr;
    RsvgHandle* const handle = rsvg_handle_new_from_file(order.file.c_str(), &error);
    const auto fail = [&](const char* what) {
        say(order.file + ": " + what + (error != nullptr ? std::string(": ") + error->message : std::string()));
        if (error != nullptr) g_error_free(error);
        if (handle != nullptr) g_object_unref(handle);
        return std::vector<Uint32>();
    };
    if (handle == nullptr) return fail("cannot be read as a drawing");
    const std::string css = stylesheet(order.classes);
    if (!css.empty() &&
        !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(css.data()), css.size(), &error))
        return fail("its parts cannot be chosen");
    double width = 0.0, height = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0.0 || height <= 0.0)
        return fail("no size of its own");

    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, order.width, order.height);
    cairo_t* const cairo = cairo_create(surface);
    cairo_scale(cairo, order.width / width, order.height / height);
    const RsvgRectangle viewport{0.0, 0.0, width, height};
    const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    std::vector<Uint32> pixels;
    if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const unsigned char* const data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        pixels.resize(static_cast<size_t>(order.width) * order.height);
        for (int y = 0; y < order.height; ++y) {
            const Uint32* const row = reinterpret_cast<const Uint32*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < order.width; ++x)
                pixels[static_cast<size_t>(y) * order.width + x] = straight(row[x], order.keyed);
        }
    }
    cairo_surface_destroy(surface);
    if (!drawn) return fail("cannot be drawn");
    g_object_unref(handle);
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
