#pragma once
// Whole files in one call each way. Readers and writers of images go through these rather
// than through buffered streams: in the browser build every file call a worker thread makes
// is carried to the page's own thread and waits there for its turn, so a decoder reading
// a file a few hundred bytes at a time pays that wait thousands of times.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of the file at `path`, read in one call when the system knows its size;
// nothing, with the reason in `why` (when given), when it cannot be read or holds more
// than `limit` bytes.
std::optional<std::string> readWholeFile(
    const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max(),
    std::string* why = nullptr);

// The bytes of the regular file at `path`, as readWholeFile reads them, for files that come
// from outside the program's control (the player's files): anything else there (a folder,
// a pipe, a device, and with `followLink` false a link) is refused at once with the reason
// in `why`, so that no read waits on a pipe nobody writes to.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit,
                                           std::string* why = nullptr, bool followLink = true);

// The first `count` bytes (fewer when the file is shorter) of the regular file at `path`,
// refused as readRegularFile refuses.
std::optional<std::string> readRegularFileHead(const std::string& path, std::size_t count,
                                               std::string* why = nullptr, bool followLink = true);

// Whether the file open as `fd` is a regular file; else the reason in `why`.
bool isOpenRegularFile(int fd, std::string* why);

// Creates or truncates `path` and writes `data` to it; false with the reason in `why` when
// it cannot be opened, written or closed (a file left part written is the caller's to remove).
bool writeWholeFile(const std::string& path, std::string_view data, std::string* why = nullptr);

// Writes all of `data` to `fd`, going on after a short write or an interrupted call.
bool writeAll(int fd, std::string_view data);

}  // namespace engine
