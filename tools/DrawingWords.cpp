/*
 * Turns the marked texts of an SVG drawing into messages for translators, and puts translated
 * words back into a copy of it. Reading and laying both start in readMarked, which parses the file
 * with libxml2, has collect group the marked elements into messages, and refuses a drawing whose
 * English overflows its room. Laying then asks for each message's translation, tries ever smaller
 * scales until wrap finds line breaks that fit, edits the tree in place and saves it at the end.
 * The messages hold bare pointers into the parsed tree, so its Document must stay alive and
 * unreplaced while they are used.
 */
#include "DrawingWords.h"

#include "Platform/Drawing.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>

static constexpr const char* kRoom = "data-room";
static constexpr const char* kParagraph = "data-paragraph";
static constexpr const char* kContext = "data-context";
// The attributes that decide how wide a line is drawn, as the element has them or inherits them.
static constexpr const char* kFontAttributes[] = {"font-family",    "font-size",    "font-weight", "font-style",
                                                  "letter-spacing", "word-spacing", "stroke",      "stroke-width"};
// From 1.0 down to 0.6 this gives 21 sizes to try.
static constexpr double kScaleStep = 0.02;
// DejaVu's capitals stand about this much of the font's size above the baseline: a line drawn smaller keeps their
// middle where it was, so that a button's word stays centred on the slate.
static constexpr double kCapitalHeight = 0.73;
// The English gets this much more than its width, so that a room measured a hair short of it still fits it.
static constexpr double kRoomSlack = 0.5;

