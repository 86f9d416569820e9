/*
 * Resolves names along a search order and changes files through a few counted operations. A read
 * turns its name into a full path and hands it to the regular-file readers, which are told not to
 * follow links inside the writable directory. Temporaries, appends, renames and removeFile first
 * ask allowOperation, so a fault plan can stop them at a chosen count. An atomic write chains
 * openTemporaryFor, the data and its sync, and renameFile. Failures leave a process-wide category
 * for the screen and a per-thread text for the log. The writable directory, package root and
 * search order are worked out on first use and then kept.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Lets callers join paths by plain concatenation: "a" becomes "a/" and "a/" stays. An empty string
// stays empty, since a lone "/" would name the root of the file system.
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string envOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Without the empty check an unset candidate would be tested as the relative path "res", and so
// match the working directory by accident. The error code overload makes a failed lookup count as
// no instead of throwing.
bool hasResources(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && fs::is_directory(fs::path(dir) / "res", ec);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Makes a rename in the folder durable; syncing the file alone covers its content, not its
// directory entry. An empty path comes from a target with no folder part and means the working
// directory.
bool syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Process-wide: a save on a worker thread fails, the screen tells the player on its own.
std::atomic<FileUtils::WriteProblem> lastProblem{FileUtils::WriteProblem::None};
// Per thread, so a writer that reads it right after a failed renameFile gets the words of its own
// failure, even while another thread is failing too.
thread_local std::string lastReason;

// Notes why a write failed (from errno) and answers the reason in words.
std::string noteProblem(int error) {
    using P = FileUtils::WriteProblem;
    switch (error) {
        // An exhausted quota and a file over the size limit count as a full disk.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            lastProblem = P::DiskFull;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            lastProblem = P::NotWritable;
            break;
        // Something other than a plain file is in the way. ELOOP is what an open with O_NOFOLLOW
        // gives for a link.
        case EISDIR:
        case ENOTDIR:
        case ENOTEMPTY:
        case EEXIST:
        case ELOOP:
        case ENXIO:
            lastProblem = P::NotAFile;
            break;
        default:
            lastProblem = P::Other;
    }
    // The system's text for ELOOP speaks of too many levels of links, which would mislead here,
    // where a single link is enough.
    lastReason = error == ELOOP ? "is a link, not a file" : std::strerror(error);
    return lastReason;
}

// A fault the test seam planted: it stands for a full disk.
std::string notePlannedFault() {
    lastProblem = FileUtils::WriteProblem::DiskFull;
    lastReason = "no space left (a planned fault)";
    return lastReason;
}

// ".<name>.XXXXXX": the hidden temporary of openTemporaryFor (mkstemp's six characters),
// or "<name>.stamp.part", the fixed-name temporary that older thumbnail stamp writers left.
bool isStaleTemporaryName(const std::string& name) {
    static constexpr std::string_view oldStampTemporary = ".stamp.part";
    if (name.size() > oldStampTemporary.size() &&
        name.compare(name.size() - oldStampTemporary.size(), oldStampTemporary.size(),
                     oldStampTemporary) == 0)
        return true;
    constexpr size_t suffix = 7;  // ".XXXXXX"
    // The shortest match is nine characters: a dot, one character of the name and the seven of the
    // suffix, as in ".a.Xy12Z9", where the second dot sits at index 9 - 7 = 2.
    if (name.size() < 2 + suffix || name[0] != '.' || name[name.size() - suffix] != '.')
        return false;
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // are where char is signed.
    for (size_t i = name.size() - suffix + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils fileUtils;
    return fileUtils;
}

// The two arguments treat empty differently: an empty folder name keeps the present one, while an
// empty prefix is stored and makes getAppEnvironment answer "" for every name.
void FileUtils::describeApp(const std::string& folderName, const std::string& environmentPrefix) {
    if (!folderName.empty()) m_appFolder = folderName;
    m_environmentPrefix = environmentPrefix;
}

std::string FileUtils::getAppEnvironment(const std::string& name) const {
    if (m_environmentPrefix.empty()) return {};
    return envOrEmpty((m_environmentPrefix + "_" + name).c_str());
}

const std::string& FileUtils::getWritablePath() {
    // Empty means not chosen yet. With XDG_DATA_HOME=/data and the default folder the result is
    // /data/engine-app/; with neither that nor HOME set it lies below the working directory.
    if (m_writablePath.empty()) {
        std::string dir = getAppEnvironment("WRITABLE");
        if (dir.empty()) {
            const std::string dataHome = envOrEmpty("XDG_DATA_HOME");
            if (!dataHome.empty()) {
                dir = withSeparator(dataHome) + withSeparator(m_appFolder);
            } else {
                const std::string home = envOrEmpty("HOME");
                dir = withSeparator(home.empty() ? std::string(".") : home) + ".local/share/" +
                      withSeparator(m_appFolder);
            }
        }
        // Even when the directory cannot be made the path is kept, so the choice and its log line
        // happen once and later calls answer the same string.
        if (!setWritablePath(dir)) m_writablePath = withSeparator(dir);
    }
    return m_writablePath;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    std::error_code ec;
    // Absolute at once: the search order takes relative entries against the package root.
    const fs::path absolute = fs::absolute(dir, ec).lexically_normal();
    if (ec) {
        log("cannot create the writable directory " + dir);
        return false;
    }
    // The error code is not looked at; the directory test below decides, so a directory that
    // already stands there is accepted.
    fs::create_directories(absolute, ec);
    if (!fs::is_directory(absolute, ec)) {
        log("cannot create the writable directory " + dir);
        return false;
    }
    // Set only on success, so a refused override keeps the earlier directory. The closing slash
    // also matters to isPlayerFile, which compares by prefix.
    m_writablePath = withSeparator(absolute.string());
    return true;
}

const std::string& FileUtils::getPackageRoot() {
    if (m_packageRoot.empty()) {
        // Tried in this order, and the first that holds res/ wins. An unset variable gives an
        // empty candidate, which hasResources refuses.
        std::vector<std::string> candidates{getAppEnvironment("PACKAGE_ROOT")};
#ifdef ENGINE_DEFAULT_PACKAGE_ROOT
        candidates.emplace_back(ENGINE_DEFAULT_PACKAGE_ROOT);
#endif
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) candidates.push_back(exe.parent_path().string());
        candidates.push_back(fs::current_path(ec).string());
        // The fallback when no candidate fits; as it is not empty, the search is not repeated on
        // the next call.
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

// Taken as given, without looking for res/. An empty string clears the choice, and getPackageRoot
// then searches again.
void FileUtils::setPackageRoot(const std::string& dir) {
    m_packageRoot = withSeparator(dir);
}

const std::vector<std::string>& FileUtils::getSearchPaths() {
    // A flag instead of a test for emptiness, so an order deliberately set to nothing stays empty.
    // The root is copied into the order here, so it has to be set before the first lookup to
    // become the default entry.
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
    // Called for its effect: it fills in the default order first. Otherwise the next lookup would
    // find the flag unset and overwrite the entry added here.
    getSearchPaths();
    if (atFront)
        m_searchPaths.insert(m_searchPaths.begin(), path);
    else
        m_searchPaths.push_back(path);
}

// With the root "/app/", the entry "res/en" becomes "/app/res/en/", and an empty entry stands for
// the root itself.
std::string FileUtils::resolveEntry(const std::string& entry) {
    if (!entry.empty() && entry.front() == '/') return withSeparator(entry);
    return withSeparator(getPackageRoot() + entry);
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // The first hit wins, so an entry added at the front overrides files of the same name further
    // along.
    for (const auto& entry : getSearchPaths()) {
        const std::string candidate = resolveEntry(entry) + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isPlayerFile(const std::string& path) const {
    // The directory as chosen so far: asking must not create the default one.
    const std::string& writable = m_writablePath;
    // The writable path ends with a slash, so "/data/app/" does not match "/data/app2/x"; the size
    // test leaves out the directory itself.
    return !writable.empty() && path.size() > writable.size() &&
           path.compare(0, writable.size(), writable) == 0;
}

std::optional<std::string> FileUtils::getContents(const std::string& name, std::size_t limit,
                                                  std::string* why) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        if (why) *why = "not found";
        return std::nullopt;
    }
    return readFile(path, limit, why);
}

std::optional<std::string> FileUtils::readFile(const std::string& path, std::size_t limit,
                                               std::string* why) {
    return readRegularFile(path, limit, why, /*followLink=*/!isPlayerFile(path));
}

