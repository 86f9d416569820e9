/*
 * Splits text, reads a file into lines and tests whether a file opens, reporting failure through
 * empty or false results.
 */
#include "app/scenes/CommonFunc.h"

#include <fstream>

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at the same position forever and the loop below would never
    // end.
    if (separator.empty()) return {std::string(text)};
    size_t start = 0;
    // "a,,b" split at "," gives "a" and "" here; the rest, "b", is added after the loop.
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        pieces.emplace_back(text.substr(start, at - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::vector<std::string> readFile(const std::string& fileName) {
    std::vector<std::string> lines;
    std::ifstream in(fileName);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool file_exists(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.is_open();
}
