// What the story's drawing generators share. A generator runs from assets/art as
//   <tool> <argument> <out.svg> <depfile>
// and writes a drawing into the build tree. There, the pieces the source drawing borrows
// (<use href="parts/dorv.svg#dorv-head"/>) are out of reach, so the generator copies their definitions into the
// drawing it writes and points the references at the copies. The depfile names every file read, so the build
// writes the drawing again when any of them changes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

inline bool readText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

inline bool writeText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

inline void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

inline std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Makes `drawing` (whose file lies in `folder`) self-contained: every borrowed pieces file's <defs> is copied in
// once, and href="parts/x.svg#id" becomes href="#id". Adds the files read to `inputs`.
inline bool inlineBorrowed(std::string& drawing, const std::string& folder, std::set<std::string>& inputs)
{
    static const std::regex kBorrow(R"(href="([^"#]+\.svg)#)");
    std::set<std::string> names;
    for (std::sregex_iterator it(drawing.begin(), drawing.end(), kBorrow), end; it != end; ++it)
        names.insert((*it)[1].str());

    std::string copied;
    for (const std::string& name : names) {
        std::string pieces;
        const std::string path = folder + name;
        const size_t open = readText(path, pieces) ? pieces.find("<defs>") : std::string::npos;
        const size_t close = pieces.rfind("</defs>");
        if (open == std::string::npos || close == std::string::npos || close < open) {
            std::cout << path << ": no <defs> of pieces to borrow\n";
            return false;
        }
        copied += pieces.substr(open + 6, close - open - 6);
        inputs.insert(path);
        replaceAll(drawing, "href=\"" + name + "#", "href=\"#");
    }
    const size_t svgStart = drawing.find("<svg");
    const size_t svgEnd = svgStart == std::string::npos ? svgStart : drawing.find('>', svgStart);
    if (svgEnd == std::string::npos) {
        std::cout << "drawing has no <svg> element\n";
        return false;
    }
    drawing.insert(svgEnd + 1, "\n<defs>" + copied + "</defs>\n");
    return true;
}

inline bool writeDepfile(const std::string& path, const std::string& target, const std::set<std::string>& inputs)
{
    std::string text = target + ":";
    for (const std::string& input : inputs) text += " " + std::filesystem::absolute(input).string();
    return writeText(path, text + "\n");
}

// The whole run of a generator that draws frame <argument> (1..frames) of the drawing at source: reads it, lets
// draw change it (draw says what is wrong and returns false when it cannot), copies in the borrowed pieces and
// writes the result and its depfile. Returns the program's exit status.
inline int runFrameGenerator(int argc, char** argv, const char* tool, const std::string& source, int frames,
                             const std::function<bool(std::string& drawing, int frame)>& draw)
{
    const int frame = argc == 4 ? std::atoi(argv[1]) : 0;
    if (frame < 1 || frame > frames) {
        std::cout << "usage: " << tool << " <frame 1.." << frames << "> <out.svg> <depfile>\n";
        return 2;
    }
    std::string drawing;
    if (!readText(source, drawing)) {
        std::cout << source << ": cannot read\n";
        return 1;
    }
    if (!draw(drawing, frame)) return 1;
    std::set<std::string> inputs = {source};
    if (!inlineBorrowed(drawing, folderOf(source), inputs)) return 1;
    if (!writeText(argv[2], drawing) || !writeDepfile(argv[3], argv[2], inputs)) {
        std::cout << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
