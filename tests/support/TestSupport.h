#pragma once
// Helpers shared by the suites: a scratch directory that is the writable directory for the
// length of a test, and a log recorder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace testsupport {

// A fresh directory under the system's temporary folder, removed again at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tintmoor-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern + "/";
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// Makes a scratch directory the writable directory. The choice is not undone afterwards:
// reading the process's own choice would create a folder in the user's home.
class ScratchWritable : public ScratchDir {
public:
    ScratchWritable() { engine::FileUtils::instance().setWritablePath(path()); }
};

// Names of the hidden files in `dir`: the temporaries that atomic writers leave only when
// they were stopped part of the way.
inline std::vector<std::string> hiddenFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name[0] == '.') names.push_back(name);
    }
    return names;
}

// Records every log line while it lives.
class LogRecorder {
public:
    LogRecorder()
        : m_previous(
              engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~LogRecorder() { engine::setLogSink(std::move(m_previous)); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool contains(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::LogSink m_previous;
};

}  // namespace testsupport
