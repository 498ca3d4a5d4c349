// Stop signals: the handler only records the signal; the frame loops look at it between frames.
#include "app/stop_signals.h"

#include <SDL.h>

#include <csignal>

namespace glim::app {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void onStopSignal(int signal) {
    caught = signal;
}

}  // namespace

void installStopSignals() {
    // SDL would turn both into a quit event, and the run would end as if the player had closed it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int stopSignal() {
    return caught;
}

}  // namespace glim::app
