#include "HelperClasses/Translate.h"

#include "HelperClasses/MessageCatalogue.h"

#include <atomic>
#include <mutex>
#include <set>

static constexpr const char* kPseudoOpen = "[[";
static constexpr const char* kPseudoClose = "]]";

// Read on every thread that words something (the drawing threads too), written by the main thread alone.
static std::atomic<const MessageCatalogue*> gCatalogue{nullptr};

// The pseudo-language's texts, made once each and kept, as a catalogue's are.
struct PseudoState {
    std::atomic<bool> on{false};
    std::mutex mutex;
    std::set<std::string> texts;
};
static PseudoState gPseudo;

static const char* pseudo(const char* text)
{
    const std::lock_guard<std::mutex> lock(gPseudo.mutex);
    return gPseudo.texts.insert(std::string(kPseudoOpen) + text + kPseudoClose).first->c_str();
}

const char* trc(const char* context, const char* text)
{
    if (gPseudo.on) return pseudo(text);
    const MessageCatalogue* const catalogue = gCatalogue.load();
    const char* const found = catalogue != nullptr ? catalogue->find(context, text) : nullptr;
    return found != nullptr ? found : text;
}

const char* tr(const char* text)
{
    return trc(nullptr, text);
}

const char* trcn(const char* context, const char* one, const char* many, unsigned long n)
{
    if (gPseudo.on) return pseudo(n == 1 ? one : many);
    const MessageCatalogue* const catalogue = gCatalogue.load();
    const char* const found = catalogue != nullptr ? catalogue->findPlural(context, one, n) : nullptr;
    return found != nullptr ? found : n == 1 ? one : many;
}

const char* trn(const char* one, const char* many, unsigned long n)
{
    return trcn(nullptr, one, many, n);
}

LaterText::LaterText(const char* format, std::vector<std::string> values) : mOne(format), mValues(std::move(values))
{
}

LaterText::LaterText(PluralText forms, unsigned long count, std::vector<std::string> values)
    : mOne(forms.one), mMany(forms.many), mCount(count), mValues(std::move(values))
{
}

// Every format is given three values, "" for those the text has not: printf leaves alone those past the ones it
// uses, and a translation that takes the values in another order still finds each.
static std::string filled(const char* format, const std::vector<std::string>& values)
{
    const auto value = [&values](size_t i) { return i < values.size() ? values[i].c_str() : ""; };
    return formatText(format, value(0), value(1), value(2));
}

std::string LaterText::english() const
{
    if (empty()) return "";
    return filled(mMany != nullptr && mCount != 1 ? mMany : mOne, mValues);
}

std::string LaterText::shown() const
{
    if (empty()) return "";
    return filled(mMany != nullptr ? trn(mOne, mMany, mCount) : tr(mOne), mValues);
}

void useCatalogue(const MessageCatalogue* catalogue)
{
    gCatalogue = catalogue;
}

void testPseudoTranslation(bool on)
{
    gPseudo.on = on;
}