std::optional<std::string> FileUtils::readFileHead(const std::string& path, std::size_t count,
                                                   std::string* why) {
    return readRegularFileHead(path, count, why, /*followLink=*/!isPlayerFile(path));
}

std::string FileUtils::setAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    // symlink_status looks at the link, not its target, so a dangling link counts as standing
    // there and is itself moved.
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    const std::string base = path + ".broken-" + std::to_string(std::time(nullptr));
    std::string target = base;
    // A rename would replace a file already at the target, so a free name is sought: a second file
    // set aside within the same second gets "-2", the next "-3".
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    if (!renameFile(path, target)) {
        log("cannot move " + path + " aside (" + why + ")");
        return {};
    }
    log("set " + path + " aside as " + target + " (" + why + ")");
    return target;
}

FileUtils::WriteProblem FileUtils::lastWriteProblem() {
    return lastProblem;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view data) {
    std::string temp, why;
    const int fd = openTemporaryFor(path, temp, why);
    if (fd < 0) {
        log("cannot save " + path + ": " + why);
        return false;
    }
    // The sync has to come before the rename; otherwise a power loss could leave the final name on
    // data that never reached the disk.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    if (!ok) why = noteProblem(errno);
    // A close may report a delayed write error. It counts only while all went well, so the first
    // reason is the one logged.
    if (::close(fd) != 0 && ok) {
        why = noteProblem(errno);
        ok = false;
    }
    if (ok && !renameFile(temp, path)) {
        why = lastReason;
        ok = false;
    }
    if (!ok) {
        // Counted as an operation too: under a Stop plan that refuses the rename this is refused
        // as well, and the temporary stays behind as after a crash.
        removeFile(temp);
        log("cannot save " + path + ": " + why);
        return false;
    }
    // The file is complete either way; a failed folder sync only weakens durability.
    syncDirectory(fs::path(path).parent_path());
    return true;
}

