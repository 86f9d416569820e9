#pragma once
// Runs a piece of a test in a child process whose files may not grow past `bytes`, as on a
// full disk: writes past the limit fail with EFBIG instead of raising SIGXFSZ. The child's
// answer is its exit status; 3 means the limit could not be set, -1 that the child did not
// exit normally.
#include <sys/resource.h>

#include <csignal>

#include "support/ChildProcess.h"

namespace testsupport {

template <typename Body>
int exitStatusWithFileSizeLimit(rlim_t bytes, Body body) {
    return exitStatusOfChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        return body();
    });
}

}  // namespace testsupport
