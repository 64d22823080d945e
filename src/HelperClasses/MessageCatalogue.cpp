/*
 * Turns the bytes of a compiled catalogue into lookups that hand out views and copy no text. read
 * checks the head and the tables, moves the bytes into the catalogue, fills the map from them and
 * parses the plural rule of the header entry into a tree. find and findPlural both go through
 * lookUp, and findPlural then evaluates the tree to choose among the forms. Keys, values and
 * returned pointers all point into mBytes, so that string must stay unchanged once the map is
 * being filled, and the results last only as long as the catalogue.
 */
#include "HelperClasses/MessageCatalogue.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

// The file's head: its magic number in the writer's byte order, then six words.
static constexpr std::uint32_t kMagic = 0x950412de;
// kMagic with its four bytes reversed: a file that shows it was written in the other byte order,
// so its other words need swapping too.
static constexpr std::uint32_t kSwappedMagic = 0xde120495;
// 7 words of 4 bytes make 28 bytes; read uses the first five of them.
static constexpr std::size_t kHeadWords = 7;
static constexpr char kContextEnd = '\x04'; // between a message's context and its text, as msgfmt writes it
static constexpr std::string_view kPluralForms = "Plural-Forms:";
// A rule deeper than this is no catalogue's: parsing stops there rather than running out of stack.
static constexpr int kMostNesting = 64;

// Not fills a; Binary fills a and b; Choice fills a (the condition), b (yes) and c (no). The
// parser gives up rather than build a node with a child missing, so evaluate follows these
// pointers unchecked.
struct PluralRule::Node {
    enum class Kind { N, Number, Not, Binary, Choice };
    explicit Node(Kind kind) : kind(kind) {}
    Kind kind;
    unsigned long value = 0; // a number
    std::string op;          // a binary operator
    std::unique_ptr<Node> a, b, c;
};

namespace {

// A recursive descent over gettext's grammar of plural rules, precedence from the choice down to a primary.
class RuleParser {
public:
    // Only views the text; nodes copy their operators, so a finished tree does not need it.
    explicit RuleParser(std::string_view text) : mText(text) {}

    // The text must be used up: "n != 1 n" parses as far as the 1, leaves the last n and so gives
    // null.
    std::unique_ptr<PluralRule::Node> Whole()
    {
        std::unique_ptr<PluralRule::Node> node = Choice(0);
        Skip();
        return mAt == mText.size() ? std::move(node) : nullptr;
    }

private:
    using Node = PluralRule::Node;

