#pragma once
// Small file and text utilities used by the scoring and the book chooser.
#include <string>
#include <string_view>
#include <vector>

// The pieces of `text` between occurrences of `separator` (matched literally), in order:
// n occurrences give n + 1 pieces, empty ones included; an empty text gives one empty piece.
// An empty separator gives the whole text as the one piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// The lines of the file at `fileName`, in order, without line ends ("\n" or "\r\n"); a last
// line without a line end still counts. A file that cannot be opened gives no lines.
std::vector<std::string> readFile(const std::string& fileName);

// True when the file at `path` can be opened for reading.
bool file_exists(const std::string& path);
