// Dressup: the unlock pop-up (colouring or an advert), the connectivity probe and the rating
// prompt.

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/services/http_client.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/common/lock_list.h"
#include "game/dressup/connectivity_probe.h"
#include "game/dressup/dressup.h"
#include "game/makeup/make_up.h"

namespace glim {

// [SECTION] unlock pop-up

void Dressup::HidePopUpManu() {
    unlockPopUpUp_ = false;
    if (GameObject* p = popUpManu.get())
        Tween::scaleTo(*p, Vec3{0, 0, 0}, {.time = 0.5f, .easing = Ease::Linear});
}

Dressup::LockedItem Dressup::itemToUnlock() const {
    return popUpItem_.value_or(
        LockedItem{GlobalValues::selectedCatagory, GlobalValues::selectedItem});
}

void Dressup::PixleArt() {
    // The colouring reads its picture, and at the end the lock to clear, from these two.
    LockedItem locked = itemToUnlock();
    GlobalValues::selectedCatagory = locked.category;
    GlobalValues::selectedItem = locked.item;
    HidePopUpManu();
    if (!Runtime::current().scenes().loadSceneAdditive("Pixelart"))
        log::warning("Dressup: the colouring scene \"Pixelart\" could not be loaded");
}

void Dressup::WatchAdToUnlockItem() {
    HidePopUpManu();
    if (probe_ && !probe_->done.load(std::memory_order_acquire)) {
        log::info("Dressup: the connection is still being checked");
        return;
    }
    // The item is the one the pop-up shows now, whatever the player taps while the probe waits.
    LockedItem locked = itemToUnlock();
    probe_ = ConnectivityProbe::start(probeUrl(), ProbeTimeoutMs, ProbeLength);
    startRoutine(unlockAfterProbe(probe_, locked.category, locked.item));
}

Routine Dressup::unlockAfterProbe(std::shared_ptr<const ConnectivityProbe::Answer> answer,
                                  int category, int item) {
    // The frames go on while the probe waits; the answer is taken up here, on the main thread.
    if (!answer->done.load(std::memory_order_acquire)) {
        auto ready = [answer] { return answer->done.load(std::memory_order_acquire); };
        co_await waitUntil(ready);
    }
    MakeUp* m = makeUp();
    auto toast = [m](const char* text) {
        log::info("Dressup: toast \"{}\"", text);
        if (m)
            m->ToastCalled(text);
        else
            log::warning("Dressup: no make-up controller to show \"{}\"", text);
    };
    if (!answer->error.empty()) log::info("connectivity probe failed: {}", answer->error);
    if (!answer->online) {
        toast("Internet Not Available");
        co_return;
    }
    Ads_Script* ads = Ads_Script::current.get();
    if (!ads || !ads->IsInterReady()) {
        toast("Ad Not Loaded");
        // Else one failed load at start-up would say this for the rest of the session.
        if (ads) ads->ReloadInterstitialIfFailed();
        co_return;
    }
    googleInterstitialAds();
    LockList::unlockItem(category, item);
    CheckToUnlockItems();
    HidePopUpManu();
}

// [SECTION] connectivity probe

std::string Dressup::probeUrl() {
    std::string url = SettingsStore::current().getString(ProbeUrlKey);
    return url.empty() ? DefaultProbeUrl : url;
}

bool Dressup::CheckForInternet() {
    return !GetHtmlFromUri(probeUrl()).empty();
}

std::string Dressup::GetHtmlFromUri(std::string resource) {
    HttpClient* http = Services::find<HttpClient>();
    if (!http) {
        log::warning("Dressup: no HTTP client is installed; counting as offline");
        return {};
    }
    // Blocks its caller for up to ProbeTimeoutMs; the game itself asks through the probe's thread.
    std::string error;
    std::string answer =
        ConnectivityProbe::fetch(*http, resource, ProbeTimeoutMs, ProbeLength, error);
    if (!error.empty()) log::info("connectivity probe failed: {}", error);
    return answer;
}

// [SECTION] rating prompt

void Dressup::ShowRatingPanel() {
    ++rateCount;
    if (rateCount != 3 || SettingsStore::current().getInt("isRated") != 0) return;
    ratingPanel = GameObject::findWithTag("RatingPanel");
    if (GameObject* p = ratingPanel.get()) {
        Tween::scaleTo(*p, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
        ratingPromptUp_ = true;
    } else
        log::warning("Dressup: no active object is tagged \"RatingPanel\"");
}

void Dressup::RateUs() {
    playButtonClick();
    // Written first, so the prompt never returns even when the link cannot be opened.
    SettingsStore::current().setInt("isRated", 1);
    UrlOpener::openUrl(GlobalValues::rateUs);
    NotRatingYet();
}

void Dressup::NotRatingYet() {
    playButtonClick();
    ratingPromptUp_ = false;
    if (GameObject* p = ratingPanel.get())
        Tween::scaleTo(*p, Vec3{0, 0, 0}, {.time = 1.0f, .easing = Ease::Linear});
}

bool Dressup::closeTopPopUp() {
    // The rating prompt is drawn over the unlock pop-up.
    if (ratingPromptUp_) {
        NotRatingYet();
        return true;
    }
    if (unlockPopUpUp_) {
        HidePopUpManu();
        return true;
    }
    return false;
}

}  // namespace glim
