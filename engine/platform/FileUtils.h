#pragma once
// File access for the game and the engine: the writable directory (where every file the
// game writes lives), the package root (the folder that holds res/), the search order
// through which relative resource names are found, and safe writes.
//
// One instance for the process (FileUtils::instance()); everything runs on the engine's
// thread except background texture loads, which only read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // The writable directory, always ending with '/', created when missing. Chosen on first
    // use: TINTMOOR_WRITABLE, else $XDG_DATA_HOME/tintmoor/, else ~/.local/share/tintmoor/.
    const std::string& getWritablePath();
    // Overrides the writable directory (the --writable option); false when it cannot be created.
    bool setWritablePath(const std::string& dir);

    // The folder that holds res/, ending with '/': TINTMOOR_PACKAGE_ROOT, else the build's
    // source tree, else the folder of the running program, else the working directory.
    const std::string& getPackageRoot();
    void setPackageRoot(const std::string& dir);

    // Search order. Entries are directories; relative entries are taken relative to the
    // package root. The order starts as [package root].
    const std::vector<std::string>& getSearchPaths();
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool atFront = false);

    // The full path of the first existing file named `name` along the search order, or ""
    // when there is none. An absolute name is answered as itself when it exists.
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& name);

    // Reads a whole file (found through the search order); nothing when it cannot be read.
    std::optional<std::string> getContents(const std::string& name);

    // Writes `data` so that the target holds either its old or its new content, never a torn
    // mix: a temporary file in the same folder, flushed and synced, renamed over the target,
    // then the folder synced. `path` is a full path.
    bool writeFileAtomically(const std::string& path, std::string_view data);
    bool removeFile(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);

private:
    FileUtils() = default;
    std::string resolveEntry(const std::string& entry);

    std::string m_writablePath;
    std::string m_packageRoot;
    std::vector<std::string> m_searchPaths;
    bool m_searchPathsSet = false;
};

}  // namespace engine
