// AdsCalling: the base of scene controllers that ask the advert service for a full-screen advert.
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class AdsCalling : public Behaviour {
  public:
    /// Asks the object named "Ads" to show a full-screen advert. Never fails the caller: with no
    /// such object, or an error inside the call, nothing happens.
    void googleInterstitialAds();

    static void describe(TypeBuilder<AdsCalling>& t);
};

}  // namespace glim
