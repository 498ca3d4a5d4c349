// Window class, application name and icon for the desktop.
#include "app/window_identity.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace glim::app {

namespace {
// Big enough for the task switcher; the window manager scales it down for title bars.
constexpr int IconPixels = 128;
}  // namespace

void nameForDesktop() {
    SDL_SetHint(SDL_HINT_APP_NAME, WindowTitle);
    // SDL takes the window class from these; the desktop matches it against StartupWMClass. A
    // value the player set is kept.
    ::setenv("SDL_VIDEO_X11_WMCLASS", DesktopAppId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", DesktopAppId, 0);
}

void setWindowIcon(SDL_Window* window, const std::string& contentDir) {
    if (!window) return;
    const std::filesystem::path file = std::filesystem::path(contentDir) / "Common" / "icon.svg";
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, IconPixels, IconPixels) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        log::warning("No window icon: cannot load '{}': {}", file.string(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace glim::app
