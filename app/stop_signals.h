// Stop signals: SIGTERM and SIGINT end a run at the next frame, cleanly, instead of killing it.
#pragma once

namespace glim::app {

/// Catches SIGTERM and SIGINT from now on (SDL is told to leave them alone).
void installStopSignals();
/// The signal that asked the run to stop; 0 while none has.
int stopSignal();

}  // namespace glim::app
