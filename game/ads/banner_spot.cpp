// BannerSpot: the button follows its spot while a banner shows.
#include "game/ads/banner_spot.h"

#include "engine/meta/type_registry.h"
#include "game/ads/ads_script.h"

namespace glim {

void BannerSpot::update() {
    if (!Ads_Script::Banner_Shown) return;
    if (GameObject* s = spot.get()) transform().setPosition(s->transform().position());
}

void BannerSpot::describe(TypeBuilder<BannerSpot>& t) {
    t.field("spot", &BannerSpot::spot);
}

GLIM_REGISTER(BannerSpot);

}  // namespace glim
