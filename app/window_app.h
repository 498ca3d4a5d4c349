// The windowed game: a resizable portrait window showing the logical screen letterboxed, with
// mouse, touch, wheel and keys fed to the game and sound through SDL_mixer.
#pragma once

namespace glim::app {

struct Options;

/// Plays until the window is closed or the game quits; returns the exit status.
int runWindow(const Options& options);

}  // namespace glim::app
