/*
 * Sends error messages to an installed handler or, when there is none, logs them with a stack
 * trace. runGuarded() turns exceptions into reports, and reportError() chooses between the handler
 * and the default path. There currentTraceback() collects the frames through stackFrames() and
 * drops the reporting ones, and printErrorTrace() logs the result. The handler is one object
 * shared by the whole process.
 */
#include "app/ErrorTrace.h"

#include <cxxabi.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace {

ErrorHandler& installedHandler() {
    static ErrorHandler handler;
    return handler;
}

#if !defined(__EMSCRIPTEN__)
// "binary(_ZN3FooEv+0x1c) [0x...]" becomes "binary(Foo()+0x1c) [0x...]".
std::string demangleFrame(const std::string& frame) {
    const size_t open = frame.find('(');
    const size_t plus = frame.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "binary(+0x1c)", stays as it is.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle() allocates with malloc, hence free. A name it cannot demangle, such as main,
    // gives a non-zero status and keeps the frame unchanged.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !name) return frame;
    return frame.substr(0, open + 1) + name.get() + frame.substr(plus);
}
#endif

// The caller's stack, innermost frame first, one line a frame.
std::vector<std::string> stackFrames() {
    std::vector<std::string> lines;
#if defined(__EMSCRIPTEN__)
    // A browser has no backtrace(): its own stack trace, one "at ..." line a frame.
    constexpr int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    std::string text(size_t(std::max(0, emscripten_get_callstack(flags, nullptr, 0))), '\0');
    if (!text.empty()) emscripten_get_callstack(flags, text.data(), int(text.size()));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        line.erase(0, line.find_first_not_of(" \t"));
        if (!line.empty() && line[0] != '\0') lines.push_back(line);
        start = end + 1;
    }
#else
    constexpr int maxFrames = 64;
    void* frames[maxFrames];
    const int count = ::backtrace(frames, maxFrames);
    // backtrace_symbols() returns the array and its strings as one block, so freeing the array is
    // enough; the strings must not be freed singly.
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count),
                                                         &std::free);
    for (int i = 0; i < count; ++i)
        lines.push_back(symbols ? demangleFrame(symbols.get()[i]) : std::string("?"));
#endif
    return lines;
}

}  // namespace

// Returns the old handler so that the caller can put it back later; setting an empty one brings
// back the logged trace.
ErrorHandler setErrorHandler(ErrorHandler handler) {
    ErrorHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

void reportError(std::string_view message) {
    if (const auto& handler = installedHandler()) {
        handler(message);
        return;
    }
    printErrorTrace(message, currentTraceback());
}

void printErrorTrace(std::string_view message, const std::string& traceback) {
    const std::string rule(40, '-');
    engine::log(rule);
    engine::log("SCRIPT ERROR: " + std::string(message) + "\n");
    std::string_view lines = traceback;
    if (!lines.empty() && lines.back() == '\n') lines.remove_suffix(1);
    if (!lines.empty()) engine::log(lines);
    engine::log(rule);
}

std::string currentTraceback() {
    const std::vector<std::string> lines = stackFrames();
    // The last match wins: with currentTraceback in frame 1 and reportError in frame 2, `first` is
    // 3. Without a match the whole stack is kept. The bracket in "reportError(" matches demangled
    // names only.
    size_t first = 0;  // the frame after the report's own (and a sanitizer's interceptor)
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("currentTraceback") != std::string::npos ||
            lines[i].find("reportError(") != std::string::npos)
            first = i + 1;
    }
    std::string text;
    for (size_t i = first; i < lines.size(); ++i) text += "\t" + lines[i] + "\n";
    return text;
}

bool runGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        // The stack is already unwound here, so the default trace shows runGuarded() and its
        // callers, not the place that threw.
        reportError(error.what());
    } catch (...) {
        reportError("unknown exception");
    }
    return false;
}
