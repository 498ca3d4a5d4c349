// Ads: the advert bootstrap placed in scenes; the first one to start brings the advert service up.
#pragma once

#include "engine/core/component.h"
#include "game/ads/prefab_ref.h"

namespace glim {

template <class T>
class TypeBuilder;

class Ads : public Behaviour {
  public:
    /// Set in the scene: the template of the advert service object (an Ads_Script and its SDK
    /// wrapper).
    PrefabRef myAds;

    /// Creates a copy of the template named "Ads". A later copy removes itself, so the first
    /// service stays the only one.
    void start() override;

    static void describe(TypeBuilder<Ads>& t);
};

}  // namespace glim