namespace {

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

std::string attribute(const xmlNode* node, const char* name)
{
    // xmlGetProp hands back a copy that the caller must free. An absent attribute and an empty one
    // both come out as "", so hasAttribute is needed to tell them apart.
    xmlChar* const value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return "";
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

bool hasAttribute(const xmlNode* node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// The attribute as the element has it or inherits it from its groups; "" for neither.
std::string inherited(const xmlNode* node, const char* name)
{
    // The walk ends at the document node, which is no element. The nearest element that has the
    // attribute decides, even if its value there is empty.
    for (; node != nullptr && node->type == XML_ELEMENT_NODE; node = node->parent)
        if (hasAttribute(node, name)) return attribute(node, name);
    return "";
}

bool number(const std::string& text, double& value)
{
    // The result is true only if the whole text is a number, but value is set as soon as the text
    // starts with one: "24px" returns false and leaves 24 in value, while "large" leaves value as
    // it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string collapsed(const std::string& text)
{
    std::string out;
    std::istringstream words(text);
    for (std::string word; words >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

std::string contentOf(xmlNode* node)
{
    // The content includes the text of nested elements such as tspan. The returned string is a
    // copy to be freed here.
    xmlChar* const content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return collapsed(text);
}

std::string shortNumber(double value)
{
    // The format always writes a point and two digits, so stripping zeros stops at the point at
    // the latest: 100 goes "100.00", "100.", "100", and 12.5 goes "12.50", "12.5".
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// One message of the drawing: its elements, in order.
struct Marked {
    // Never empty, as collect creates a message together with its first element. The tree owns the
    // nodes.
    std::vector<xmlNode*> elements;
    DrawingText text;
};

double fontSize(xmlNode* element)
{
    double size = 16.0; // SVG's medium, for an element that says none
    // The result is ignored on purpose of the default: text that starts with no number leaves the
    // 16, while "24px" still gives 24.
    number(inherited(element, "font-size"), size);
    return size;
}

// The element's font as attributes of a lone line, at scale of its size.
std::string fontAttributes(xmlNode* element, double scale)
{
    std::string out;
    for (const char* name : kFontAttributes) {
        std::string value = inherited(element, name);
        // The size is written even if the drawing gives none, so the measured line is scaled from
        // the same 16 units that fontSize assumes.
        if (std::string(name) == "font-size") value = shortNumber(fontSize(element) * scale);
        if (!value.empty()) out += std::string(name) + "=\"" + value + "\" ";
    }
    return out;
}

double widthOf(xmlNode* element, double scale, const std::string& words)
{
    return drawingTextWidth(fontAttributes(element, scale), words);
}

// Visits the siblings and their children depth first, which is document order. A marked text is
// taken whole and not searched for further marks inside it.
void collect(xmlNode* node, std::vector<Marked>& marked)
{
    for (; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>("text")) == 0 && hasAttribute(node, kRoom)) {
            const std::string paragraph = attribute(node, kParagraph);
            // Only the message just before is compared, so the lines of a paragraph must follow
            // one another among the marked texts. Another marked text in between makes the same
            // name start a new message. Context and line number come from the first element alone.
            const bool goesOn = !paragraph.empty() && !marked.empty() &&
                                attribute(marked.back().elements.front(), kParagraph) == paragraph;
            if (goesOn) {
                marked.back().elements.push_back(node);
                marked.back().text.words += " " + contentOf(node);
                ++marked.back().text.lines;
            } else {
                Marked next;
                next.elements.push_back(node);
                next.text.context = attribute(node, kContext);
                next.text.words = contentOf(node);
                next.text.line = static_cast<int>(xmlGetLineNo(node));
                marked.push_back(next);
            }
            continue;
        }
        collect(node->children, marked);
    }
}

bool readMarked(const std::string& path, Document& document, std::vector<Marked>& marked, std::string& problem)
{
    // NONET keeps the parser from fetching anything over the network.
    document.reset(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET));
    if (document == nullptr) {
        problem = path + ": cannot be read as a drawing";
        return false;
    }
    marked.clear();
    collect(xmlDocGetRootElement(document.get()), marked);
    for (Marked& one : marked) {
        for (xmlNode* element : one.elements) {
            double room = 0.0;
            if (!number(attribute(element, kRoom), room) || room <= 0.0) {
                problem = path + ":" + std::to_string(xmlGetLineNo(element)) + ": data-room is no width";
                return false;
            }
            // The message reports the room of its first line, but each element is checked against
            // its own room, and width ends up as the widest line.
            if (element == one.elements.front()) one.text.room = room;
            const double width = widthOf(element, 1.0, contentOf(element));
            one.text.width = std::max(one.text.width, width);
            if (width > room + kRoomSlack) {
                problem = path + ":" + std::to_string(xmlGetLineNo(element)) + ": \"" + contentOf(element) +
                          "\" takes " + shortNumber(width) + " units, more than its room of " + shortNumber(room);
                return false;
            }
        }
    }
    return true;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The words wrapped over the elements at scale of their size, each line within its element's room; false when they
// need more lines than there are.
bool wrap(const std::vector<xmlNode*>& elements, const std::string& words, double scale,
          std::vector<std::string>& lines)
{
    // Fills each line with as many words as fit. The number of finished lines is also the index of
    // the element being filled.
    lines.clear();
    std::istringstream in(words);
    std::string line;
    for (std::string word; in >> word;) {
        // A word that does not fit closes the line and is tried again on the next element. With
        // "one two three" over two elements, if only "one two" fits the first, "three" goes round
        // again for the second; with a single element it finds no line left and the scale fails.
        for (;;) {
            if (lines.size() >= elements.size()) return false;
            xmlNode* const element = elements[lines.size()];
            double room = 0.0;
            // The result needs no check: readMarked has already refused any room that is not a
            // positive number.
            number(attribute(element, kRoom), room);
            const std::string longer = line.empty() ? word : line + " " + word;
            if (widthOf(element, scale, longer) <= room) {
                line = longer;
                break;
            }
            if (line.empty()) return false; // one word wider than the line
            lines.push_back(line);
            line.clear();
        }
    }
    // There is still an element for this line, since a word is only accepted after the check
    // above. Empty words give no lines and count as fitting.
    if (!line.empty()) lines.push_back(line);
    return true;
}

void setWords(xmlNode* element, const std::string& words)
{
    xmlNode* child = element->children;
    while (child != nullptr) {
        // The next sibling must be read before the node is freed. All children go, nested elements
        // included, while the element's own attributes stay.
        xmlNode* const next = child->next;
        xmlUnlinkNode(child);
        xmlFreeNode(child);
        child = next;
    }
    if (!words.empty()) xmlAddChild(element, xmlNewText(reinterpret_cast<const xmlChar*>(words.c_str())));
}

void setNumber(xmlNode* element, const char* name, double value)
{
    xmlSetProp(element, reinterpret_cast<const xmlChar*>(name),
               reinterpret_cast<const xmlChar*>(shortNumber(value).c_str()));
}

// The words laid over the message's elements, at the largest scale that fits; false when none does.
bool lay(Marked& marked, const std::string& words, LaidText& laid)
{
    laid.english = marked.text.words;
    laid.words = words;
    // The tiny tolerance keeps rounding from the repeated subtraction from dropping the last try
    // at the smallest scale.
    for (double scale = 1.0; scale >= kSmallestWordScale - 1e-9; scale -= kScaleStep) {
        if (!wrap(marked.elements, words, scale, laid.lines)) continue;
        laid.scale = scale;
        for (size_t i = 0; i < marked.elements.size(); ++i) {
            xmlNode* const element = marked.elements[i];
            // Elements beyond the last wrapped line are emptied, or they would still show their
            // English.
            setWords(element, i < laid.lines.size() ? laid.lines[i] : "");
            // The comparison is exact because the first try is 1.0 itself. At full size the
            // drawing keeps its font size and position untouched.
            if (scale == 1.0) continue;
            // Read before the new size is set, since fontSize would return the reduced one
            // afterwards.
            const double size = fontSize(element);
            setNumber(element, "font-size", size * scale);
            // Only a lone line moves; a paragraph keeps its baselines. At size 20 and scale 0.8
            // the capitals lose 20 * 0.2 * 0.73 = 2.92 units, so y = 51 rises by half of that to
            // 49.54. Without a plain numeric y the line stays put.
            double y = 0.0;
            if (marked.elements.size() == 1 && number(attribute(element, "y"), y))
                setNumber(element, "y", y - size * (1.0 - scale) * kCapitalHeight / 2.0);
        }
        return true;
    }
    // No scale fitted, so the elements still hold their English: they are edited only after wrap
    // succeeds.
    return false;
}

} // namespace

bool readDrawingWords(const std::string& path, std::vector<DrawingText>& texts, std::string& problem)
{
    Document document;
    std::vector<Marked> marked;
    if (!readMarked(path, document, marked, problem)) return false;
    // Cleared only after a successful read, so a failure leaves the caller's list as it was.
    texts.clear();
    for (const Marked& one : marked) texts.push_back(one.text);
    return true;
}

std::string templateEntries(const std::vector<DrawingWords>& drawings)
{
    struct Entry {
        // Points into the drawings passed in, which outlive the entries.
        const DrawingText* text; // the narrowest of its places
        std::string places;
    };
    std::vector<Entry> entries;
    for (const DrawingWords& drawing : drawings) {
        for (const DrawingText& text : drawing.texts) {
            const std::string place = drawing.shownPath + ":" + std::to_string(text.line);
            const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
                return entry.text->context == text.context && entry.text->words == text.words;
            });
            if (same == entries.end()) {
                entries.push_back({&text, place});
                continue;
            }
            same->places += " " + place;
            if (text.room / text.lines < same->text->room / same->text->lines) same->text = &text;
        }
    }
    std::string out;
    for (const Entry& entry : entries) {
        const DrawingText& text = *entry.text;
        out += "\n#. The words of a picture: at most " + shortNumber(text.room) + " units wide";
        if (text.lines > 1) out += " a line, over " + std::to_string(text.lines) + " lines";
        out += " (the English takes " + shortNumber(text.width) + "); smaller letters fit more, down to " +
               std::to_string(static_cast<int>(kSmallestWordScale * 100)) + "%.\n";
        out += "#: " + entry.places + "\n";
        // In gettext an empty context differs from none, so the line is left out; layDrawingWords
        // likewise passes null for a message without context.
        if (!text.context.empty()) out += "msgctxt " + quoted(text.context) + "\n";
        out += "msgid " + quoted(text.words) + "\nmsgstr \"\"\n";
    }
    return out;
}

bool layDrawingWords(const std::string& in, const std::string& out, const Translation& translate,
                     std::vector<LaidText>& laid, std::string& problem)
{
    Document document;
    std::vector<Marked> marked;
    if (!readMarked(in, document, marked, problem)) return false;
    laid.clear();
    std::string tooWide;
    // Goes through every message even after one fails, so that the problem names all the texts
    // that are too wide at once.
    for (Marked& one : marked) {
        const char* const found =
            translate(one.text.context.empty() ? nullptr : one.text.context.c_str(), one.text.words.c_str());
        LaidText result;
        if (!lay(one, found != nullptr ? found : one.text.words, result))
            tooWide += (tooWide.empty() ? "" : "; ") + quoted(result.words);
        laid.push_back(result);
    }
    // Checked before saving, so no output is written unless every message fits. The list in laid
    // is filled either way.
    if (!tooWide.empty()) {
        problem = in + ": too wide even at " + std::to_string(static_cast<int>(kSmallestWordScale * 100)) +
                  "% of the letters' size: " + tooWide;
        return false;
    }
    if (xmlSaveFileEnc(out.c_str(), document.get(), "UTF-8") < 0) {
        problem = out + ": cannot be written";
        return false;
    }
    return true;
}
