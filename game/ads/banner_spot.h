// BannerSpot: keeps a button clear of the banner advert by moving it onto a marked spot while a
// banner shows.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;

/// Every frame while a banner shows, its object stands where `spot` stands (the banner takes the
/// top of the screen, where the button sits otherwise).
class BannerSpot : public Behaviour {
  public:
    Ref<GameObject> spot;

    void update() override;

    static void describe(TypeBuilder<BannerSpot>& t);
};

}  // namespace glim
