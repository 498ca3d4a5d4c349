// Ads_Script: start-up of the advert service, the banner requests and the full-screen advert.
#include "game/ads/ads_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/type_registry.h"
#include "game/common/global_values.h"

namespace glim {

// Runs the advert service on top of an AdsSdkWrapper. The first instance to start registers itself
// in current, hooks the wrapper's reports, asks for a full-screen advert and schedules the first
// banner. Later control comes from calls by other code and from two reports: a loaded banner is
// hidden again if its slot's flag says so, and a closed full-screen advert raises a flag that
// update turns into a new request. The flags are static, so they are shared by all instances.
Ref<Ads_Script> Ads_Script::current;
bool Ads_Script::Banner_Shown = false;
bool Ads_Script::Interstitial_Shown = false;
bool Ads_Script::DontShowOnLoad1 = false;
bool Ads_Script::DontShowOnLoad2 = true;

void Ads_Script::start() {
    dontDestroyOnLoad(&gameObject());
    if (current) {
        // Every scene may carry a bootstrap; the first service stays the only one.
        destroy(&gameObject());
        log::error("Destroyed");
        return;
    }
    current = this;

    if (AdsSdkWrapper* w = wrapper()) {
        // The handler holds a Ref instead of a bare this, so a report that comes after the service
        // is gone finds null and does nothing.
        Ref<Ads_Script> self(this);
        w->onBannerLoaded = [self](int slot) {
            if (Ads_Script* s = self.get()) s->bannerLoaded(slot);
        };
        // Only raises a flag: a new request destroys the held advert, which would still be inside
        // its own callback here.
        w->onFullScreenClosed = [] { Interstitial_Shown = true; };
    }
    requestInterstitial();
    // The request goes out at 0.5 s and the show call at 1 s. A banner that loads later still
    // stays visible, unless HideBanner1 has run since.
    invoke("RequestBanner1", 0.5f);
    invoke("ShowBanner1", 1.0f);
}

void Ads_Script::update() {
    if (!Interstitial_Shown) return;
    Interstitial_Shown = false;
    requestInterstitial();
}

// Used by start and the requests, which warn about a missing wrapper; the show, hide and query
// methods read ads directly and stay silent.
AdsSdkWrapper* Ads_Script::wrapper() const {
    AdsSdkWrapper* w = ads.get();
    if (!w) log::warning("Ads_Script on '{}' has no SDK wrapper", gameObject().name());
    return w;
}

void Ads_Script::requestInterstitial() {
    if (AdsSdkWrapper* w = wrapper()) w->requestFullScreen(GlobalValues::interstitialID);
}

void Ads_Script::requestBanner(int slot) {
    if (AdsSdkWrapper* w = wrapper())
        w->requestBanner(slot, slot == 1 ? GlobalValues::bannerID1 : GlobalValues::bannerID2);
}

// Lets a hide call made before the banner has loaded take effect. Slot 2 starts with its flag set,
// so RequestBanner2 alone loads it hidden until ShowBanner2 runs.
void Ads_Script::bannerLoaded(int slot) {
    bool stayHidden = slot == 1 ? DontShowOnLoad1 : DontShowOnLoad2;
    if (stayHidden)
        if (AdsSdkWrapper* w = ads.get()) w->hideBanner(slot);
}

void Ads_Script::RequestBanner1() {
    requestBanner(1);
}

void Ads_Script::RequestBanner2() {
    requestBanner(2);
}

void Ads_Script::ShowBanner1() {
    if (AdsSdkWrapper* w = ads.get()) w->showBanner(1);
    Banner_Shown = true;
    DontShowOnLoad1 = false;
}

void Ads_Script::ShowBanner2() {
    if (AdsSdkWrapper* w = ads.get()) w->showBanner(2);
    Banner_Shown = true;
    DontShowOnLoad2 = false;
}

void Ads_Script::HideBanner1() {
    if (AdsSdkWrapper* w = ads.get()) w->hideBanner(1);
    DontShowOnLoad1 = true;
}

void Ads_Script::HideBanner2() {
    if (AdsSdkWrapper* w = ads.get()) w->hideBanner(2);
    DontShowOnLoad2 = true;
}

void Ads_Script::Show_Interstitial_Ads() {
    AdsSdkWrapper* w = ads.get();
    if (w && w->showFullScreen()) return;
    log::info("Interstitial is not ready yet.");
    ReloadInterstitialIfFailed();
}

// Does nothing while a load is still under way, since no failure is reported then; a new request
// would throw that load away.
void Ads_Script::ReloadInterstitialIfFailed() {
    AdsSdkWrapper* w = ads.get();
    if (!w || !w->fullScreenLoadFailed()) return;
    log::info("loading a full-screen advert again after a failed load");
    requestInterstitial();
}

bool Ads_Script::IsInterReady() const {
    AdsSdkWrapper* w = ads.get();
    return w && w->isFullScreenLoaded();
}

// Scene bindings find methods by these names, so renaming one here breaks the bindings that use
// it.
void Ads_Script::describe(TypeBuilder<Ads_Script>& t) {
    t.field("ads", &Ads_Script::ads)
        .method("RequestBanner1", &Ads_Script::RequestBanner1)
        .method("RequestBanner2", &Ads_Script::RequestBanner2)
        .method("ShowBanner1", &Ads_Script::ShowBanner1)
        .method("ShowBanner2", &Ads_Script::ShowBanner2)
        .method("HideBanner1", &Ads_Script::HideBanner1)
        .method("HideBanner2", &Ads_Script::HideBanner2)
        .method("Show_Interstitial_Ads", &Ads_Script::Show_Interstitial_Ads)
        .method("Show_Video_Ads", &Ads_Script::Show_Video_Ads)
        .method("ShowFullScreenAd", &Ads_Script::ShowFullScreenAd)
        .method("IsInterReady", &Ads_Script::IsInterReady)
        .method("ReloadInterstitialIfFailed", &Ads_Script::ReloadInterstitialIfFailed);
}

GLIM_REGISTER(Ads_Script);

}  // namespace glim
