#include "app/ErrorTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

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

// "binary(_ZN3FooEv+0x1c) [0x...]" becomes "binary(Foo()+0x1c) [0x...]".
std::string demangleFrame(const std::string& frame) {
    const size_t open = frame.find('(');
    const size_t plus = frame.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !name) return frame;
    return frame.substr(0, open + 1) + name.get() + frame.substr(plus);
}

}  // namespace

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
    constexpr int maxFrames = 64;
    void* frames[maxFrames];
    const int count = ::backtrace(frames, maxFrames);
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count),
                                                         &std::free);
    std::vector<std::string> lines;
    size_t first = 0;  // the frame after the report's own (and a sanitizer's interceptor)
    for (int i = 0; i < count; ++i) {
        lines.push_back(symbols ? demangleFrame(symbols.get()[i]) : std::string("?"));
        if (lines.back().find("currentTraceback") != std::string::npos ||
            lines.back().find("reportError(") != std::string::npos)
            first = lines.size();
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
        reportError(error.what());
    } catch (...) {
        reportError("unknown exception");
    }
    return false;
}
