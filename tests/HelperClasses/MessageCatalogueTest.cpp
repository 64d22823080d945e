#include "HelperClasses/MessageCatalogue.h"

#include "Platform/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A catalogue as msgfmt lays one out: the head, the tables of originals and translations, then the strings, each
// ending in a NUL. swapped writes it in the other byte order, as a machine of the other order would.
std::string moBytes(const std::vector<std::pair<std::string, std::string>>& messages, bool swapped = false)
{
    const auto word = [swapped](std::uint32_t value) {
        if (swapped) value = __builtin_bswap32(value);
        std::string bytes(4, '\0');
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    };
    const std::uint32_t count = static_cast<std::uint32_t>(messages.size());
    const std::uint32_t originals = 28, translations = originals + 8 * count;
    std::string tables, strings;
    std::uint32_t at = translations + 8 * count;
    std::string originalTable, translationTable;
    for (const auto& [original, translation] : messages) {
        originalTable += word(static_cast<std::uint32_t>(original.size())) + word(at);
        strings += original + '\0';
        at += static_cast<std::uint32_t>(original.size()) + 1;
    }
    for (const auto& [original, translation] : messages) {
        translationTable += word(static_cast<std::uint32_t>(translation.size())) + word(at);
        strings += translation + '\0';
        at += static_cast<std::uint32_t>(translation.size()) + 1;
    }
    return word(0x950412de) + word(0) + word(count) + word(originals) + word(translations) + word(0) + word(0) +
           originalTable + translationTable + strings;
}

const std::string kGermanHead =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

std::unique_ptr<const MessageCatalogue> readOrFail(const std::string& bytes)
{
    std::string problem;
    std::unique_ptr<const MessageCatalogue> catalogue = MessageCatalogue::read(bytes, problem);
    EXPECT_NE(catalogue, nullptr) << problem;
    return catalogue;
}

std::string text(const char* found)
{
    return found != nullptr ? found : "(none)";
}

} // namespace

// Plain, context and plural messages are found as msgfmt keeps them, in either byte order; what the catalogue lacks,
// and an empty translation, is no translation.
TEST(MessageCatalogueTest, FindsEachKindOfMessage)
{
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"", kGermanHead},
        {"Back", "Zurück"},
        {std::string("action") + '\x04' + "Back", "Rückwärts"},
        {std::string("%d degree\0%d degrees", 20), std::string("%d Grad\0%d Grade", 16)},
        {"Empty", ""},
    };
    for (const bool swapped : {false, true}) {
        const std::unique_ptr<const MessageCatalogue> catalogue = readOrFail(moBytes(messages, swapped));
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(text(catalogue->find(nullptr, "Back")), "Zurück") << swapped;
        EXPECT_EQ(text(catalogue->find("action", "Back")), "Rückwärts") << swapped;
        EXPECT_EQ(catalogue->find("section", "Back"), nullptr) << "another context is another message";
        EXPECT_EQ(catalogue->find(nullptr, "Forward"), nullptr);
        EXPECT_EQ(catalogue->find(nullptr, "Empty"), nullptr) << "an empty translation keeps the English";
        EXPECT_EQ(text(catalogue->findPlural(nullptr, "%d degree", 1)), "%d Grad");
        EXPECT_EQ(text(catalogue->findPlural(nullptr, "%d degree", 5)), "%d Grade");
        EXPECT_EQ(catalogue->size(), 4u) << "the header is no message";
    }
}

// Bytes that are no catalogue, or whose tables or strings lie outside them, are refused with a reason, never read
// past their end.
TEST(MessageCatalogueTest, RefusesBrokenCatalogues)
{
    const std::string good = moBytes({{"", kGermanHead}, {"Back", "Zurück"}});
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string tableOutside = good;
    tableOutside[15] = '\x7f'; // the originals' table far past the end (the offset's highest byte)
    std::string stringOutside = good;
    stringOutside[28 + 8 + 7] = '\x7f'; // the second original far past the end
    std::string noNul = good;
    noNul.pop_back(); // the last string's NUL
    std::string badRule = moBytes({{"", "Plural-Forms: nplurals=2; plural=(n != ;\n"}});
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"too short", good.substr(0, 20)},
        {"no magic number", badMagic},
        {"a table outside", tableOutside},
        {"a string outside", stringOutside},
        {"a string without its NUL", noNul},
        {"a plural rule that does not parse", badRule},
    };
    for (const auto& [what, bytes] : cases) {
        std::string problem;
        EXPECT_EQ(MessageCatalogue::read(bytes, problem), nullptr) << what;
        EXPECT_FALSE(problem.empty()) << what;
    }
}

// gettext's plural rules as the catalogues write them, each language's forms for the numbers that tell them apart.
TEST(MessageCatalogueTest, PluralRulesChooseEachLanguagesForm)
{
    const char* const polish = "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2";
    const char* const russian = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
    struct RuleCase {
        const char* rule;
        std::vector<std::pair<unsigned long, unsigned long>> forms; // n, form
    };
    const RuleCase cases[] = {
        {"(n != 1)", {{0, 1}, {1, 0}, {2, 1}, {67, 1}}},
        {"(n > 1)", {{0, 0}, {1, 0}, {2, 1}}},
        {polish, {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {67, 2}, {112, 2}, {124, 1}}},
        {russian, {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {67, 2}, {101, 0}, {111, 2}}},
        {"n/0 + n%0", {{7, 0}}}, // a rule that divides by zero is broken, not fatal
        {"!n ? 5 : 6 - 2*1", {{0, 5}, {3, 4}}},
    };
    for (const RuleCase& c : cases) {
        const std::unique_ptr<PluralRule> rule = PluralRule::parse(c.rule);
        ASSERT_NE(rule, nullptr) << c.rule;
        for (const auto& [n, form] : c.forms) EXPECT_EQ((*rule)(n), form) << c.rule << " for " << n;
    }
    const std::vector<std::string> broken = {"", "n ==", "(n != 1", "n != 1)", "x", "n ? 1", std::string(200, '(')};
    for (const std::string& rule : broken) EXPECT_EQ(PluralRule::parse(rule), nullptr) << rule;
}

// The shipped catalogues as msgfmt made them: a form the rule names that the message has not keeps the English.
TEST(MessageCatalogueTest, TheShippedCataloguesGiveEveryPluralForm)
{
    std::string bytes, failure;
    ASSERT_TRUE(readFileWhole(std::string(QUORVANE_GAME_DIR) + "/locale/pl/LC_MESSAGES/quorvane3d.mo", 1 << 22, bytes,
                              failure))
        << failure;
    const std::unique_ptr<const MessageCatalogue> polish = readOrFail(bytes);
    ASSERT_NE(polish, nullptr);
    EXPECT_EQ(text(polish->findPlural(nullptr, "%d degree", 1)), "%d stopień");
    EXPECT_EQ(text(polish->findPlural(nullptr, "%d degree", 3)), "%d stopnie");
    EXPECT_EQ(text(polish->findPlural(nullptr, "%d degree", 90)), "%d stopni");
    const std::unique_ptr<const MessageCatalogue> short_ =
        readOrFail(moBytes({{"", "Plural-Forms: nplurals=3; plural=n%3;\n"}, {std::string("a\0b", 3), "x"}}));
    ASSERT_NE(short_, nullptr);
    EXPECT_EQ(text(short_->findPlural(nullptr, "a", 3)), "x");
    EXPECT_EQ(short_->findPlural(nullptr, "a", 2), nullptr) << "the catalogue has one form of three";
}