bool FileUtils::appendToFile(const std::string& path, std::string_view data) {
    bool torn = false;
    if (!allowOperation(&torn)) {
        notePlannedFault();
        return false;
    }
    // Non-blocking so that a pipe at `path` cannot hold the open; refused just after.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        log("cannot append to " + path + ": " + noteProblem(errno));
        return false;
    }
    std::string why;
    if (!isOpenRegularFile(fd, &why)) {
        lastProblem = WriteProblem::NotAFile;
        ::close(fd);
        log("cannot append to " + path + ": it " + why);
        return false;
    }
    // The file is not opened in append mode, so this seek is what puts the write at the end; pread
    // below leaves the offset alone. The old end also serves the rollback.
    const off_t oldEnd = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    // For a file holding "a\nb" the end is 3 and the last byte 'b', so a line break goes first. An
    // empty file or one ending in a break needs none.
    const bool tornLine = oldEnd > 0 && ::pread(fd, &last, 1, oldEnd - 1) == 1 && last != '\n';
    std::string text;
    if (tornLine) text += '\n';
    text += data;
    bool ok = oldEnd >= 0;
    if (ok && torn) {
        // Ten bytes would leave five in the file, so the truncation below has a real partial
        // append to take back.
        writeAll(fd, std::string_view(text).substr(0, text.size() / 2));
        why = notePlannedFault();
        ok = false;
    } else if (ok) {
        ok = writeAll(fd, text) && ::fsync(fd) == 0;
        if (!ok) why = noteProblem(errno);
    }
    // A failed append leaves no part of itself: the next one must start where this one did.
    if (!ok && oldEnd >= 0 && ::ftruncate(fd, oldEnd) == 0) ::fsync(fd);
    if (::close(fd) != 0 && ok) {
        why = noteProblem(errno);
        ok = false;
    }
    if (!ok) log("cannot append to " + path + ": " + why);
    return ok;
}

// The temporary sits beside the target because a rename is atomic only within one file system. For
// "/d/save.json" the pattern is "/d/.save.json.XXXXXX"; mkostemp fills in the last six characters
// in `temp` itself, so the caller gets the real name.
int FileUtils::openTemporaryFor(const std::string& target, std::string& temp, std::string& why) {
    if (!allowOperation()) {
        why = notePlannedFault();
        return -1;
    }
    const fs::path path(target);
    const fs::path dir = path.parent_path();
    // Built piece by piece: GCC 12 reports a false -Wrestrict on chained operator+ here.
    temp = dir.empty() ? std::string() : dir.string() + '/';
    temp += '.';
    temp += path.filename().string();
    temp += ".XXXXXX";
    // mkstemp creates the file exclusively (O_EXCL) under a random name: nothing that stood
    // there before, a link least of all, is ever opened.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) why = noteProblem(errno);
    return fd;
}

// Notes no problem on failure, so the cleanup in writeFileAtomically cannot replace the reason the
// write failed.
bool FileUtils::removeFile(const std::string& path) {
    return allowOperation() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (!allowOperation()) {
        notePlannedFault();
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    noteProblem(errno);
    return false;
}

int FileUtils::removeStaleTemporaries(const std::string& dir) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // is_regular_file follows links, so the link test is what catches a dangling one; folders
        // with a matching name are passed over.
        if (!isStaleTemporaryName(name) || !(entry.is_regular_file(ec) || entry.is_symlink(ec)))
            continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

// Restarts the count, so `at` is relative to this call.
void FileUtils::setFaultPlan(std::optional<FaultPlan> plan) {
    const std::lock_guard lock(m_faultMutex);
    m_faultPlan = plan;
    m_operations = 0;
}

long FileUtils::operationCount() {
    const std::lock_guard lock(m_faultMutex);
    return m_operations;
}

// Counts without a plan too, so a plain run followed by operationCount tells which values of `at`
// can be hit. With `at` 3, Stop refuses the third operation and all later ones, while Fail refuses
// the third alone.
bool FileUtils::allowOperation(bool* torn) {
    const std::lock_guard lock(m_faultMutex);
    ++m_operations;
    if (!m_faultPlan) return true;
    if (m_faultPlan->fault == Fault::Stop) return m_operations < m_faultPlan->at;
    if (m_operations != m_faultPlan->at) return true;
    // A torn append goes ahead to write its part; everything else simply fails.
    if (m_faultPlan->fault == Fault::Tear && torn) {
        *torn = true;
        return true;
    }
    return false;
}

}  // namespace engine
