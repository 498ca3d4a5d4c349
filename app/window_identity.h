// How the desktop knows the game's window: its name, its class (matching the desktop entry) and
// its icon.
#pragma once

#include <SDL.h>

#include <string>

namespace glim::app {

/// The id the desktop entry, the icons and the metadata are installed under.
inline constexpr const char* DesktopAppId = GLIM_APP_ID;
inline constexpr const char* WindowTitle = "Glimmerly";

/// Before SDL_Init: names the program and its window class after the desktop entry.
void nameForDesktop();

/// The game's icon (Common/icon.svg under the content folder) on the window; a warning and no
/// icon when the picture is missing.
void setWindowIcon(SDL_Window* window, const std::string& contentDir);

}  // namespace glim::app
