// AdvertSdk: the advertising SDK as the game sees it: banner views and full-screen adverts, with
// notifications delivered on the main thread once a frame.
//
// An implementation (the desktop house adverts, a recording one for tests, an Android bridge)
// creates the views; the game sets the notification handlers before it loads them. Notifications
// are queued by the SDK, from any thread, and delivered by AdvertSdk::step(), which the
// AdvertSdkDispatch system calls at the start of every frame. A handler never runs for a view
// that has been destroyed.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/runtime.h"

namespace glim {

/// The SDK's standard banner (320 x 50 density-independent pixels on a phone).
enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

/// What goes with a load; a plain request has no keywords.
struct AdvertRequest {
    std::vector<std::string> keywords;
};

/// What banners and full-screen adverts share: the unit id and the load notifications.
class AdvertView {
  public:
    virtual ~AdvertView() = default;
    AdvertView(const AdvertView&) = delete;
    AdvertView& operator=(const AdvertView&) = delete;

    const std::string& unitId() const { return unitId_; }
    bool isDestroyed() const { return destroyed_; }

    std::function<void()> onLoaded;
    std::function<void(const std::string& reason)> onFailedToLoad;

    // Called at delivery; a handler may replace or drop the view's handlers while it runs.
    void notifyLoaded() { fire(onLoaded); }
    void notifyFailedToLoad(const std::string& reason) { fire(onFailedToLoad, reason); }

  protected:
    explicit AdvertView(std::string unitId) : unitId_(std::move(unitId)) {}
    void markDestroyed() { destroyed_ = true; }
    template <class F, class... A>
    static void fire(const F& handler, const A&... args) {
        F copy = handler;
        if (copy) copy(args...);
    }

  private:
    std::string unitId_;
    bool destroyed_ = false;
};

class BannerView : public AdvertView {
  public:
    /// Starts loading an advert. As with the real SDKs, a banner whose advert arrives becomes
    /// visible then, whatever show() or hide() said before; the loaded notification follows.
    virtual void load(const AdvertRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// Takes the banner off the screen for good; later calls do nothing, no more notifications.
    virtual void destroy() = 0;

  protected:
    using AdvertView::AdvertView;
};

class FullScreenAdvert : public AdvertView {
  public:
    virtual void load(const AdvertRequest& request) = 0;
    /// Loaded and not yet shown: an advert is shown at most once.
    virtual bool isLoaded() const = 0;
    /// Shows it over everything when loaded; does nothing otherwise.
    virtual void show() = 0;
    /// Takes it off the screen for good (without a closed notification); later calls do nothing.
    virtual void destroy() = 0;

    /// The player closed it.
    std::function<void()> onClosed;
    void notifyClosed() { fire(onClosed); }

  protected:
    using AdvertView::AdvertView;
};

class AdvertSdk {
  public:
    virtual ~AdvertSdk() = default;

    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                     BannerPosition position) = 0;
    virtual std::shared_ptr<FullScreenAdvert> createFullScreen(const std::string& unitId) = 0;

    /// Main thread, once a frame: the SDK's own per-frame work, then the queued notifications.
    virtual void step() { deliverNotifications(); }
    /// A phone's advert views lie outside what a screen read of the game sees. An SDK that draws
    /// its adverts into the game's own frame (the desktop's) takes them out of this frame and the
    /// next, so a capture at the end of either shows the game alone; they come back after.
    virtual void stepAsideForCapture() {}

    /// The installed SDK (Services::set<AdvertSdk>), or nullptr.
    static AdvertSdk* installed();

  protected:
    /// Queues a notification for a view; it is dropped if the view is gone by delivery time.
    /// Safe from any thread.
    template <class View>
    void post(const std::shared_ptr<View>& view, std::function<void(View&)> notify) {
        static_assert(std::is_base_of_v<AdvertView, View>);
        std::weak_ptr<View> weak = view;
        std::lock_guard lock(queueMutex_);
        queue_.push_back([weak, notify = std::move(notify)] {
            auto v = weak.lock();
            if (v && !v->isDestroyed()) notify(*v);
        });
    }
    void deliverNotifications();

  private:
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

/// Steps the installed advert SDK at the start of every frame; created on first use.
class AdvertSdkDispatch : public System {
  public:
    static std::vector<Phase> phases() { return {Phase::Input}; }
    explicit AdvertSdkDispatch(Runtime&) {}
    void run(Phase phase) override;

    /// Makes sure the running runtime steps the SDK.
    static void ensure();
};

}  // namespace glim
