/*
 * Decides between appending and rewriting from line counts: how much of the log in memory the file
 * stands for, how short that log has been since the last write, and how long it is now. A
 * successful write makes the first two equal to the third. Shortenings have to be noted before the
 * next write, or the counts no longer show a break.
 */
#include "app/painting/FillLogFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/FileUtils.h"

bool FillLogFile::isLengthAsLeft() const {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(m_path, error);
    return !error && bytes == m_bytesOnDisk;
}

void FillLogFile::noteShortened(std::size_t size) {
    // With 5 lines covered, an undo to 4 and one new fill give length 5 again; the minimum stays
    // 4, so the next write replaces the file.
    m_shortest = std::min(m_shortest, size);
}

bool FillLogFile::isCurrent(const FillImage& image) const {
    return continuesDisk() && m_covers == image.fillLog().size();
}

bool FillLogFile::bringTo(const FillImage& image) {
    const auto& log = image.fillLog();
    if (!continuesDisk()) return rewrite(image);
    if (m_covers == log.size()) return true;
    if (!isLengthAsLeft()) return rewrite(image);
    const std::vector<fill::FillRecord> added(log.begin() + std::ptrdiff_t(m_covers), log.end());
    const std::string lines = fill::formatFillLog(added);
    if (!engine::FileUtils::instance().appendToFile(m_path, lines)) {
        // Part of the lines may be on disk: the next write starts the file again.
        m_onDisk.reset();
        return false;
    }
    m_onDisk->insert(m_onDisk->end(), added.begin(), added.end());
    m_bytesOnDisk += lines.size();
    m_covers = m_shortest = log.size();
    return true;
}

bool FillLogFile::rewrite(const FillImage& image) {
    const auto& log = image.fillLog();
    // Compacted or not, the lines stand for the whole log, so the next append starts after
    // log.size(), not after lines.size().
    std::vector<fill::FillRecord> lines = log.size() > COMPACT_LINES ? image.compactedLog() : log;
    const std::string text = fill::formatFillLog(lines);
    if (!engine::FileUtils::instance().writeFileAtomically(m_path, text)) return false;
    m_onDisk = std::move(lines);
    m_bytesOnDisk = text.size();
    m_covers = m_shortest = log.size();
    return true;
}

