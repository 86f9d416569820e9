#pragma once
// Console diagnostics. Every line goes to standard output; a test may install a sink
// that sees each line as well (and restore the previous one when it is done).
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line (a line break is added) to standard output and to the sink, if any.
void log(std::string_view line);

// printf-style formatting for lines such as "draw picture use time: %.0f ms".
[[gnu::format(printf, 1, 2)]] void logf(const char* format, ...);

// Installs a sink and answers the one it replaced.
LogSink setLogSink(LogSink sink);

// Sends the lines to `stream` instead of standard output. Benchmark programs choose standard
// error, so that their tables on standard output stay readable.
void setLogStream(std::FILE* stream);

}  // namespace engine
