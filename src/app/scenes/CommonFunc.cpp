#include "app/scenes/CommonFunc.h"

#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include "engine/platform/FileUtils.h"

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
    // Bounded, and never waiting on a pipe: the files read this way are the player's logs.
    auto& files = engine::FileUtils::instance();
    const auto text = files.readFile(fileName, engine::FileUtils::maxContentsBytes);
    std::vector<std::string> lines;
    if (!text) return lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool file_exists(const std::string& path) {
    // Non-blocking: a pipe at `path` opens at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
