#pragma once
// The dispatch boundary for faults: an exception escaping a touch or key handler, a
// listener, a delayed call, an action's call or a per-frame update is caught where the
// engine called in, handed to one installable handler, and the frame goes on.
#include <functional>
#include <string>

namespace engine {

// Receives the exception's message and a traceback text naming where it was caught.
using ErrorHandler = std::function<void(const std::string& message, const std::string& traceback)>;

// Installs the handler and answers the one it replaced. The default handler logs the
// message between two lines of 40 '-'.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands a fault to the installed handler (a fault inside the handler itself is swallowed).
void reportError(const std::string& message, const std::string& traceback);

// Runs `fn`; an exception escaping it is reported with `where` as its traceback.
// Answers false when it threw.
template <class F>
bool runGuarded(const std::string& where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportError(e.what(), where);
    } catch (...) {
        reportError("unknown exception", where);
    }
    return false;
}

}  // namespace engine
