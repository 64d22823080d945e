/*
 * Turns a recipe into a finished mono buffer. The parser gathers the effect's own settings and a
 * list of layers, the length is settled next, and then each copy of each layer is added into one
 * shared buffer. Fading and normalising come last, on the sum. Errors in the recipe are thrown as
 * RecipeError, and parsing ends before any sound is made.
 */
#include "Effect.h"

#include "Dsp.h"
#include "Recipe.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace chipsynth {

static constexpr double kDefaultPeakDb = -3.0;
static constexpr double kDefaultFadeIn = 0.002;
static constexpr double kDefaultFadeOut = 0.010;
static constexpr double kMaxSeconds = 10.0; // an effect longer than this is a typing mistake

// One voice of the effect, with the values it has when the recipe is silent. A negative length
// means unset and is resolved by layerLength(). An empty env means full level throughout.
struct Layer {
    Wave wave = Wave::Sine;
    double at = 0.0;
    double length = -1.0;
    double gain = 1.0;
    Curve pitch{440.0};
    bool pitched = false; // noise without a pitch is plain white noise
    Curve env;
    double duty = 0.5;
    double fmRatio = 1.0;
    Curve fmIndex{0.0};
    Filter::Kind filter = Filter::None;
    Curve cutoff;
    double q = 0.707;
    double vibratoRate = 0.0, vibratoDepth = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    double drive = 0.0;
    int repeats = 1;
    double interval = 0.0, repeatPitch = 1.0, repeatGain = 1.0;
    uint32_t seed = 1;
};

// Settings for the whole effect. A length of 0 or less is worked out from the layers in
// renderEffect().
struct EffectRecipe {
    double length = -1.0;
    double peakDb = kDefaultPeakDb;
    double fadeIn = kDefaultFadeIn, fadeOut = kDefaultFadeOut;
    std::vector<Layer> layers;
};

// The count includes the setting's own name, so 2 asks for one value.
static void needWords(const RecipeLine& line, size_t count)
{
    if (line.words.size() < count) throw RecipeError(line, "'" + line.words[0] + "' needs more values");
}

// Reads the words from first up to but not including last. A lone number without a colon becomes a
// constant curve.
static Curve readCurve(const RecipeLine& line, size_t first, size_t last)
{
    Curve curve;
    if (last == first + 1 && line.words[first].find(':') == std::string::npos) {
        return Curve(toNumber(line, line.words[first]));
    }
    double previous = -1.0;
    for (size_t i = first; i < last; ++i) {
        double time = 0.0, value = 0.0;
        toPoint(line, line.words[i], time, value);
        // Equal times pass, which lets a recipe make a sudden jump; a step back is refused because
        // Curve searches its points in order.
        if (time < previous) throw RecipeError(line, "the points of a curve must be in time order");
        previous = time;
        curve.add(time, value);
    }
    return curve;
}

// A layer has one filter, so a later filter line replaces the kind and cutoff of an earlier one.
static void readFilter(const RecipeLine& line, Layer& layer, Filter::Kind kind)
{
    needWords(line, 2);
    size_t end = line.words.size();
    // Four words are the least that hold a name, one cutoff, the letter q and its value, as in
    // lowpass 800 q 2. Dropping the last two keeps them out of the curve.
    if (end >= 4 && line.words[end - 2] == "q") {
        layer.q = toNumber(line, line.words[end - 1]);
        end -= 2;
    }
    layer.filter = kind;
    layer.cutoff = readCurve(line, 1, end);
}

