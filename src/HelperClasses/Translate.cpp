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

void useCatalogue(const MessageCatalogue* catalogue)
{
    gCatalogue = catalogue;
}

void testPseudoTranslation(bool on)
{
    gPseudo.on = on;
}
