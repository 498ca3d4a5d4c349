// HouseAdvertSdk: delayed loads, and the banner strip and full-screen overlays.
#include "engine/services/house_advert_sdk.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/gfx/sprite.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace glim {

namespace {

constexpr const char* BannerPicture = "Promos/banner";
constexpr const char* CloseIcon = "Ads/close";

GameObject& overlayCanvas(const char* name, int sortingOrder) {
    GameObject& root = GameObject::create(name);
    root.addComponent<RectTransform>();
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = sortingOrder;
    // Adverts stay up while the game changes scene under them.
    dontDestroyOnLoad(&root);
    return root;
}

// Minimum and maximum anchor are the same point, so the size does not depend on the parent's.
RectTransform& place(GameObject& g, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 offset = {}) {
    auto& rt = g.addComponent<RectTransform>();
    rt.setAnchorMin(anchor);
    rt.setAnchorMax(anchor);
    rt.setPivot(pivot);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(offset);
    return rt;
}

// The anchors sit in opposite corners with no extra size, so the object fills its parent.
void stretch(GameObject& g) {
    auto& rt = g.addComponent<RectTransform>();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
}

/// The picture, or a plain colour standing in for it when the file is missing.
Image& picture(GameObject& g, const std::string& path, Color fallback) {
    Image& image = g.addComponent<Image>();
    image.sprite = Sprite::load(path);
    if (!image.sprite) image.color = fallback;
    return image;
}

// The reference is cleared at once as well, so the owner sees no overlay from here on and a second
// call does nothing.
void removeObject(Ref<GameObject>& ref) {
    if (GameObject* g = ref.get()) destroy(g);
    ref.reset();
}

}  // namespace

// --- SDK ----------------------------------------------------------------------------------------

HouseAdvertSdk::HouseAdvertSdk(int pictureCount) : pictureCount_(std::max(1, pictureCount)) {}

// Views belong to their callers and may outlive the SDK. Clearing their back pointers makes later
// loads and shows return early instead of reaching a destroyed object.
HouseAdvertSdk::~HouseAdvertSdk() {
    for (auto& w : banners_)
        if (auto b = w.lock()) b->sdk_ = nullptr;
    for (auto& w : fullScreens_)
        if (auto f = w.lock()) f->sdk_ = nullptr;
}

double HouseAdvertSdk::now() {
    return Runtime::exists() ? Runtime::current().realtime() : 0.0;
}

HouseAdvertSdk::LoadPlan HouseAdvertSdk::planLoad() {
    // Read at every load, so that a change (a script line, a player turning adverts off) counts
    // from the next request on.
    const SettingsStore& store = SettingsStore::current();
    // Dividing by 1000.0 keeps fractions of a second: at time 10.0 a delay of 1500 gives a due
    // time of 11.5.
    int delayMs = std::max(0, store.getInt(LoadDelayKey, DefaultLoadDelayMs));
    return {now() + delayMs / 1000.0, store.getInt(FillKey, 1) != 0};
}

int HouseAdvertSdk::takePicture() {
    int n = nextPicture_;
    // Wraps after the last picture: with 25 pictures the numbers run from 0 to 24 and start again
    // at 0. The constructor keeps the count at 1 or more, so the remainder is always defined.
    nextPicture_ = (nextPicture_ + 1) % pictureCount_;
    return n;
}

std::shared_ptr<BannerView> HouseAdvertSdk::createBanner(const std::string& unitId, BannerSize,
                                                         BannerPosition position) {
    AdvertSdkDispatch::ensure();
    auto b = std::make_shared<Banner>(*this, unitId, position);
    // The list holds weak references, so a banner lives as long as its caller keeps it. Entries of
    // banners already gone are swept out here, which stops the list growing with each creation.
    std::erase_if(banners_, [](auto& w) { return w.expired(); });
    banners_.push_back(b);
    return b;
}

std::shared_ptr<FullScreenAdvert> HouseAdvertSdk::createFullScreen(const std::string& unitId) {
    AdvertSdkDispatch::ensure();
    auto f = std::make_shared<FullScreen>(*this, unitId);
    // The advert needs a weak reference to itself: close() posts through it and the close button's
    // listener captures it. It can only be set once the shared pointer exists.
    f->self_ = f;
    std::erase_if(fullScreens_, [](auto& w) { return w.expired(); });
    fullScreens_.push_back(f);
    return f;
}

