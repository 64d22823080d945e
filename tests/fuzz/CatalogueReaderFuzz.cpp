// Any bytes as a language's message catalogue: the reader refuses them with a reason, or gives a catalogue in which
// every lookup stays within the bytes, whatever plural rule it brings and whatever number it is asked for.
#include "FuzzSupport.h"

#include "HelperClasses/MessageCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    return 0;
}

// Looking the message up must give a C string inside the catalogue, or nothing.
static void lookUp(const MessageCatalogue& catalogue, const char* context, const char* text)
{
    const char* const found = catalogue.find(context, text);
    if (found != nullptr && std::strlen(found) == 0) std::abort();
    for (const unsigned long n : {0ul, 1ul, 2ul, 5ul, 22ul, 111ul, 4294967295ul}) {
        const char* const form = catalogue.findPlural(context, text, n);
        if (form != nullptr && std::strlen(form) == 0) std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::unique_ptr<const MessageCatalogue> catalogue = MessageCatalogue::read(bytes, problem);
    if (catalogue == nullptr) {
        if (problem.empty()) std::abort();
    } else {
        lookUp(*catalogue, nullptr, "Language");
        lookUp(*catalogue, "action", "Back");
        lookUp(*catalogue, nullptr, "%d degree");
        lookUp(*catalogue, nullptr, "");
    }
    // The same bytes as a plural rule on their own.
    const std::unique_ptr<PluralRule> rule = PluralRule::parse(bytes);
    if (rule != nullptr)
        for (const unsigned long n : {0ul, 1ul, 7ul, 4294967295ul}) (void)(*rule)(n);
    return 0;
}
