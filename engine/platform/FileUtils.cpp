/*
 * Finds the game's read-only resources and its writable folder, and changes files so that a
 * failure can be simulated. Reads resolve a name through the search paths, which start out as the
 * package root; both folders are worked out on first use and then cached. Whole-file writes go to
 * a temporary beside the target that is then renamed over it. Creating a temporary, appending,
 * removing and renaming each ask allowOperation() first, which counts them and applies the fault
 * plan under a mutex.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path stays empty; adding a slash would turn it into the filesystem root.
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool hasResources(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(fs::path(dir) / "res", ec);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A rename is recorded in the folder, not in the file, so syncing the file alone does not make the
// new name durable. A bare file name has an empty parent, which means the current folder.
bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// ".<name>.XXXXXX": the hidden temporary of createTemporaryFor (mkstemp's six characters).
bool isStaleTemporaryName(const std::string& name) {
    constexpr size_t suffix = 7;  // ".XXXXXX"
    // The shortest match has nine characters: the leading dot, one character of the name and the
    // seven of the suffix, as in ".a.AbC123".
    if (name.size() < 2 + suffix || name[0] != '.' || name[name.size() - suffix] != '.')
        return false;
    for (size_t i = name.size() - suffix + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils fileUtils;
    return fileUtils;
}

// The first of these that is set and not empty decides: the game's own variable, used as it is,
// then XDG_DATA_HOME, then HOME, and last the current folder. A HOME of /home/u gives
// /home/u/.local/share/tintmoor/.
const std::string& FileUtils::getWritablePath() {
    if (m_writablePath.empty()) {
        std::string dir = envOrEmpty("TINTMOOR_WRITABLE");
        if (dir.empty()) {
            const std::string dataHome = envOrEmpty("XDG_DATA_HOME");
            if (!dataHome.empty()) {
                dir = withSeparator(dataHome) + "tintmoor/";
            } else {
                const std::string home = envOrEmpty("HOME");
                dir = withSeparator(home.empty() ? std::string(".") : home) +
                      ".local/share/tintmoor/";
            }
        }
        // The path is kept even when the folder cannot be made, so later calls return it without
        // trying again.
        if (!setWritablePath(dir)) m_writablePath = withSeparator(dir);
    }
    return m_writablePath;
}

// On failure the previous writable path stays in force.
bool FileUtils::setWritablePath(const std::string& dir) {
    std::error_code ec;
    // Absolute at once: the search order takes relative entries against the package root.
    const fs::path absolute = fs::absolute(dir, ec).lexically_normal();
    if (ec) {
        log("cannot create the writable directory " + dir);
        return false;
    }
    fs::create_directories(absolute, ec);
    // This check decides rather than the result of the creation, so a folder that already exists
    // is fine and a plain file of that name is refused.
    if (!fs::is_directory(absolute, ec)) {
        log("cannot create the writable directory " + dir);
        return false;
    }
    m_writablePath = withSeparator(absolute.string());
    return true;
}

// The first candidate holding a "res" folder wins: environment, build-time default, the
// executable's folder, current folder. Unset or unreadable ones are empty strings, which
// hasResources() rejects; with no match the root is "./".
const std::string& FileUtils::getPackageRoot() {
    if (m_packageRoot.empty()) {
        std::vector<std::string> candidates{envOrEmpty("TINTMOOR_PACKAGE_ROOT")};
#ifdef TINTMOOR_DEFAULT_PACKAGE_ROOT
        candidates.emplace_back(TINTMOOR_DEFAULT_PACKAGE_ROOT);
#endif
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) candidates.push_back(exe.parent_path().string());
        candidates.push_back(fs::current_path(ec).string());
        m_packageRoot = "./";
        for (const auto& candidate : candidates) {
            if (hasResources(candidate)) {
                m_packageRoot = withSeparator(candidate);
                break;
            }
        }
    }
    return m_packageRoot;
}

// Set this before the first lookup: the default search list stores the root as it was when the
// list was built. An empty string makes the next getPackageRoot() search again.
void FileUtils::setPackageRoot(const std::string& dir) {
    m_packageRoot = withSeparator(dir);
}

const std::vector<std::string>& FileUtils::getSearchPaths() {
    if (!m_searchPathsSet) {
        m_searchPaths = {getPackageRoot()};
        m_searchPathsSet = true;
    }
    return m_searchPaths;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths = std::move(paths);
    m_searchPathsSet = true;
}

void FileUtils::addSearchPath(const std::string& path, bool atFront) {
    // Called for its side effect: it fills in the default list, so the new entry joins the package
    // root instead of replacing it.
    getSearchPaths();
    if (atFront)
        m_searchPaths.insert(m_searchPaths.begin(), path);
    else
        m_searchPaths.push_back(path);
}

// With the root "/opt/game/", the entry "hd" becomes "/opt/game/hd/"; an empty entry is the root
// itself.
std::string FileUtils::resolveEntry(const std::string& entry) {
    if (!entry.empty() && entry.front() == '/') return withSeparator(entry);
    return withSeparator(getPackageRoot() + entry);
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // The first match wins, so a file under an earlier entry hides one of the same name under a
    // later entry.
    for (const auto& entry : getSearchPaths()) {
        const std::string candidate = resolveEntry(entry) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getContents(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view data) {
    const std::string temp = createTemporaryFor(path);
    if (temp.empty()) {
        log("cannot write " + path);
        return false;
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    bool ok = fd >= 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // close() comes first in the expression so that it runs even after a failed write; its own
    // error counts as a failure too.
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok) ok = renameFile(temp, path);
    if (!ok) {
        removeFile(temp);
        log("cannot write " + path);
        return false;
    }
    // The file is complete either way; a failed folder sync only weakens durability.
    syncDirectory(fs::path(path).parent_path());
    return true;
}

// Adds in place, without a temporary, so a failure midway can leave part of the data at the end of
// the file.
bool FileUtils::appendToFile(const std::string& path, std::string_view data) {
    if (!allowOperation()) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// The temporary shares the target's folder because rename() cannot cross filesystems. For
// "save/a.json" the pattern is "save/.a.json.XXXXXX"; mkstemp fills in the six X's and creates the
// file, which reserves the name.
std::string FileUtils::createTemporaryFor(const std::string& target) {
    if (!allowOperation()) return {};
    const fs::path path(target);
    const fs::path dir = path.parent_path();
    // Built piece by piece: GCC 12 reports a false -Wrestrict on chained operator+ here.
    std::string temp = dir.empty() ? std::string() : dir.string() + '/';
    temp += '.';
    temp += path.filename().string();
    temp += ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return {};
    ::close(fd);
    return temp;
}

bool FileUtils::removeFile(const std::string& path) {
    return allowOperation() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    return allowOperation() && ::rename(from.c_str(), to.c_str()) == 0;
}

// Must not run while a write into the same folder is under way, since its live temporary matches
// the pattern too. A folder that cannot be opened gives 0.
int FileUtils::removeStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isStaleTemporaryName(name) || !entry.is_regular_file(ec)) continue;
        // Calls unlink directly, so this cleanup is neither counted nor stopped by a fault plan.
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

void FileUtils::setFaultPlan(std::optional<FaultPlan> plan) {
    const std::lock_guard lock(m_faultMutex);
    m_faultPlan = plan;
    // Restarts the count, so the plan's position is relative to this call and the first operation
    // is number 1.
    m_operations = 0;
}

long FileUtils::operationCount() {
    const std::lock_guard lock(m_faultMutex);
    return m_operations;
}

bool FileUtils::allowOperation() {
    const std::lock_guard lock(m_faultMutex);
    ++m_operations;
    if (!m_faultPlan) return true;
    // With a position of 3, Fail refuses only the third operation and the fourth succeeds again;
    // the other kind of fault refuses the third and every later one.
    if (m_faultPlan->fault == Fault::Fail) return m_operations != m_faultPlan->at;
    return m_operations < m_faultPlan->at;
}

}  // namespace engine
