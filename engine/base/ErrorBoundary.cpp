/*
 * Keeps the one process-wide error handler, created on first use with logging as its default, and
 * passes reported faults to it.
 */
#include "engine/base/ErrorBoundary.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

void logError(const std::string& message, const std::string& traceback) {
    const std::string rule(40, '-');
    log(rule);
    log("SCRIPT ERROR: " + message + "\n");
    log(traceback);
    log(rule);
}

ErrorHandler& handlerSlot() {
    static ErrorHandler handler = logError;
    return handler;
}

}  // namespace

ErrorHandler setErrorHandler(ErrorHandler handler) {
    ErrorHandler previous = std::move(handlerSlot());
    // An empty handler brings back the default, so the slot always holds something callable; the
    // move above has left it unspecified until this assignment.
    handlerSlot() = handler ? std::move(handler) : ErrorHandler(logError);
    return previous;
}

void reportError(const std::string& message, const std::string& traceback) {
    try {
        handlerSlot()(message, traceback);
    } catch (...) {
        // A handler that fails cannot be reported through itself; the frame goes on.
    }
}

}  // namespace engine