void HouseAdvertSdk::step() {
    // The back key closes a full-screen advert, as it does on a phone, and goes no further:
    // the game under it would otherwise leave its screen (or quit) at the same press.
    if (Runtime::exists() && Runtime::current().input().keyDown(Key::Escape)) {
        for (auto& w : fullScreens_) {
            auto f = w.lock();
            if (!f || !f->showing()) continue;
            log::info("house advert: {} closed with the back key", f->unitId());
            f->close();
            Runtime::current().input().consumeKeyDown(Key::Escape);
        }
    }
    // A capture asked for in frame 100 sets the limit to 101, so the banners return in the step of
    // frame 102. The limit must be reset before the refresh, because refresh() reads it through
    // asideForCapture().
    if (asideForCapture() && Runtime::exists() && Time::frameCount() > asideUntilFrame_) {
        asideUntilFrame_ = -1;
        for (auto& w : banners_)
            if (auto b = w.lock()) b->refresh();
    }
    // One reading of the clock serves the whole step, so every load is measured against the same
    // moment.
    double t = now();
    // Walk copies: finishing a load must not depend on the lists staying as they are.
    auto banners = banners_;
    for (auto& w : banners) {
        auto b = w.lock();
        // Even a delay of 0 finishes here and not inside load(), so a caller's handlers do not run
        // while it is still in its load() call.
        if (b && b->loading_ && !b->isDestroyed() && t >= b->plan_.dueAt) finishBanner(b);
    }
    auto adverts = fullScreens_;
    for (auto& w : adverts) {
        auto f = w.lock();
        if (f && f->loading_ && !f->isDestroyed() && t >= f->plan_.dueAt) finishFullScreen(f);
    }
    // Comes last, so loads finished above are announced in the same frame.
    deliverNotifications();
}

void HouseAdvertSdk::finishBanner(const std::shared_ptr<Banner>& b) {
    b->loading_ = false;
    // A failed load leaves loaded_ and shown_ alone, so a banner that already has an advert keeps
    // it.
    if (!b->plan_.fills) {
        log::info("house advert: banner {}: no fill", b->unitId());
        post<Banner>(b, [](Banner& v) { v.notifyFailedToLoad("no fill"); });
        return;
    }
    b->loaded_ = true;
    b->shown_ = true;  // an arriving advert shows itself
    // Both flags must be set first, since refresh() decides from them whether to build and show
    // the strip.
    b->refresh();
    post<Banner>(b, [](Banner& v) { v.notifyLoaded(); });
}

void HouseAdvertSdk::finishFullScreen(const std::shared_ptr<FullScreen>& f) {
    f->loading_ = false;
    if (!f->plan_.fills) {
        log::info("house advert: full-screen {}: no fill", f->unitId());
        post<FullScreen>(f, [](FullScreen& v) { v.notifyFailedToLoad("no fill"); });
        return;
    }
    // Only marks the advert as ready; nothing appears until the game calls show().
    f->loaded_ = true;
    post<FullScreen>(f, [](FullScreen& v) { v.notifyLoaded(); });
}

void HouseAdvertSdk::stepAsideForCapture() {
    if (!Runtime::exists()) return;
    // The limit is set before the refresh, which then switches off the strips that are up. A
    // repeated call moves the limit further on.
    asideUntilFrame_ = Time::frameCount() + 1;
    for (auto& w : banners_)
        if (auto b = w.lock()) b->refresh();
}

// --- banner -------------------------------------------------------------------------------------

HouseAdvertSdk::Banner::Banner(HouseAdvertSdk& sdk, std::string unitId, BannerPosition position)
    : BannerView(std::move(unitId)), sdk_(&sdk), position_(position) {}

HouseAdvertSdk::Banner::~Banner() {
    // The overlay is touched only while a runtime exists, so a banner may be released after the
    // runtime has ended.
    if (Runtime::exists()) removeObject(overlay_);
}

void HouseAdvertSdk::Banner::load(const AdvertRequest&) {
    if (isDestroyed() || !sdk_) return;
    // A second load before the first is finished replaces the plan: the delay starts again and one
    // notification follows, not two.
    loading_ = true;
    plan_ = planLoad();
}

void HouseAdvertSdk::Banner::show() {
    if (isDestroyed()) return;
    // Before an advert has arrived this only sets the flag, as visible() also needs loaded_.
    shown_ = true;
    refresh();
}

void HouseAdvertSdk::Banner::hide() {
    if (isDestroyed()) return;
    // The strip is switched off, not removed, so a later show() brings it back without building it
    // again.
    shown_ = false;
    refresh();
}

void HouseAdvertSdk::Banner::destroy() {
    if (isDestroyed()) return;
    // The mark also drops notifications that are already queued, because delivery checks it.
    markDestroyed();
    loading_ = false;
    if (Runtime::exists()) removeObject(overlay_);
}

