// The drawings' words for the translators, and the drawings in their languages (see DrawingWords.h):
//
//   drawingwords template <out.pot> <folder> <drawing>...   the marked words of the drawings, named from folder
//   drawingwords lay <catalogue.mo> <in.svg> <out.svg>      the drawing with its words in the catalogue's language
//
// Exits 1 after a line on standard error naming what is wrong: a drawing that cannot be read, a room the English
// does not fit, words of a language that do not fit their room at the smallest size.
#include "DrawingWords.h"

#include "HelperClasses/MessageCatalogue.h"
#include "Platform/Files.h"

#include <filesystem>
#include <iostream>

static constexpr std::size_t kMaxCatalogueBytes = 4u << 20;
static constexpr const char* kTemplateHead = "# The words of the drawings under assets/art/, made by drawingwords.\n"
                                             "msgid \"\"\nmsgstr \"\"\n"
                                             "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

static int writeTemplate(const std::string& out, const std::filesystem::path& folder, int count, char** drawings)
{
    std::vector<DrawingWords> words;
    for (int i = 0; i < count; ++i) {
        DrawingWords drawing;
        std::string problem;
        if (!readDrawingWords(drawings[i], drawing.texts, problem)) {
            std::cerr << "drawingwords: " << problem << '\n';
            return 1;
        }
        drawing.shownPath = std::filesystem::relative(drawings[i], folder).string();
        words.push_back(std::move(drawing));
    }
    const std::string text = kTemplateHead + templateEntries(words);
    std::string failure;
    if (!writeFileAtomically(out, text, failure)) {
        std::cerr << "drawingwords: " << failure << '\n';
        return 1;
    }
    return 0;
}

static int layWords(const std::string& cataloguePath, const std::string& in, const std::string& out)
{
    std::string bytes, problem;
    if (!readFileWhole(cataloguePath, kMaxCatalogueBytes, bytes, problem)) {
        std::cerr << "drawingwords: " << problem << '\n';
        return 1;
    }
    const std::unique_ptr<const MessageCatalogue> catalogue = MessageCatalogue::read(std::move(bytes), problem);
    if (catalogue == nullptr) {
        std::cerr << "drawingwords: " << cataloguePath << ": " << problem << '\n';
        return 1;
    }
    std::vector<LaidText> laid;
    const Translation translate = [&](const char* context, const char* english) {
        return catalogue->find(context, english);
    };
    if (!layDrawingWords(in, out, translate, laid, problem)) {
        std::cerr << "drawingwords: " << problem << '\n';
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "template" && argc >= 4) return writeTemplate(argv[2], argv[3], argc - 4, argv + 4);
    if (mode == "lay" && argc == 5) return layWords(argv[2], argv[3], argv[4]);
    std::cerr << "usage: drawingwords template <out.pot> <folder> <drawing>...\n"
                 "       drawingwords lay <catalogue.mo> <in.svg> <out.svg>\n";
    return 2;
}
