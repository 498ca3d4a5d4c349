// Dressup: the unlock pop-up (colouring or an advert), the connectivity probe and the rating
// prompt.
#include <algorithm>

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
#include "game/dressup/dressup.h"
#include "game/makeup/make_up.h"
#include "game/shell/global_values.h"
#include "game/shell/lock_list.h"

namespace glim {

// [SECTION] unlock pop-up

void Dressup::HidePopUpManu() {
    if (GameObject* p = popUpManu.get())
        Tween::scaleTo(*p, Vec3{0, 0, 0}, {.time = 0.5f, .easing = Ease::Linear});
}

void Dressup::PixleArt() {
    HidePopUpManu();
    if (!Runtime::current().scenes().loadSceneAdditive("Pixelart"))
        log::warning("Dressup: the colouring scene \"Pixelart\" could not be loaded");
}

void Dressup::WatchAdToUnlockItem() {
    HidePopUpManu();
    MakeUp* m = makeUp();
    auto toast = [m](const char* text) {
        if (m)
            m->ToastCalled(text);
        else
            log::warning("Dressup: no make-up controller to show \"{}\"", text);
    };
    if (!CheckForInternet()) {
        toast("Internet Not Available");
        return;
    }
    Ads_Script* ads = Ads_Script::current.get();
    if (!ads || !ads->IsInterReady()) {
        toast("Ad Not Loaded");
        return;
    }
    googleInterstitialAds();
    LockList::unlockItem(GlobalValues::selectedCatagory, GlobalValues::selectedItem);
    CheckToUnlockItems();
    HidePopUpManu();
}

// [SECTION] connectivity probe

bool Dressup::CheckForInternet() {
    std::string url = SettingsStore::current().getString(ProbeUrlKey);
    if (url.empty()) url = DefaultProbeUrl;
    return !GetHtmlFromUri(url).empty();
}

std::string Dressup::GetHtmlFromUri(std::string resource) {
    HttpClient* http = Services::find<HttpClient>();
    if (!http) {
        log::warning("Dressup: no HTTP client is installed; counting as offline");
        return {};
    }
    HttpResponse r = http->get(resource, ProbeTimeoutMs, ProbeLength);
    if (r.failed()) {
        log::info("connectivity probe failed: {}", r.error);
        return {};
    }
    if (r.status < 200 || r.status > 298) return {};
    // Always the full length, NUL-padded, so even an empty body reads as an answer.
    std::string buffer(ProbeLength, '\0');
    std::copy_n(r.body.begin(), std::min(r.body.size(), ProbeLength), buffer.begin());
    return buffer;
}

// [SECTION] rating prompt

void Dressup::ShowRatingPanel() {
    ++rateCount;
    if (rateCount != 3 || SettingsStore::current().getInt("isRated") != 0) return;
    ratingPanel = GameObject::findWithTag("RatingPanel");
    if (GameObject* p = ratingPanel.get())
        Tween::scaleTo(*p, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
    else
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
    if (GameObject* p = ratingPanel.get())
        Tween::scaleTo(*p, Vec3{0, 0, 0}, {.time = 1.0f, .easing = Ease::Linear});
}

}  // namespace glim
