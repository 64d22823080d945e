// One language's compiled message catalogue (a GNU .mo file, as msgfmt writes it), read by the game itself rather
// than through the C library: glibc's gettext takes its language from the process's locale and environment, which
// a game cannot change soundly once its threads run, and it ignores LANGUAGE under the plain C locale, which is all
// a new system may have. A catalogue never changes once read, so any thread may look up in it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class PluralRule;

class MessageCatalogue {
public:
    // The catalogue in bytes; null, with the reason in problem, for bytes that are no catalogue or that point
    // outside themselves. A catalogue without a plural rule of its own takes English's (n != 1).
    static std::unique_ptr<const MessageCatalogue> read(std::string bytes, std::string& problem);
    ~MessageCatalogue();

    // The translation, or null when the catalogue has none (the caller keeps the English). context may be null.
    const char* find(const char* context, const char* text) const;
    // The plural form for n of a message written "one" and "many" in English; null when untranslated.
    const char* findPlural(const char* context, const char* one, unsigned long n) const;
    std::size_t size() const; // messages translated, the header left out

private:
    MessageCatalogue() = default;
    std::string_view lookUp(const char* context, const char* text) const; // empty when there is none

    std::string mBytes;
    std::unordered_map<std::string_view, std::string_view> mMessages; // both into mBytes
    std::unique_ptr<PluralRule> mPlural;
    unsigned long mPluralForms = 2;
};

// A catalogue's Plural-Forms rule, the C expression in n that gettext evaluates ("n==1 ? 0 : n%10>=2 && ..."): the
// index of the plural form for n.
class PluralRule {
public:
    // Null for text that is no such expression.
    static std::unique_ptr<PluralRule> parse(std::string_view expression);
    ~PluralRule();
    unsigned long operator()(unsigned long n) const;

    struct Node;

private:
    PluralRule() = default;
    std::unique_ptr<Node> mRoot;
};