// Applies one line to the layer being built. A setting given twice keeps its last value.
static void readLayerLine(const RecipeLine& line, Layer& layer)
{
    const std::string& key = line.words[0];
    const auto number = [&](size_t i) { return toNumber(line, line.words[i]); };
    if (key == "at") {
        needWords(line, 2);
        layer.at = number(1);
    } else if (key == "length") {
        needWords(line, 2);
        layer.length = number(1);
    } else if (key == "gain") {
        needWords(line, 2);
        layer.gain = number(1);
    } else if (key == "pitch") {
        needWords(line, 2);
        layer.pitch = readCurve(line, 1, line.words.size());
        // Noise needs this mark, since the default pitch of 440 Hz can't be told from one the
        // recipe asked for.
        layer.pitched = true;
    } else if (key == "env") {
        needWords(line, 2);
        layer.env = readCurve(line, 1, line.words.size());
    } else if (key == "duty") {
        needWords(line, 2);
        layer.duty = number(1);
    } else if (key == "fm") {
        needWords(line, 3);
        layer.fmRatio = number(1);
        layer.fmIndex = readCurve(line, 2, line.words.size());
    } else if (key == "lowpass") readFilter(line, layer, Filter::LowPass);
    else if (key == "highpass") readFilter(line, layer, Filter::HighPass);
    else if (key == "bandpass") readFilter(line, layer, Filter::BandPass);
    else if (key == "vibrato") {
        needWords(line, 3);
        layer.vibratoRate = number(1);
        layer.vibratoDepth = number(2);
    } else if (key == "tremolo") {
        needWords(line, 3);
        layer.tremoloRate = number(1);
        layer.tremoloDepth = number(2);
    } else if (key == "drive") {
        needWords(line, 2);
        layer.drive = number(1);
    } else if (key == "repeat") {
        needWords(line, 3);
        // The cast drops fractions, so 2.7 makes 2 copies and 0.5 makes 0, which the check below
        // refuses.
        layer.repeats = static_cast<int>(number(1));
        layer.interval = number(2);
        if (line.words.size() > 3) layer.repeatPitch = number(3);
        if (line.words.size() > 4) layer.repeatGain = number(4);
        if (layer.repeats < 1) throw RecipeError(line, "repeat needs at least 1 copy");
    } else if (key == "seed") {
        needWords(line, 2);
        layer.seed = static_cast<uint32_t>(number(1));
    } else throw RecipeError(line, "unknown layer setting '" + key + "'");
}

// The order of lines matters: settings for the whole effect must precede the first layer, and
// every later line belongs to the newest layer. So length means the effect's before that point and
// the layer's after it, while peak after a layer is an error.
static EffectRecipe parseEffect(const std::string& path)
{
    EffectRecipe recipe;
    for (const RecipeLine& line : readRecipe(path)) {
        const std::string& key = line.words[0];
        if (key == "layer") {
            needWords(line, 2);
            Layer layer;
            if (!parseWave(line.words[1], layer.wave)) throw RecipeError(line, "unknown wave '" + line.words[1] + "'");
            // Layers are numbered from 1 as default seeds, so two noise layers differ without a
            // seed line.
            layer.seed = static_cast<uint32_t>(recipe.layers.size() + 1);
            recipe.layers.push_back(layer);
        } else if (!recipe.layers.empty()) {
            readLayerLine(line, recipe.layers.back());
        } else if (key == "length") {
            needWords(line, 2);
            recipe.length = toNumber(line, line.words[1]);
        } else if (key == "peak") {
            needWords(line, 2);
            recipe.peakDb = toNumber(line, line.words[1]);
        } else if (key == "fade") {
            needWords(line, 3);
            recipe.fadeIn = toNumber(line, line.words[1]);
            recipe.fadeOut = toNumber(line, line.words[2]);
        } else {
            throw RecipeError(line, "unknown setting '" + key + "' before the first layer");
        }
    }
    if (recipe.layers.empty()) throw RecipeError(path + ": the recipe has no layer");
    return recipe;
}

// The layer's own length wins, then the end of its envelope, then whatever the effect has left
// after the layer's start.
static double layerLength(const Layer& layer, double effectLength)
{
    if (layer.length > 0.0) return layer.length;
    if (!layer.env.empty() && layer.env.endTime() > 0.0) return layer.env.endTime();
    return std::max(0.0, effectLength - layer.at);
}

