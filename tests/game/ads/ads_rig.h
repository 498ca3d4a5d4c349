// AdsRig: what the advert tests share: a fresh in-memory settings store, a recording advertising
// SDK and link opener, and the advert statics as a fresh process has them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/services/recording_advert_sdk.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "game/ads/ads.h"
#include "game/ads/ads_script.h"
#include "game/ads/custom_ads.h"
#include "game/common/global_values.h"

namespace glim::test {
inline namespace ads_rig {  // keeps these helpers apart from other suites' rigs

class AdsRig {
  public:
    AdsRig() {
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        sdk = std::make_shared<RecordingAdvertSdk>();
        Services::set<AdvertSdk>(sdk);
        links = std::make_shared<RecordingUrlOpener>();
        Services::set<UrlOpener>(links);
        resetStatics();
    }
    ~AdsRig() {
        resetStatics();
        Services::reset<AdvertSdk>();
        Services::reset<UrlOpener>();
        SettingsStore::setCurrent(nullptr);
    }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    static void resetStatics() {
        GlobalValues::reset();
        Ads_Script::current.reset();
        Ads_Script::Banner_Shown = false;
        Ads_Script::Interstitial_Shown = false;
        Ads_Script::DontShowOnLoad1 = false;
        Ads_Script::DontShowOnLoad2 = true;
        CustomAds::currentAdIndex = 0;
        CustomAds::ads_intialised = false;
    }

    std::shared_ptr<RecordingAdvertSdk> sdk;
    std::shared_ptr<RecordingUrlOpener> links;
};

/// An advert bootstrap using the game's own service prefab.
inline Ads& bootstrap(const std::string& name = "AdsBootstrap") {
    Ads& ads = GameObject::create(name).addComponent<Ads>();
    ads.myAds = PrefabRef::load("Prefabs/AdsService");
    return ads;
}

}  // namespace ads_rig
}  // namespace glim::test