    void Skip()
    {
        while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt]))) ++mAt;
    }
    // Consumes token if it comes next. On failure only white space has been passed, so the caller
    // can try another token from the same place.
    bool Eat(std::string_view token)
    {
        Skip();
        if (mText.substr(mAt, token.size()) != token) return false;
        // "<" is not the start of "<=", nor "=" of "==" misread; "!" is not "!=".
        if (token.size() == 1 && mAt + 1 < mText.size() && mText[mAt + 1] == '=' &&
            (token == "<" || token == ">" || token == "!"))
            return false;
        mAt += token.size();
        return true;
    }
    // Passes a failed operand on as null, which makes the whole parse fail.
    static std::unique_ptr<Node> binary(std::string op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        if (a == nullptr || b == nullptr) return nullptr;
        auto node = std::make_unique<Node>(Node::Kind::Binary);
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }
    // One level of left-associative operators, each level's operands from the next.
    template <typename Next>
    std::unique_ptr<Node> Level(std::initializer_list<std::string_view> ops, int depth, Next next)
    {
        std::unique_ptr<Node> left = (this->*next)(depth);
        // Each round wraps what is read so far as the left child, so "n - 1 - 2" becomes (n - 1) -
        // 2. A missing right operand turns left into null and ends the loop.
        for (bool more = true; more && left != nullptr;) {
            more = false;
            for (const std::string_view op : ops) {
                if (!Eat(op)) continue;
                left = binary(std::string(op), std::move(left), (this->*next)(depth));
                more = true;
                break;
            }
        }
        return left;
    }
    // The no branch is a Choice again, so "n==1 ? 0 : n==2 ? 1 : 2" nests to the right as in C.
    // Without a "?" the condition alone is the result.
    std::unique_ptr<Node> Choice(int depth)
    {
        if (depth > kMostNesting) return nullptr;
        std::unique_ptr<Node> condition = Or(depth + 1);
        if (condition == nullptr || !Eat("?")) return condition;
        std::unique_ptr<Node> yes = Choice(depth + 1);
        if (yes == nullptr || !Eat(":")) return nullptr;
        std::unique_ptr<Node> no = Choice(depth + 1);
        if (no == nullptr) return nullptr;
        auto node = std::make_unique<Node>(Node::Kind::Choice);
        node->a = std::move(condition);
        node->b = std::move(yes);
        node->c = std::move(no);
        return node;
    }
    // From here to Product the operators bind ever tighter: "n%10==1 && n%100!=11" becomes an &&
    // of two comparisons, each with a % on its left. These levels pass depth on unchanged, since
    // only choices, brackets and "!" can nest.
    std::unique_ptr<Node> Or(int depth) { return Level({"||"}, depth, &RuleParser::And); }
    std::unique_ptr<Node> And(int depth) { return Level({"&&"}, depth, &RuleParser::Equal); }
    std::unique_ptr<Node> Equal(int depth) { return Level({"==", "!="}, depth, &RuleParser::Compare); }
    std::unique_ptr<Node> Compare(int depth) { return Level({"<=", ">=", "<", ">"}, depth, &RuleParser::Sum); }
    std::unique_ptr<Node> Sum(int depth) { return Level({"+", "-"}, depth, &RuleParser::Product); }
    std::unique_ptr<Node> Product(int depth) { return Level({"*", "/", "%"}, depth, &RuleParser::Unary); }
    std::unique_ptr<Node> Unary(int depth)
    {
        // Checked here as well as in Choice, because a run of "!" recurses without passing through
        // Choice.
        if (depth > kMostNesting) return nullptr;
        if (!Eat("!")) return Primary(depth);
        std::unique_ptr<Node> operand = Unary(depth + 1);
        if (operand == nullptr) return nullptr;
        auto node = std::make_unique<Node>(Node::Kind::Not);
        node->a = std::move(operand);
        return node;
    }
    // A bracketed choice, n or a decimal number. Anything else, the end of the text included, is
    // null, which is how a missing operand is noticed.
    std::unique_ptr<Node> Primary(int depth)
    {
        if (Eat("(")) {
            std::unique_ptr<Node> inner = Choice(depth + 1);
            return inner != nullptr && Eat(")") ? std::move(inner) : nullptr;
        }
        if (Eat("n")) return std::make_unique<Node>(Node::Kind::N);
        Skip();
        if (mAt >= mText.size() || !std::isdigit(static_cast<unsigned char>(mText[mAt]))) return nullptr;
        auto node = std::make_unique<Node>(Node::Kind::Number);
        for (; mAt < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mAt])); ++mAt)
            node->value = node->value * 10 + static_cast<unsigned long>(mText[mAt] - '0');
        return node;
    }

    std::string_view mText;
    std::size_t mAt = 0;
};

// Comparisons and logic give 0 or 1 as in C, so "n != 1" is itself a form index: 0 for n = 1, 1
// for n = 5.
unsigned long evaluate(const PluralRule::Node& node, unsigned long n)
{
    using Kind = PluralRule::Node::Kind;
    switch (node.kind) {
    case Kind::N: return n;
    case Kind::Number: return node.value;
    case Kind::Not: return evaluate(*node.a, n) == 0;
    case Kind::Choice: return evaluate(*node.a, n) != 0 ? evaluate(*node.b, n) : evaluate(*node.c, n);
    case Kind::Binary: break;
    }
    const unsigned long a = evaluate(*node.a, n);
    // The right side of || and && is evaluated only when the left has not decided the result.
    if (node.op == "||") return a != 0 || evaluate(*node.b, n) != 0;
    if (node.op == "&&") return a != 0 && evaluate(*node.b, n) != 0;
    const unsigned long b = evaluate(*node.b, n);
    if (node.op == "==") return a == b;
    if (node.op == "!=") return a != b;
    if (node.op == "<") return a < b;
    if (node.op == ">") return a > b;
    if (node.op == "<=") return a <= b;
    if (node.op == ">=") return a >= b;
    if (node.op == "+") return a + b;
    // Unsigned, so 0 - 1 wraps to the largest value; as an index, findPlural turns that down as
    // out of range.
    if (node.op == "-") return a - b;
    if (node.op == "*") return a * b;
    // A rule that divides by zero is broken; it chooses the first form rather than ending the game.
    if (node.op == "/") return b == 0 ? 0 : a / b;
    // Only "%" is left, since Level is given no operator beyond those handled above.
    return b == 0 ? 0 : a % b;
}

