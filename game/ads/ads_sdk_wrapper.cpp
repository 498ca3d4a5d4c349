// AdsSdkWrapper: creating, loading and showing adverts through the installed SDK.
#include "game/ads/ads_sdk_wrapper.h"

#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {

namespace {

// Owns the SDK's banner and full-screen objects and passes their reports on to the handlers set on
// the wrapper. A request first destroys what it replaces, then creates the new object, attaches
// its callbacks, stores it and only then starts loading. The callbacks hold a Ref to the wrapper,
// so a late report finds null once the wrapper is gone. Without an installed SDK, a request logs a
// warning and leaves its place empty.
AdvertSdk* sdkFor(const char* what) {
    AdvertSdk* sdk = AdvertSdk::installed();
    if (!sdk) log::warning("no advertising SDK is installed; no {}", what);
    return sdk;
}

/// Calls a handler of the wrapper, if the wrapper is still there when the SDK reports.
template <class... A>
void tell(const Ref<AdsSdkWrapper>& wrapper, std::function<void(A...)> AdsSdkWrapper::*handler,
          A... args) {
    AdsSdkWrapper* w = wrapper.get();
    if (!w) return;
    // Called through a copy, so a handler that replaces or clears the member does not destroy the
    // function while it runs.
    auto copy = w->*handler;
    if (copy) copy(args...);
}

}  // namespace

void AdsSdkWrapper::awake() {
    AdvertSdkDispatch::ensure();
}

// Each object is told to destroy itself before its pointer is dropped, because the SDK may hold
// pointers of its own that would keep it alive.
void AdsSdkWrapper::onDestroy() {
    for (auto& b : banners_)
        if (b) b->destroy();
    if (fullScreen_) fullScreen_->destroy();
    banners_ = {};
    fullScreen_.reset();
}

// Slots count from 1 and the array from 0, so slot 1 is banners_[0]. A slot out of range gives
// null, which callers must check apart from an empty slot.
std::shared_ptr<BannerView>* AdsSdkWrapper::bannerIn(int slot) {
    if (slot < 1 || slot > BannerSlots) return nullptr;
    return &banners_[static_cast<std::size_t>(slot - 1)];
}

const std::shared_ptr<BannerView>* AdsSdkWrapper::bannerIn(int slot) const {
    return const_cast<AdsSdkWrapper*>(this)->bannerIn(slot);
}

void AdsSdkWrapper::requestBanner(int slot, const std::string& unitId) {
    auto* held = bannerIn(slot);
    if (!held) return;
    if (*held) {
        (*held)->hide();
        // It is replaced for good; the SDK may let go of it.
        (*held)->destroy();
        held->reset();
    }
    AdvertSdk* sdk = sdkFor("banner");
    if (!sdk) return;
    auto banner = sdk->createBanner(unitId, BannerSize::Standard, BannerPosition::Top);
    if (!banner) return;
    Ref<AdsSdkWrapper> self(this);
    banner->onLoaded = [self, slot] { tell(self, &AdsSdkWrapper::onBannerLoaded, slot); };
    banner->onFailedToLoad = [slot](const std::string& reason) {
        log::warning("banner {} failed to load: {}", slot, reason);
    };
    *held = banner;
    // Last, so that a report made from inside load finds the callbacks attached and the banner
    // already in its slot.
    banner->load(AdvertRequest{});
}

bool AdsSdkWrapper::hasBanner(int slot) const {
    auto* held = bannerIn(slot);
    return held && *held;
}

void AdsSdkWrapper::showBanner(int slot) {
    if (auto* held = bannerIn(slot); held && *held) (*held)->show();
}

void AdsSdkWrapper::hideBanner(int slot) {
    if (auto* held = bannerIn(slot); held && *held) (*held)->hide();
}

void AdsSdkWrapper::requestFullScreen(const std::string& unitId) {
    if (fullScreen_) {
        fullScreen_->destroy();
        fullScreen_.reset();
    }
    AdvertSdk* sdk = sdkFor("full-screen advert");
    if (!sdk) return;
    auto advert = sdk->createFullScreen(unitId);
    if (!advert) return;
    fullScreenFailed_ = false;
    Ref<AdsSdkWrapper> self(this);
    // Weak, because the advert keeps this callback: a shared pointer in it would make the advert
    // own itself and never be freed.
    std::weak_ptr<FullScreenAdvert> weak = advert;
    advert->onFailedToLoad = [self, weak](const std::string& reason) {
        log::warning("full-screen advert failed to load: {}", reason);
        // Only the advert still held counts; a replaced one's late failure does not.
        AdsSdkWrapper* w = self.get();
        if (w && w->fullScreen_ == weak.lock()) w->fullScreenFailed_ = true;
    };
    advert->onClosed = [self] { tell(self, &AdsSdkWrapper::onFullScreenClosed); };
    // Stored before load, or a failure reported from inside load would not match the held advert
    // and would go uncounted.
    fullScreen_ = advert;
    advert->load(AdvertRequest{});
}

bool AdsSdkWrapper::isFullScreenLoaded() const {
    return fullScreen_ && fullScreen_->isLoaded();
}

bool AdsSdkWrapper::showFullScreen() {
    if (!isFullScreenLoaded()) return false;
    fullScreen_->show();
    return true;
}

void AdsSdkWrapper::describe(TypeBuilder<AdsSdkWrapper>&) {}

GLIM_REGISTER(AdsSdkWrapper);

}  // namespace glim
