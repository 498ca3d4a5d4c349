// HouseAdvertSdk: the desktop advertising SDK: it serves our own promotion pictures as a banner
// strip and as a full-screen advert with a close button.
//
// Loads finish after a delay of real time and either fill or fail, as the settings say when the
// load starts:
//   "HouseAds.LoadDelay"  milliseconds until a load finishes (default 1500; below 0 counts as 0)
//   "HouseAds.Fill"       1 every load fills (default); 0 every load fails with "no fill"
// Both sit in the settings store, so tests, scripts and a player who wants no adverts can set them.
// The adverts are screen overlays kept across scene changes, drawn above the game's own UI and
// silent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/services/advert_sdk.h"

namespace glim {

class HouseAdvertSdk : public AdvertSdk {
  public:
    static constexpr const char* LoadDelayKey = "HouseAds.LoadDelay";
    static constexpr const char* FillKey = "HouseAds.Fill";
    static constexpr int DefaultLoadDelayMs = 1500;

    /// The banner strip, in logical pixels of the 1080 x 1920 screen.
    static constexpr float BannerWidth = 1080;
    static constexpr float BannerHeight = 160;
    /// The full-screen advert's close button, in the top right corner.
    static constexpr float CloseButtonSize = 150;
    static constexpr float CloseButtonMargin = 36;
    /// Above every canvas of the game; the full-screen advert above the banner.
    static constexpr int BannerSortingOrder = 30000;
    static constexpr int FullScreenSortingOrder = 31000;

    /// `pictureCount` promotion pictures "Promos/0Ad" ... take turns in the full-screen advert;
    /// the banner shows "Promos/banner".
    explicit HouseAdvertSdk(int pictureCount = 25);
    ~HouseAdvertSdk() override;
    HouseAdvertSdk(const HouseAdvertSdk&) = delete;
    HouseAdvertSdk& operator=(const HouseAdvertSdk&) = delete;

    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;
    std::shared_ptr<FullScreenAdvert> createFullScreen(const std::string& unitId) override;
    /// Finishes the loads that are due, then delivers the notifications.
    void step() override;
    /// The banner strips leave the frame until the end of the next one.
    void stepAsideForCapture() override;
    /// The banners are out of the frame for a capture.
    bool asideForCapture() const { return asideUntilFrame_ >= 0; }

    class Banner;
    class FullScreen;

  private:
    struct LoadPlan {
        double dueAt = 0;
        bool fills = true;
    };
    static LoadPlan planLoad();
    static double now();
    void finishBanner(const std::shared_ptr<Banner>& banner);
    void finishFullScreen(const std::shared_ptr<FullScreen>& advert);
    int takePicture();

    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<FullScreen>> fullScreens_;
    int pictureCount_;
    int nextPicture_ = 0;
    int asideUntilFrame_ = -1;  // last frame the banners stay out of; -1 when they are in
};

class HouseAdvertSdk::Banner : public BannerView {
  public:
    Banner(HouseAdvertSdk& sdk, std::string unitId, BannerPosition position);
    ~Banner() override;

    void load(const AdvertRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    /// An advert has arrived and the banner is not hidden.
    bool visible() const { return loaded_ && shown_ && !isDestroyed(); }
    bool loading() const { return loading_; }
    /// The strip's root object while it exists (it is kept while hidden).
    GameObject* overlay() const { return overlay_.get(); }

  private:
    friend class HouseAdvertSdk;
    void refresh();
    void buildOverlay();

    HouseAdvertSdk* sdk_;  // null once the SDK is gone
    BannerPosition position_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    LoadPlan plan_;
    Ref<GameObject> overlay_;
};

class HouseAdvertSdk::FullScreen : public FullScreenAdvert {
  public:
    FullScreen(HouseAdvertSdk& sdk, std::string unitId);
    ~FullScreen() override;

    void load(const AdvertRequest& request) override;
    bool isLoaded() const override { return loaded_ && !isDestroyed(); }
    void show() override;
    void destroy() override;

    bool loading() const { return loading_; }
    bool showing() const { return overlay_.get() != nullptr; }
    /// The overlay's root object while it is shown.
    GameObject* overlay() const { return overlay_.get(); }
    /// What the close button does.
    void close();

  private:
    friend class HouseAdvertSdk;
    void buildOverlay(int picture);
    void removeOverlay();

    HouseAdvertSdk* sdk_;  // null once the SDK is gone
    std::weak_ptr<FullScreen> self_;
    bool loading_ = false;
    bool loaded_ = false;
    LoadPlan plan_;
    Ref<GameObject> overlay_;
};

}  // namespace glim
