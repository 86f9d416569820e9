#pragma once
// FillLogFile: a painting's fill log on disk ("<pic>_file.txt") kept up with the fill log in
// memory. New fills are appended as lines; a log that no longer continues what is on disk (an
// undo, a reset, a log just opened, a file no longer the length this left it) is written
// whole through the atomic writer. A log that
// has grown long is written compacted, one line per region at most, so that an undo in a
// long sitting rewrites a few kilobytes, not every line ever tapped (a compacted log replays
// to the same pixels; only the undo steps of a later visit are fewer). Owned by its Painting; used
// on the main thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fill/FillImage.h"

class FillLogFile {
public:
    // Logs longer than this many lines are written compacted. A player taps a picture a few
    // hundred times; only a script, or years on one picture, come near it.
    static constexpr std::size_t COMPACT_LINES = 10000;

    explicit FillLogFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }
    // The log in memory lost its lines from `size` on (an undo, a reset): the next write
    // cannot simply append.
    void noteShortened(std::size_t size);
    // Whether the file holds the fills of `image` as they stand.
    bool isCurrent(const FillImage& image) const;
    // Brings the file to the fills of `image`; false (the file as it was, or longer by whole
    // lines that it then rewrites next time) when the disk refused.
    bool bringTo(const FillImage& image);

private:
    bool rewrite(const FillImage& image);
    bool continuesDisk() const { return m_onDisk && m_shortest >= m_covers; }
    // Whether the file is still the length this left it: lines are appended only to a file
    // that nothing cut short or added to (a torn append, another writer).
    bool isLengthAsLeft() const;

    std::string m_path;
    // What the file holds, once this wrote it, and how many lines of the log in memory it
    // stands for (more than it holds when written compacted).
    std::optional<std::vector<fill::FillRecord>> m_onDisk;
    std::uintmax_t m_bytesOnDisk = 0;
    std::size_t m_covers = 0;
    // The shortest the log in memory has been since the last write.
    std::size_t m_shortest = 0;
};
