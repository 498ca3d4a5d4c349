// CoverScenesBelow: while the colouring scene lies over another scene, that scene's screen
// overlays are switched off, so that they neither draw over the board nor take its taps.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;
class Canvas;

/// Overlay canvases draw above every camera. On enable this switches off the enabled root
/// overlay canvases of the other loaded scenes (not those kept across scene changes, such as the
/// advert banner's); on disable it switches exactly those back on.
class CoverScenesBelow : public Behaviour {
  public:
    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<CoverScenesBelow>& t);

  private:
    std::vector<Ref<Canvas>> covered_;
};

}  // namespace glim
