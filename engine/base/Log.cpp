#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
std::FILE*& currentStream() {
    static std::FILE* stream = stdout;
    return stream;
}
}  // namespace

void log(std::string_view line) {
    std::FILE* stream = currentStream();
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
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

void setLogStream(std::FILE* stream) {
    currentStream() = stream;
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
