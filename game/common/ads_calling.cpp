// AdsCalling: a full-screen advert request by message, so a missing service never blocks a scene.
#include "game/common/ads_calling.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {

void AdsCalling::googleInterstitialAds() {
    try {
        GameObject* ads = GameObject::find("Ads");
        if (!ads) return;
        sendMessage(*ads, "Show_Interstitial_Ads");
    } catch (const std::exception& e) {
        log::warning("full-screen advert request failed: {}", e.what());
    } catch (...) {
        log::warning("full-screen advert request failed");
    }
}

void AdsCalling::describe(TypeBuilder<AdsCalling>& t) {
    t.method("googleInterstitialAds", &AdsCalling::googleInterstitialAds);
}

GLIM_REGISTER(AdsCalling);

}  // namespace glim
