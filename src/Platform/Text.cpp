#include "Platform/Text.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

static constexpr int kGlyphSize = 8; // the kit's font, and the units of a line at scale 1
// The outline font's size against the line it stands in, and where its baseline falls: capitals as tall as the kit's
// seven lit rows, the baseline under them, descenders into the eighth row and a little below.
static constexpr double kFontSizePerLine = 1.125;
static constexpr double kBaselinePerLine = 7.0 / 8.0;
static constexpr size_t kMostOpenFonts = 24; // sizes in use at once; the captions, the options and a counter
static constexpr const char* kEllipsis = "...";
static constexpr const char* kFontFamily = "DejaVu Sans";

// The fonts, opened at each size as it is first asked for. Text is drawn on the main thread alone.
struct TextState {
    bool looked = false;  // whether fontconfig has been asked for the font's files
    std::string files[2]; // by TextWeight; empty when the font is missing
    std::string family = kFontFamily;
    std::map<std::pair<int, int>, TTF_Font*> open; // by weight and pixel size
    std::vector<DrawnText>* kept = nullptr;        // the tests' record of the texts drawn
};
static TextState gText;

static void closeFonts()
{
    for (auto& [key, font] : gText.open) TTF_CloseFont(font);
    gText.open.clear();
}

// The fonts and SDL_ttf are let go as the process ends, so that a leak checker's report holds only what really
// leaked. Declared after the state it releases, it goes first. Fontconfig's caches stay: librsvg's drawing threads
// may still be reading them while the process ends.
struct TextRelease {
    ~TextRelease()
    {
        closeFonts();
        if (TTF_WasInit() != 0) TTF_Quit();
    }
};
static TextRelease gTextRelease;

static std::string fontFile(const std::string& family, int weight)
{
    FcPattern* const pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* const match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* found = nullptr;
    FcChar8* foundFamily = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        family == reinterpret_cast<const char*>(foundFamily) &&
        FcPatternGetString(match, FC_FILE, 0, &found) == FcResultMatch)
        file = reinterpret_cast<const char*>(found);
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

static bool lookForFont()
{
    if (gText.looked) return !gText.files[0].empty();
    gText.looked = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::printf("No outline letters: %s; the 8 x 8 font is used instead\n", TTF_GetError());
        return false;
    }
    if (FcInit()) {
        gText.files[static_cast<int>(TextWeight::Regular)] = fontFile(gText.family, FC_WEIGHT_REGULAR);
        gText.files[static_cast<int>(TextWeight::Bold)] = fontFile(gText.family, FC_WEIGHT_BOLD);
    }
    if (gText.files[0].empty()) {
        std::printf("No %s font found: the 8 x 8 font is used instead\n", gText.family.c_str());
        std::fflush(stdout);
        return false;
    }
    if (gText.files[1].empty()) gText.files[1] = gText.files[0];
    return true;
}

bool fontInstalled(const std::string& family)
{
    return FcInit() && !fontFile(family, FC_WEIGHT_REGULAR).empty();
}

bool outlineLetters()
{
    return lookForFont();
}

// The font for a line of that many pixels, or null without one.
static TTF_Font* fontFor(TextWeight weight, double linePixels)
{
    if (!lookForFont()) return nullptr;
    const int size = std::max(1, static_cast<int>(std::lround(linePixels * kFontSizePerLine)));
    const std::pair<int, int> key(static_cast<int>(weight), size);
    const auto found = gText.open.find(key);
    if (found != gText.open.end()) return found->second;
    if (gText.open.size() >= kMostOpenFonts) closeFonts();
    TTF_Font* const font = TTF_OpenFont(gText.files[key.first].c_str(), size);
    if (font == nullptr) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    gText.open[key] = font;
    return font;
}

static double linePixels(const TextStyle& style)
{
    return kGlyphSize * style.scale * layoutScale();
}

// A whole rectangle of the picture's own pixels.
static void fillPixels(int x, int y, int width, int height, const ColorRGB& color)
{
    const int left = std::max(x, 0), right = std::min(x + width, w);
    const int top = std::max(y, 0), bottom = std::min(y + height, h);
    // Wholly beside the picture (a focus frame round a button that reaches past its edge): nothing to fill, and a
    // row's range would run backwards.
    if (left >= right || top >= bottom) return;
    Uint32* const pixels = picturePixels();
    const Uint32 value = RGBtoINT(color);
    for (int j = top; j < bottom; ++j)
        std::fill(pixels + static_cast<size_t>(j) * w + left, pixels + j * w + right, value);
}

void drawBlockText(const std::string& text, int x, int y, const ColorRGB& color, int scale)
{
    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        for (int v = 0; v < kGlyphSize; ++v)
            for (int u = 0; u < kGlyphSize; ++u)
                if (font[code][u][v]) fillPixels(x + u * scale, y + v * scale, scale, scale, color);
        x += kGlyphSize * scale;
    }
}

