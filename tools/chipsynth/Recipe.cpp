/*
 * Turns a recipe file into lines of words, and single words into checked numbers. The whole file
 * is read first; the number readers then work on words from those lines and take the line along,
 * so that an error can name its file and line number. Every failure found here is thrown as a
 * RecipeError.
 */
#include "Recipe.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace chipsynth {

RecipeError::RecipeError(const RecipeLine& line, const std::string& message)
    : std::runtime_error(line.file + ":" + std::to_string(line.number) + ": " + message)
{
}

std::vector<RecipeLine> readRecipe(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw RecipeError(path + ": cannot open the recipe");
    std::vector<RecipeLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        const size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        // Indentation is noted now because splitting into words drops the white space. Lines left
        // without words are not stored but still count, so numbers match the file.
        RecipeLine line{path, number, {}, !text.empty() && (text[0] == ' ' || text[0] == '\t')};
        std::istringstream words(text);
        std::string word;
        while (words >> word) line.words.push_back(word);
        if (!line.words.empty()) lines.push_back(line);
    }
    return lines;
}

double toNumber(const RecipeLine& line, const std::string& word)
{
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // The end check refuses leftovers, as in "3x", and isfinite refuses "inf" and "nan", which
    // strtod accepts.
    if (word.empty() || *end != '\0' || !std::isfinite(value)) {
        throw RecipeError(line, "'" + word + "' is not a number");
    }
    return value;
}

void toPoint(const RecipeLine& line, const std::string& word, double& time, double& value)
{
    const size_t colon = word.find(':');
    if (colon == std::string::npos) throw RecipeError(line, "'" + word + "' is not a time:value point");
    time = toNumber(line, word.substr(0, colon));
    value = toNumber(line, word.substr(colon + 1));
}

} // namespace chipsynth
