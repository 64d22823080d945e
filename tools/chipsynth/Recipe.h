// Reading the text recipes: one statement a line, words split at white space, '#' starts a comment.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace chipsynth {

struct RecipeLine {
    std::string file;
    int number;
    std::vector<std::string> words;
    bool indented; // the line starts with white space: it continues the block above
};

// A recipe mistake; what() is one line naming the file and line.
class RecipeError : public std::runtime_error {
public:
    RecipeError(const RecipeLine& line, const std::string& message);
    explicit RecipeError(const std::string& message) : std::runtime_error(message) {}
};

std::vector<RecipeLine> readRecipe(const std::string& path); // skips empty and comment-only lines

double toNumber(const RecipeLine& line, const std::string& word);
// "time:value", as in "0.05:1", for breakpoint curves.
void toPoint(const RecipeLine& line, const std::string& word, double& time, double& value);

} // namespace chipsynth