void HouseAdvertSdk::Banner::refresh() {
    if (!Runtime::exists()) return;
    // The strip is built the first time it is needed and then reused.
    if (visible() && !overlay_) buildOverlay();
    const bool aside = sdk_ && sdk_->asideForCapture();
    // While stepping aside only the object is inactive; shown_ keeps the game's wish, so the
    // banner returns as it was, or stays hidden if hide() was called meanwhile.
    if (GameObject* g = overlay_.get()) g->setActive(visible() && !aside);
}

void HouseAdvertSdk::Banner::buildOverlay() {
    GameObject& root = overlayCanvas("HouseBanner", BannerSortingOrder);
    bool top = position_ == BannerPosition::Top;
    GameObject& strip = GameObject::create("Strip", &root);
    // Anchor and pivot share the same height, 1 for the top and 0 for the bottom, so the strip
    // lies flush against its screen edge.
    place(strip, {0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, {BannerWidth, BannerHeight});
    // A tap on the strip stays with the advert instead of reaching the game beneath.
    picture(strip, BannerPicture, Color(1.0f, 0.78f, 0.88f, 1));
    overlay_ = root;
}

// --- full-screen advert -------------------------------------------------------------------------

HouseAdvertSdk::FullScreen::FullScreen(HouseAdvertSdk& sdk, std::string unitId)
    : FullScreenAdvert(std::move(unitId)), sdk_(&sdk) {}

HouseAdvertSdk::FullScreen::~FullScreen() {
    if (Runtime::exists()) removeObject(overlay_);
}

void HouseAdvertSdk::FullScreen::load(const AdvertRequest&) {
    if (isDestroyed() || !sdk_) return;
    loading_ = true;
    // A new request gives up an advert that was ready: isLoaded() is false until the new load
    // fills.
    loaded_ = false;
    plan_ = planLoad();
}

void HouseAdvertSdk::FullScreen::show() {
    if (!isLoaded() || !sdk_ || !Runtime::exists()) return;
    // Cleared before the overlay is built, so each filled load allows one showing.
    loaded_ = false;
    buildOverlay(sdk_->takePicture());
}

void HouseAdvertSdk::FullScreen::destroy() {
    if (isDestroyed()) return;
    markDestroyed();
    loading_ = false;
    loaded_ = false;
    removeOverlay();
}

void HouseAdvertSdk::FullScreen::close() {
    if (isDestroyed() || !showing()) return;
    // The overlay goes first, so showing() is already false when the closed handler runs. That
    // handler is queued, not called from here, and a second close() returns early without another
    // notification.
    removeOverlay();
    if (!sdk_) return;
    if (auto self = self_.lock())
        sdk_->post<FullScreen>(self, [](FullScreen& v) { v.notifyClosed(); });
}

void HouseAdvertSdk::FullScreen::removeOverlay() {
    if (Runtime::exists()) removeObject(overlay_);
}

void HouseAdvertSdk::FullScreen::buildOverlay(int pictureNumber) {
    GameObject& root = overlayCanvas("HouseFullScreenAdvert", FullScreenSortingOrder);

    // The backdrop takes every press, so nothing of the game is touched by accident.
    GameObject& backdrop = GameObject::create("Backdrop", &root);
    // The backdrop is created first and the close button last, so that the button lies above the
    // backdrop and the picture.
    stretch(backdrop);
    backdrop.addComponent<Image>().color = Color(0.16f, 0.07f, 0.2f, 0.94f);

    GameObject& art = GameObject::create("Picture", &root);
    place(art, {0.5f, 0.5f}, {0.5f, 0.5f}, {880, 880});
    Image& image = picture(art, "Promos/" + std::to_string(pictureNumber) + "Ad",
                           Color(1.0f, 0.85f, 0.93f, 1));
    image.preserveAspect = true;
    // Presses on the picture pass through it to the backdrop.
    image.raycastTarget = false;

    GameObject& close = GameObject::create("Close", &root);
    // Anchored and pivoted at the top right corner, so the negative offset moves the button 36
    // pixels in from both edges.
    place(close, {1, 1}, {1, 1}, {CloseButtonSize, CloseButtonSize},
          {-CloseButtonMargin, -CloseButtonMargin});
    picture(close, CloseIcon, Color(1, 1, 1, 1));
    Button& button = close.addComponent<Button>();
    // A strong reference here would let the overlay's own button keep the advert alive, and the
    // destructor that removes the overlay would not run.
    std::weak_ptr<FullScreen> weak = self_;
    button.onClick.addListener([weak] {
        if (auto self = weak.lock()) self->close();
    });

    overlay_ = root;
}

}  // namespace glim
