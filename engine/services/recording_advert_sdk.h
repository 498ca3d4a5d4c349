// RecordingAdvertSdk: an advertising SDK for tests: it records every call and loads only when the
// test says so.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/advert_sdk.h"

namespace glim {

class RecordingAdvertSdk : public AdvertSdk {
  public:
    class Banner : public BannerView {
      public:
        void load(const AdvertRequest& request) override;
        void show() override;
        void hide() override;
        void destroy() override;

        BannerSize size = BannerSize::Standard;
        BannerPosition position = BannerPosition::Top;
        int loads = 0;
        /// A load was asked for and the test has not finished it yet.
        bool loading = false;
        bool loaded = false;
        /// What the player would see: an advert has arrived and the banner is not hidden.
        bool visible() const { return loaded && shown && !isDestroyed(); }
        bool shown = false;

      private:
        friend class RecordingAdvertSdk;
        Banner(RecordingAdvertSdk& sdk, std::string unitId)
            : BannerView(std::move(unitId)), sdk_(&sdk) {}
        RecordingAdvertSdk* sdk_;  // null once the SDK is gone
        int index_ = 0;
    };

    class FullScreen : public FullScreenAdvert {
      public:
        void load(const AdvertRequest& request) override;
        bool isLoaded() const override { return loaded && !isDestroyed(); }
        void show() override;
        void destroy() override;

        int loads = 0;
        bool loading = false;
        bool loaded = false;
        /// On screen now.
        bool showing = false;
        int shows = 0;

      private:
        friend class RecordingAdvertSdk;
        FullScreen(RecordingAdvertSdk& sdk, std::string unitId)
            : FullScreenAdvert(std::move(unitId)), sdk_(&sdk) {}
        RecordingAdvertSdk* sdk_;  // null once the SDK is gone
        int index_ = 0;
    };

    RecordingAdvertSdk() = default;
    ~RecordingAdvertSdk() override;
    RecordingAdvertSdk(const RecordingAdvertSdk&) = delete;
    RecordingAdvertSdk& operator=(const RecordingAdvertSdk&) = delete;

    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;
    std::shared_ptr<FullScreenAdvert> createFullScreen(const std::string& unitId) override;

    // The test's side. Each queues the notification the real SDK would send; it is delivered at
    // the start of the next frame. A view that is not loading is left as it is.
    void finishLoading(Banner& banner);
    void failLoading(Banner& banner, const std::string& reason = "no fill");
    void finishLoading(FullScreen& advert);
    void failLoading(FullScreen& advert, const std::string& reason = "no fill");
    /// The player closes a full-screen advert that is showing.
    void close(FullScreen& advert);

    /// Every view in order of creation (destroyed ones too).
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<FullScreen>> fullScreens;
    /// The calls as text: "banner 0 create <unit> top", "banner 0 load", "full-screen 1 show", ...
    std::vector<std::string> calls;

    /// The most recently created full-screen advert; nullptr when none.
    FullScreen* lastFullScreen() const {
        return fullScreens.empty() ? nullptr : fullScreens.back().get();
    }
    Banner* lastBanner() const { return banners.empty() ? nullptr : banners.back().get(); }

  private:
    void record(const char* kind, int index, const std::string& what);
};

}  // namespace glim
