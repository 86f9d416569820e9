#pragma once
// File access for the game and the engine: the writable directory (where every file the
// game writes lives), the package root (the folder that holds res/), the search order
// through which relative resource names are found, and safe writes.
//
// One instance for the process (FileUtils::instance()); everything runs on the engine's
// thread except background texture loads, which only read.
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Names the program's folder under the user's data home and the prefix of its environment
    // variables (AppDescription); call before the first getWritablePath or getPackageRoot. A
    // program that never does gets the folder "engine-app" and the prefix "ENGINE".
    void describeApp(const std::string& folderName, const std::string& environmentPrefix);
    // The environment variable <prefix>_<name> of the described program, or "" when it is
    // unset or no prefix was named.
    std::string getAppEnvironment(const std::string& name) const;

    // The writable directory, always ending with '/', created when missing. Chosen on first
    // use: <prefix>_WRITABLE, else $XDG_DATA_HOME/<folder>/, else ~/.local/share/<folder>/.
    const std::string& getWritablePath();
    // Overrides the writable directory (the --writable option); false when it cannot be created.
    bool setWritablePath(const std::string& dir);

    // The folder that holds res/, ending with '/': <prefix>_PACKAGE_ROOT, else the build's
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

    // The most getContents reads unless told otherwise: far above any layout, index or
    // log the game writes or ships.
    static constexpr std::size_t maxContentsBytes = 64u << 20;

    // Reads a whole file (found through the search order) as readFile does; nothing, with
    // the reason in `why` when given, when it is missing, cannot be read or is over `limit`.
    std::optional<std::string> getContents(const std::string& name,
                                           std::size_t limit = maxContentsBytes,
                                           std::string* why = nullptr);
    // Reads the regular file at the full path `path` whole, up to `limit` bytes; anything else
    // (a folder, a pipe, a device) is refused without waiting. A file in the writable
    // directory is the player's and is never read through a link.
    std::optional<std::string> readFile(const std::string& path, std::size_t limit,
                                        std::string* why = nullptr);
    // The first `count` bytes of that file (fewer when it is shorter), refused alike.
    std::optional<std::string> readFileHead(const std::string& path, std::size_t count,
                                            std::string* why = nullptr);
    // Moves a damaged player's file (or whatever stands at `path`) out of the way as
    // "<path>.broken-<seconds since 1970>[-n]", so nothing is reused and nothing is lost,
    // with one log line naming `why` (what is wrong with it); the new name, or "" when
    // nothing stands there or it could not be moved.
    std::string setAside(const std::string& path, const std::string& why);

    // Writes `data` so that the target holds either its old or its new content, never a torn
    // mix: a temporary file in the same folder, flushed and synced, renamed over the target,
    // then the folder synced. `path` is a full path. Every writer of the player's files goes
    // through here: the rename replaces a link at `path` and never writes through it. False
    // with one log line naming the reason (see lastWriteProblem).
    bool writeFileAtomically(const std::string& path, std::string_view data);
    // Adds `data` at the end of `path` (created when missing) and syncs it: one write, no
    // rewrite of what is there. Only a regular file is appended to, never through a link.
    // An append that fails takes back what it wrote (the file keeps its old length), and a
    // file whose last line an earlier append left cut short (the process ended during it)
    // gets its line break first: what is added never continues a torn line.
    bool appendToFile(const std::string& path, std::string_view data);
    bool removeFile(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);
    // Removes the temporaries that writeFileAtomically (and the thumbnail stamp writer of
    // older versions, "<name>.stamp.part") left in `dir` when the process ended before their
    // rename; answers how many went.
    int removeStaleTemporaries(const std::string& dir);

    // Why the last failed write, append or rename failed (on any thread), for the message
    // that tells the player; None before any failed.
    enum class WriteProblem { None, DiskFull, NotWritable, NotAFile, Other };
    static WriteProblem lastWriteProblem();

    // A seam for crash and full-disk tests: every write (a temporary or an append), rename and
    // remove above is one operation, counted from 1. With a plan, operation `at` fails as a
    // full disk would (Fail), or, with Tear, an append writes half its bytes before it fails
    // that way (a temporary's write fails as with Fail); with Stop, it and every later one are
    // not done, as when the process ended just before it. Thread-safe: background writers go
    // through it too.
    enum class Fault { Fail, Tear, Stop };
    struct FaultPlan {
        long at = 0;
        Fault fault = Fault::Fail;
    };
    void setFaultPlan(std::optional<FaultPlan> plan);
    // Operations since the last setFaultPlan.
    long operationCount();

private:
    FileUtils() = default;
    std::string resolveEntry(const std::string& entry);
    // Counts one operation; false when the plan says it does not happen. `torn` (when
    // given) tells an append to write only part of its bytes before it fails.
    bool allowOperation(bool* torn = nullptr);
    bool isPlayerFile(const std::string& path) const;
    // Creates the temporary of a write of `target` beside it, ".<name>.XXXXXX", and answers
    // it open (its path in `temp`), or -1 with the reason in `why`.
    int openTemporaryFor(const std::string& target, std::string& temp, std::string& why);

    std::string m_appFolder = "engine-app";
    std::string m_environmentPrefix = "ENGINE";
    std::string m_writablePath;
    std::string m_packageRoot;
    std::vector<std::string> m_searchPaths;
    bool m_searchPathsSet = false;

    std::mutex m_faultMutex;
    std::optional<FaultPlan> m_faultPlan;
    long m_operations = 0;
};

}  // namespace engine
