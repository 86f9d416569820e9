#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
// Workers log too (a failed background write): one line at a time reaches the sink. A sink
// that logs again stays on the same thread, hence recursive.
std::recursive_mutex& logMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
}  // namespace

void log(std::string_view line) {
    std::lock_guard lock(logMutex());
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (auto& sink = currentSink()) sink(line);
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) + 1 : 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    log(std::string_view(buffer.data(), size > 0 ? static_cast<size_t>(size) : 0));
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
