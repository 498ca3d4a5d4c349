// Ads: the advert bootstrap.
#include "game/ads/ads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Instantiates the service template when this component starts. If that yields no object, a
// warning is logged, with the template's path when it has one, and nothing else happens.
void Ads::start() {
    GameObject* service = myAds.instantiate();
    if (!service) {
        log::warning("Ads on '{}': no advert service template{}", gameObject().name(),
                     myAds.path.empty() ? "" : " at '" + myAds.path + "'");
        return;
    }
    service->setName("Ads");
}

void Ads::describe(TypeBuilder<Ads>& t) {
    t.field("myAds", &Ads::myAds);
}

GLIM_REGISTER(Ads);

}  // namespace glim
