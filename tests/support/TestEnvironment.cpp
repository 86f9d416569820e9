// Built into every test program: the environment a test runs in, set before anything starts.
// Compiled in rather than given through CTest, because a discovered test's ENVIRONMENT
// property reaches it with only its first entry.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// AddressSanitizer's tracking of dynamic TLS misreads the TLS blocks of Mesa's libraries
// under Debian 12's glibc, and LeakSanitizer's tracer then crashes at exit, depending on the
// program's memory layout. Off, every other root (stacks, static TLS, globals) is still scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Leaks inside system libraries that live for the whole process; tests/lsan.supp lists them.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" TINTMOOR_SOURCE_DIR "tests/lsan.supp:print_suppressions=0";
}

namespace {
// Headless: SDL's offscreen video and dummy audio, resources from the repository. The folders
// are named under the game's environment prefix and under the engine's own (a test program
// that never describes the game to the engine reads those). A value already in the
// environment wins, so a developer can run a test against a real display.
// The software rasterizer starts a thread per core in every test process; with ctest -j the
// cores are already shared between processes, so two threads each keep the machine from
// drowning in hundreds of runnable threads (the pixels do not depend on the count).
const bool environmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("TINTMOOR_PACKAGE_ROOT", TINTMOOR_SOURCE_DIR, 0);
    setenv("ENGINE_PACKAGE_ROOT", TINTMOOR_SOURCE_DIR, 0);
    return true;
}();

// A writable folder of the program's own, made before any test and removed at its end: a
// test that names none writes there, never into the player's folder under HOME (which may
// not even be writable), and programs running side by side share nothing.
class OwnWritableFolder {
public:
    OwnWritableFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tintmoor-writable-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
        setenv("TINTMOOR_WRITABLE", m_path.c_str(), 1);
        setenv("ENGINE_WRITABLE", m_path.c_str(), 1);
    }
    ~OwnWritableFolder() {
        if (::getpid() != m_owner) return;  // a forked child leaves its parent's folder
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    OwnWritableFolder(const OwnWritableFolder&) = delete;
    OwnWritableFolder& operator=(const OwnWritableFolder&) = delete;

private:
    std::string m_path;
    pid_t m_owner = ::getpid();
};
const OwnWritableFolder ownWritableFolder;
}  // namespace
