// RecordingAdvertSdk: calls recorded, loads finished by the test.
#include "engine/services/recording_advert_sdk.h"

namespace glim {

namespace {
// Plays an advertising SDK whose loads end only when the test decides. The game creates views and
// calls load, show, hide and destroy on them; accepted calls set the view's public flags and add a
// line to calls through record. The test then uses finishLoading, failLoading or close, which
// change the flags at once and queue the matching notification with post. A view is tied to its
// SDK by sdk_, cleared when the SDK goes, and by index_, its place in banners or fullScreens, so
// those vectors must not be reordered or shortened.
const char* positionName(BannerPosition p) {
    return p == BannerPosition::Top ? "top" : "bottom";
}
}  // namespace

RecordingAdvertSdk::~RecordingAdvertSdk() {
    // The game may still hold views; they go quiet instead of reaching a freed SDK.
    for (auto& b : banners) b->sdk_ = nullptr;
    for (auto& f : fullScreens) f->sdk_ = nullptr;
}

void RecordingAdvertSdk::record(const char* kind, int index, const std::string& what) {
    calls.push_back(std::string(kind) + " " + std::to_string(index) + " " + what);
}

std::shared_ptr<BannerView> RecordingAdvertSdk::createBanner(const std::string& unitId,
                                                             BannerSize size,
                                                             BannerPosition position) {
    // The constructor is private and open to this class as a friend, so std::make_shared could not
    // call it.
    std::shared_ptr<Banner> b(new Banner(*this, unitId));
    b->size = size;
    b->position = position;
    // Taken before push_back, so it equals the slot the banner is about to fill: 0 for the first.
    // Full-screen adverts have their own count from 0.
    b->index_ = static_cast<int>(banners.size());
    banners.push_back(b);
    record("banner", b->index_, "create " + unitId + " " + positionName(position));
    return b;
}

std::shared_ptr<FullScreenAdvert> RecordingAdvertSdk::createFullScreen(const std::string& unitId) {
    std::shared_ptr<FullScreen> f(new FullScreen(*this, unitId));
    f->index_ = static_cast<int>(fullScreens.size());
    fullScreens.push_back(f);
    record("full-screen", f->index_, "create " + unitId);
    return f;
}

void RecordingAdvertSdk::Banner::load(const AdvertRequest&) {
    if (isDestroyed() || !sdk_) return;
    ++loads;
    loading = true;
    sdk_->record("banner", index_, "load");
}

void RecordingAdvertSdk::Banner::show() {
    if (isDestroyed() || !sdk_) return;
    shown = true;
    sdk_->record("banner", index_, "show");
}

void RecordingAdvertSdk::Banner::hide() {
    if (isDestroyed() || !sdk_) return;
    shown = false;
    sdk_->record("banner", index_, "hide");
}

// Still takes effect after the SDK is gone; just the recording is skipped then. A second destroy
// adds no line.
void RecordingAdvertSdk::Banner::destroy() {
    if (isDestroyed()) return;
    markDestroyed();
    loading = false;
    if (sdk_) sdk_->record("banner", index_, "destroy");
}

void RecordingAdvertSdk::FullScreen::load(const AdvertRequest&) {
    if (isDestroyed() || !sdk_) return;
    ++loads;
    loading = true;
    sdk_->record("full-screen", index_, "load");
}

void RecordingAdvertSdk::FullScreen::show() {
    if (isDestroyed() || !sdk_ || !loaded) return;
    // Showing uses the advert up: another show does nothing until a further load has been
    // finished.
    loaded = false;
    showing = true;
    ++shows;
    sdk_->record("full-screen", index_, "show");
}

void RecordingAdvertSdk::FullScreen::destroy() {
    if (isDestroyed()) return;
    markDestroyed();
    loading = false;
    showing = false;
    if (sdk_) sdk_->record("full-screen", index_, "destroy");
}

void RecordingAdvertSdk::finishLoading(Banner& banner) {
    // A view of another SDK is turned away, as its index_ would point into the wrong vector.
    if (banner.sdk_ != this || !banner.loading || banner.isDestroyed()) return;
    banner.loading = false;
    banner.loaded = true;
    banner.shown = true;  // an arriving advert shows itself
    // The caller passed a plain reference, so the owning pointer that post needs is looked up in
    // banners.
    post<Banner>(banners[static_cast<std::size_t>(banner.index_)],
                 [](Banner& b) { b.notifyLoaded(); });
}

void RecordingAdvertSdk::failLoading(Banner& banner, const std::string& reason) {
    if (banner.sdk_ != this || !banner.loading || banner.isDestroyed()) return;
    // loaded is left alone, so an advert that arrived earlier still counts after a failed reload.
    banner.loading = false;
    post<Banner>(banners[static_cast<std::size_t>(banner.index_)],
                 [reason](Banner& b) { b.notifyFailedToLoad(reason); });
}

void RecordingAdvertSdk::finishLoading(FullScreen& advert) {
    if (advert.sdk_ != this || !advert.loading || advert.isDestroyed()) return;
    advert.loading = false;
    advert.loaded = true;
    post<FullScreen>(fullScreens[static_cast<std::size_t>(advert.index_)],
                     [](FullScreen& f) { f.notifyLoaded(); });
}

void RecordingAdvertSdk::failLoading(FullScreen& advert, const std::string& reason) {
    if (advert.sdk_ != this || !advert.loading || advert.isDestroyed()) return;
    advert.loading = false;
    post<FullScreen>(fullScreens[static_cast<std::size_t>(advert.index_)],
                     [reason](FullScreen& f) { f.notifyFailedToLoad(reason); });
}

void RecordingAdvertSdk::close(FullScreen& advert) {
    if (advert.sdk_ != this || !advert.showing || advert.isDestroyed()) return;
    advert.showing = false;
    post<FullScreen>(fullScreens[static_cast<std::size_t>(advert.index_)],
                     [](FullScreen& f) { f.notifyClosed(); });
}

}  // namespace glim