// One copy of a layer, added into out from start.
static void renderCopy(const Layer& layer, double seconds, size_t start, double pitchScale, double gain, uint32_t seed,
                       std::vector<float>& out)
{
    // Each copy gets a new oscillator and filter, so it starts at phase 0 with no ringing from the
    // copy before.
    Oscillator oscillator(layer.wave, seed);
    oscillator.setDuty(layer.duty);
    oscillator.setFmRatio(layer.fmRatio);
    Filter filter(layer.filter, layer.q);
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    // Dividing by this keeps full level at full level: with drive 4 an input of 1 stays 1, while
    // 0.5 rises to about 0.96.
    const double driveNorm = layer.drive > 0.0 ? std::tanh(layer.drive) : 1.0;
    // A copy that runs past the end of the buffer is cut there.
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const bool white = layer.wave == Wave::Noise && !layer.pitched;
        // Frequency 0 makes the oscillator draw a new value for each sample. Vibrato multiplies,
        // so it leaves that 0 alone.
        double frequency = white ? 0.0 : layer.pitch.atLog(t) * pitchScale;
        if (layer.vibratoDepth != 0.0) {
            // Depth is in semitones: 0.5 swings the pitch about 2.9 % either way.
            frequency *= std::pow(2.0, layer.vibratoDepth * std::sin(2.0 * kPi * layer.vibratoRate * t) / 12.0);
        }
        double x = oscillator.next(frequency, layer.fmIndex.at(t));
        if (layer.filter != Filter::None) x = filter.process(x, layer.cutoff.atLog(t));
        double amplitude = (layer.env.empty() ? 1.0 : layer.env.at(t)) * gain;
        if (layer.tremoloDepth != 0.0) {
            // Loudness starts at full and dips to 1 minus the depth, so 0.8 goes down to 0.2 and
            // back.
            amplitude *= 1.0 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * layer.tremoloRate * t));
        }
        x *= amplitude;
        // Drive follows the envelope and gain, so loud moments saturate more than quiet ones, and
        // changing the gain also changes the grit.
        if (layer.drive > 0.0) x = std::tanh(layer.drive * x) / driveNorm;
        out[start + i] += static_cast<float>(x);
    }
}

// Renders in two passes over the layers, because the buffer's size, and the length of layers that
// fill the rest of the effect, depend on the total.
std::vector<float> renderEffect(const std::string& recipePath)
{
    const EffectRecipe recipe = parseEffect(recipePath);
    double total = recipe.length;
    if (total <= 0.0) {
        for (const Layer& layer : recipe.layers) {
            // The end of the last copy: a start of 0.1, 4 copies 0.06 apart and a length of 0.2
            // give 0.48 s. Passing 0 as the effect's length makes a layer without length or
            // envelope add no time of its own.
            const double end = layer.at + (layer.repeats - 1) * layer.interval + layerLength(layer, 0.0);
            total = std::max(total, end);
        }
    }
    // A total of 0 arises when no layer has a length, an envelope or a late start to measure by.
    if (total <= 0.0 || total > kMaxSeconds) {
        throw RecipeError(recipePath + ": the effect must last between 0 and " + std::to_string(kMaxSeconds) + " s");
    }

    std::vector<float> out(static_cast<size_t>(total * kSampleRate), 0.0f);
    for (const Layer& layer : recipe.layers) {
        double pitchScale = 1.0, gain = layer.gain;
        for (int copy = 0; copy < layer.repeats; ++copy) {
            const double at = layer.at + copy * layer.interval;
            const size_t start = static_cast<size_t>(at * kSampleRate);
            // The large factor keeps the noise of neighbouring layers apart: seed 1 gives its
            // copies 7919, 7920 and so on, and seed 2 begins at 15838.
            renderCopy(layer, layerLength(layer, total), start, pitchScale, gain,
                       layer.seed * 7919u + static_cast<uint32_t>(copy), out);
            // The factors build up from copy to copy: with 1.1 and 0.8 the third plays at 1.21
            // times the pitch and 0.64 times the gain.
            pitchScale *= layer.repeatPitch;
            gain *= layer.repeatGain;
        }
    }
    // Fading first means the peak level is set on the sound as it will be heard, even if its
    // loudest sample lay inside a fade.
    fadeEnds(out, recipe.fadeIn, recipe.fadeOut);
    normalise(out, recipe.peakDb);
    return out;
}

} // namespace chipsynth
