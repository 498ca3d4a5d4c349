// The album of the device gallery that the game's pictures go into: the saved looks and the
// colouring's time-lapses.
#pragma once

namespace glim {

inline constexpr const char* GalleryAlbum = "Velvetique";

}  // namespace glim