// The caller must have checked that four bytes lie at at. They are copied out because a table may
// start at an offset that is not aligned for a word.
std::uint32_t wordAt(const std::string& bytes, std::size_t at, bool swapped)
{
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof(word));
    return swapped ? __builtin_bswap32(word) : word;
}

// The value of a header field ("nplurals=3; plural=...;" of "Plural-Forms:"), up to its line's end.
std::string_view headerField(std::string_view header, std::string_view field)
{
    const std::size_t start = header.find(field);
    if (start == std::string_view::npos) return {};
    const std::size_t from = start + field.size();
    // When no line break follows, npos - from is still at least the length left, so substr runs to
    // the end of the header.
    return header.substr(from, header.find('\n', from) - from);
}

// "nplurals=3; plural=EXPR;": the count and the expression, or false.
bool readPluralForms(std::string_view field, unsigned long& count, std::string_view& expression)
{
    const std::size_t counted = field.find("nplurals=");
    // The rule is looked for after the 9 characters of "nplurals=", so a field that names the rule
    // first is refused.
    const std::size_t rule = field.find("plural=", counted == std::string_view::npos ? 0 : counted + 9);
    if (counted == std::string_view::npos || rule == std::string_view::npos) return false;
    count = 0;
    // The digits must follow the "=" directly; otherwise count stays 0 and the field is refused.
    for (std::size_t at = counted + 9; at < field.size() && std::isdigit(static_cast<unsigned char>(field[at])); ++at)
        count = count * 10 + static_cast<unsigned long>(field[at] - '0');
    expression = field.substr(rule + 7);
    // Cuts at the last semicolon: "n != 1;" becomes "n != 1". Without one the rest of the line is
    // the rule.
    const std::size_t end = expression.rfind(';');
    if (end != std::string_view::npos) expression = expression.substr(0, end);
    return count > 0;
}

} // namespace

std::unique_ptr<PluralRule> PluralRule::parse(std::string_view expression)
{
    std::unique_ptr<Node> root = RuleParser(expression).Whole();
    if (root == nullptr) return nullptr;
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<PluralRule> rule(new PluralRule);
    rule->mRoot = std::move(root);
    return rule;
}

// Defaulted here, where Node is complete, as deleting mRoot requires.
PluralRule::~PluralRule() = default;

unsigned long PluralRule::operator()(unsigned long n) const
{
    // mRoot is never null: parse is the only maker of rules and sets it first.
    return evaluate(*mRoot, n);
}

MessageCatalogue::~MessageCatalogue() = default;

