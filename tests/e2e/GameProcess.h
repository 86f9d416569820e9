#pragma once
// The game's program as a process of its own, for the tests that need a whole process: a
// signal, its exit status, its peak memory.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// The game's process, started headless on `writable` with `script`.
inline pid_t startGame(const std::string& writable, const std::string& script,
                       const std::string& log) {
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

}  // namespace testsupport
