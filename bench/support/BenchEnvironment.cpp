// Built into every benchmark program: the game's log lines go to standard error, so that
// they do not break up the benchmark tables on standard output.
#include <cstdio>

#include "engine/base/Log.h"

namespace {
const bool logToStandardError = [] {
    engine::setLogStream(stderr);
    return true;
}();
}  // namespace
