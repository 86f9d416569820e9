#pragma once
// The error report of the game. An exception that escapes a listener, a delayed call, a host
// entry point or a start step is caught where it was dispatched and handed to the one
// installed error handler; the work it interrupted is abandoned and the program goes on.
//
// The default handler prints the error trace:
//   ----------------------------------------      (40 "-")
//   SCRIPT ERROR: <message>
//   <empty line>
//   <traceback, one frame a line>
//   ----------------------------------------
// The traceback is the call stack where the error is reported (the catching dispatch point
// and its callers), taken with glibc's backtrace() and symbolised with demangled names; the
// handler's own frames are left out. C++ unwinds the stack before a catch runs, so the frames
// between the throw and the catch are not available.
#include <functional>
#include <string>
#include <string_view>

using ErrorHandler = std::function<void(std::string_view message)>;

// Installs a handler (an empty one restores the default) and answers the one it replaced.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands `message` to the installed handler, or prints the error trace.
void reportError(std::string_view message);

// Writes the error trace of `message` with the given traceback lines.
void printErrorTrace(std::string_view message, const std::string& traceback);

// The caller's stack as text, one frame a line, leaving out the error report's own frames.
std::string currentTraceback();

// Runs `work`; an exception escaping it is reported and answered with false.
bool runGuarded(const std::function<void()>& work);
