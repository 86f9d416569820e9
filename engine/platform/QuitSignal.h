#pragma once
// Quit signals: SIGTERM and SIGINT ask the game to quit as closing its window does. The
// handler only notes the signal; each platform's input poll reports it as a request to
// quit, so the frame loop ends through its normal path and the open picture is saved. A
// second signal of the same kind ends the process at once, for a game that hangs.
namespace engine {

// Installs the handlers; call before SDL starts, so that SDL leaves them in place.
void installQuitSignalHandlers();
// The quit signal that arrived (SIGTERM or SIGINT), or 0.
int receivedQuitSignal();

}  // namespace engine
