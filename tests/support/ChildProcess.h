#pragma once
// Runs a piece of a test in a child process of its own, for what must not touch the test's
// own process (a file size limit) or may never return (an open of a pipe nobody writes to).
// The child's answer is its exit status; -1 when it did not exit normally.
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

template <typename Body>
int exitStatusOfChild(Body body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(body());
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The same, ended after `seconds`: a call that would wait for ever fails the test instead of
// hanging it.
template <typename Body>
int exitStatusWithin(unsigned seconds, Body body) {
    return exitStatusOfChild([&] {
        ::alarm(seconds);
        return body();
    });
}

}  // namespace testsupport
