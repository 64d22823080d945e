// The band of captions over the view: how a line too wide for it goes on in rows below.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A caption line broken at spaces into rows that fit (at least one character each), so that a long line in large
// letters or on a small picture is read whole; a word longer than a row is cut across rows between characters.
std::vector<std::string> captionRows(const std::string& line, const std::function<bool(const std::string&)>& fits);
