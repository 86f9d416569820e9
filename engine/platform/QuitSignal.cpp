#include "engine/platform/QuitSignal.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t g_signal = 0;

void noteQuitSignal(int signal) {
    g_signal = signal;
}

}  // namespace

void installQuitSignalHandlers() {
    // SDL would otherwise turn the signals into a quit event of its own, which only a
    // window's event queue sees.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the default again after the first: a second one kills
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int receivedQuitSignal() {
    return g_signal;
}

}  // namespace engine
