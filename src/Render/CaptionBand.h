// The band of captions over the view: how a line too wide for it goes on in rows below.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A caption line broken at spaces into rows of at most `columns` characters (at least one), so that a long line in
// large letters or on a small picture is read whole; a word longer than a row is cut across rows.
std::vector<std::string> captionRows(const std::string& line, size_t columns);