// Each pixel of the rendered line laid over the picture by its coverage.
static void blendLine(const SDL_Surface* line, int left, int top, const ColorRGB& color)
{
    Uint32* const pixels = picturePixels();
    for (int j = std::max(0, -top); j < line->h && top + j < h; ++j) {
        const Uint32* const row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + j * line->pitch);
        Uint32* const target = pixels + static_cast<size_t>(top + j) * w;
        for (int i = std::max(0, -left); i < line->w && left + i < w; ++i) {
            const Uint32 alpha = row[i] >> 24;
            if (alpha == 0) continue;
            const ColorRGB was = INTtoRGB(target[left + i]);
            const auto mix = [alpha](int from, int to) {
                return from + ((to - from) * static_cast<int>(alpha) + (to > from ? 127 : -127)) / 255;
            };
            target[left + i] = RGBtoINT(ColorRGB(mix(was.r, color.r), mix(was.g, color.g), mix(was.b, color.b)));
        }
    }
}

void drawText(const std::string& text, int x, int y, const ColorRGB& color, const TextStyle& style)
{
    if (text.empty()) return;
    if (gText.kept != nullptr)
        gText.kept->push_back({text, x, y, textWidth(text, style), static_cast<int>(kGlyphSize * style.scale)});
    const double line = linePixels(style);
    TTF_Font* const font = fontFor(style.weight, line);
    if (font == nullptr) {
        drawBlockText(text, layoutToPicture(x), layoutToPicture(y), color,
                      std::max(1, static_cast<int>(std::lround(line / kGlyphSize))));
        return;
    }
    SDL_Surface* const rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return;
    const int baseline = layoutToPicture(y + kGlyphSize * style.scale * kBaselinePerLine);
    if (SDL_LockSurface(rendered) == 0) {
        blendLine(rendered, layoutToPicture(x), baseline - TTF_FontAscent(font), color);
        SDL_UnlockSurface(rendered);
    }
    SDL_FreeSurface(rendered);
}

void drawText(const std::string& text, int x, int y, const ColorRGB& color, int scale)
{
    drawText(text, x, y, color, TextStyle{static_cast<double>(scale)});
}

// In the picture's pixels.
static int pixelWidth(const std::string& text, const TextStyle& style)
{
    const double line = linePixels(style);
    TTF_Font* const font = fontFor(style.weight, line);
    if (font == nullptr)
        return static_cast<int>(text.size()) * kGlyphSize *
               std::max(1, static_cast<int>(std::lround(line / kGlyphSize)));
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int textWidth(const std::string& text, const TextStyle& style)
{
    return static_cast<int>(std::ceil(pixelWidth(text, style) / layoutScale()));
}

int textWidth(const std::string& text, int scale)
{
    return textWidth(text, TextStyle{static_cast<double>(scale)});
}

std::string fittedText(const std::string& text, int width, const TextStyle& style)
{
    if (textWidth(text, style) <= width) return text;
    // Cut only before the first byte of a character, never inside one.
    for (size_t end = text.size(); end > 0; --end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
        const std::string cut = text.substr(0, end) + kEllipsis;
        if (textWidth(cut, style) <= width) return cut;
    }
    return "";
}

std::vector<std::string> wrappedText(const std::string& text, int width, const TextStyle& style)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (!lines.empty() && textWidth(lines.back() + " " + word, style) <= width) lines.back() += " " + word;
        else lines.push_back(word);
    }
    return lines;
}

std::string capitals(const std::string& text)
{
    gchar* const upper = g_utf8_strup(text.c_str(), static_cast<gssize>(text.size()));
    const std::string out = upper != nullptr ? upper : text;
    g_free(upper);
    return out;
}

std::u32string characters(const std::string& text)
{
    std::u32string out;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const gunichar character = g_utf8_get_char_validated(at, end - at);
        if (character == static_cast<gunichar>(-1) || character == static_cast<gunichar>(-2)) {
            out += U'\uFFFD';
            ++at;
            continue;
        }
        out += static_cast<char32_t>(character);
        at = g_utf8_next_char(at);
    }
    return out;
}

int textBaseline(const TextStyle& style)
{
    return static_cast<int>(std::lround(kGlyphSize * style.scale * kBaselinePerLine));
}

double textScaleOfFontSize(double fontPixels)
{
    return fontPixels / (kGlyphSize * kFontSizePerLine);
}

void fillRect(int x, int y, int width, int height, const ColorRGB& color)
{
    const int left = layoutToPicture(x), top = layoutToPicture(y);
    fillPixels(left, top, layoutToPicture(x + width) - left, layoutToPicture(y + height) - top, color);
}

void testTextFontFamily(const std::string& family)
{
    closeFonts();
    std::vector<DrawnText>* const kept = gText.kept;
    gText = TextState{};
    gText.family = family;
    gText.kept = kept;
}

void testKeepDrawnText(std::vector<DrawnText>* kept)
{
    gText.kept = kept;
}