std::unique_ptr<const MessageCatalogue> MessageCatalogue::read(std::string bytes, std::string& problem)
{
    problem.clear();
    if (bytes.size() < kHeadWords * 4) {
        problem = "too short for a message catalogue";
        return nullptr;
    }
    // Read unswapped, because the byte order is only learnt from this word.
    const std::uint32_t magic = wordAt(bytes, 0, false);
    if (magic != kMagic && magic != kSwappedMagic) {
        problem = "not a message catalogue";
        return nullptr;
    }
    const bool swapped = magic == kSwappedMagic;
    const std::uint32_t revision = wordAt(bytes, 4, swapped);
    // Held in 64 bits so that count * 8 plus an offset cannot wrap past the check below.
    const std::uint64_t count = wordAt(bytes, 8, swapped);
    const std::uint64_t originals = wordAt(bytes, 12, swapped);
    const std::uint64_t translations = wordAt(bytes, 16, swapped);
    // The upper 16 bits are the major revision: 0x00010001 is accepted, 0x00020000 is not.
    if ((revision >> 16) > 1) {
        problem = "a message catalogue of a later format";
        return nullptr;
    }
    // Each table entry is two words, so 100 messages need 800 bytes per table. Checking whole
    // tables here lets stringAt read entries without a check of its own.
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
        problem = "its tables lie outside the file";
        return nullptr;
    }
    std::unique_ptr<MessageCatalogue> catalogue(new MessageCatalogue);
    // Moved before any view is taken, so that the views point into the catalogue's own string.
    catalogue->mBytes = std::move(bytes);
    const std::string& data = catalogue->mBytes;
    // A string of the table: its length and place, ending in a NUL that the length leaves out.
    const auto stringAt = [&](std::uint64_t table, std::uint64_t i, std::string_view& text) {
        const std::uint64_t length = wordAt(data, table + i * 8, swapped);
        const std::uint64_t at = wordAt(data, table + i * 8 + 4, swapped);
        // The NUL must lie inside too: 5 letters at offset 95 of 100 bytes fail, as their NUL
        // would be at 100.
        if (at + length >= data.size() || data[at + length] != '\0') return false;
        text = std::string_view(data.data() + at, length);
        return true;
    };
    std::string_view header;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!stringAt(originals, i, original) || !stringAt(translations, i, translation)) {
            problem = "message " + std::to_string(i) + " lies outside the file";
            return nullptr;
        }
        // A plural message is found by its singular: the English up to the NUL before the plural.
        original = original.substr(0, original.find('\0'));
        // The entry with an empty original is the header and stays out of the map. For a repeated
        // original, emplace keeps the first translation.
        if (original.empty()) header = translation;
        else catalogue->mMessages.emplace(original, translation);
    }
    std::string_view expression;
    if (readPluralForms(headerField(header, kPluralForms), catalogue->mPluralForms, expression)) {
        catalogue->mPlural = PluralRule::parse(expression);
        // A rule that is present but unreadable refuses the whole catalogue; only a missing or
        // incomplete field falls back to English's.
        if (catalogue->mPlural == nullptr) {
            problem = "its plural rule cannot be read: " + std::string(expression);
            return nullptr;
        }
    } else {
        // Set again because readPluralForms may have written 0 here before it failed.
        catalogue->mPluralForms = 2;
        catalogue->mPlural = PluralRule::parse("n != 1");
    }
    return catalogue;
}

// With a context the key is context, kContextEnd, text; an empty context still adds the separator
// and so differs from a null one. text must not be null.
std::string_view MessageCatalogue::lookUp(const char* context, const char* text) const
{
    std::string key;
    if (context != nullptr) key = std::string(context) + kContextEnd;
    key += text;
    const auto found = mMessages.find(key);
    return found == mMessages.end() ? std::string_view() : found->second;
}

const char* MessageCatalogue::find(const char* context, const char* text) const
{
    // Every string of the file ends in a NUL, so the view's data is a C string too. An empty translation is an
    // untranslated message: msgfmt leaves those out, a hand-made file may not.
    const std::string_view found = lookUp(context, text);
    return found.empty() ? nullptr : found.data();
}

const char* MessageCatalogue::findPlural(const char* context, const char* one, unsigned long n) const
{
    // The forms follow one another, each ending in a NUL; a rule that names a form the catalogue lacks is broken,
    // and the English is kept.
    const std::string_view forms = lookUp(context, one);
    const unsigned long index = (*mPlural)(n);
    if (forms.empty() || index >= mPluralForms) return nullptr;
    std::size_t at = 0;
    for (unsigned long i = 0; i < index; ++i) {
        // For "Datei", NUL, "Dateien" and index 1, the NUL is found at 5 and the form starts at 6.
        at = forms.find('\0', at);
        if (at == std::string_view::npos) return nullptr;
        ++at;
    }
    // An empty form counts as untranslated.
    return at < forms.size() && forms[at] != '\0' ? forms.data() + at : nullptr;
}

std::size_t MessageCatalogue::size() const
{
    // A plural message counts once, however many forms it has.
    return mMessages.size();
}
