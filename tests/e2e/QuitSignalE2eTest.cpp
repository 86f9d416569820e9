// The program itself under a quit signal, as `kill`, a logout or Ctrl-C sends it: the script
// paints the first picture, says it is ready, and waits; the signal then ends the game
// through the save, and the exit status still tells of the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WholeFile.h"
#include "engine/render/Image.h"
#include "fill/FillLog.h"
#include "support/TestSupport.h"

extern char** environ;

namespace {

// Title, menu, the first book, its first picture (selected on a new record: one tap opens
// it), the guide tapped away, two fills; then a wait far longer than any test (the driver
// takes up to a day).
std::string paintingScript(const std::string& ready) {
    return "wait 2.5\ntapnode button_enter/Button_1\nwait 1\ntapnode button_creat/Button_1\n"
           "wait 1\ntapnode button_ok/Button_1\nwait 2.2\ntap 127 317\nwait 1\ntap 360 230\n"
           "key press w\ntap 277 742\nkey press j\ntap 264 445\ntree " +
           ready + "\nwait 80000\n";
}

// The game's process, started headless on `writable` with `script`.
pid_t startGame(const std::string& writable, const std::string& script, const std::string& log) {
    std::vector<std::string> args{
        TINTMOOR_GAME_PROGRAM, "--headless", "--writable", writable, "--script", script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The sanitizer settings of the test programs (tests/support/TestEnvironment.cpp).
    std::vector<std::string> env{"ASAN_OPTIONS=intercept_tls_get_addr=0",
                                 "LSAN_OPTIONS=suppressions=" TINTMOOR_SOURCE_DIR
                                 "tests/lsan.supp:print_suppressions=0"};
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

TEST(QuitSignalE2eTest, ATermOrAnInterruptWhileDrawingSavesThePictureFirst) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testsupport::ScratchDir dir;
        const std::string ready = dir.file("ready.txt"), script = dir.file("paint.txt");
        std::ofstream(script) << paintingScript(ready);
        const pid_t game = startGame(dir.file("files"), script, dir.file("game.log"));
        ASSERT_GT(game, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const bool painted = std::filesystem::exists(ready);
        ::kill(game, painted ? signal : SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        ASSERT_TRUE(painted) << "the script never reached its wait; see " << dir.file("game.log");
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

        const auto fills = engine::readWholeFile(dir.file("files/basis_1_file.txt"));
        ASSERT_TRUE(fills);
        EXPECT_EQ(fill::parseFillLog(*fills).size(), 2u);
        const auto artwork = engine::Image::load(dir.file("files/basis_1_new.png"));
        ASSERT_TRUE(artwork);
        EXPECT_EQ(artwork->getPixel(788, 1313), engine::Color4B(242, 135, 183, 255)) << "wall";
        EXPECT_EQ(artwork->getPixel(750, 469), engine::Color4B(0, 186, 242, 255)) << "sky";
    }
}

}  // namespace
