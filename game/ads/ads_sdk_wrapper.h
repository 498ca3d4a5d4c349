// AdsSdkWrapper: the advert service's hold on the advertising SDK: its two banner slots and its
// full-screen advert, and their notifications.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/services/advert_sdk.h"

namespace glim {

template <class T>
class TypeBuilder;

class AdsSdkWrapper : public Behaviour {
  public:
    static constexpr int BannerSlots = 2;

    /// Hides the slot's banner (1 or 2), if any, puts a new standard banner at the top of the
    /// screen in its place and starts loading it with a plain request.
    void requestBanner(int slot, const std::string& unitId);
    bool hasBanner(int slot) const;
    void showBanner(int slot);
    void hideBanner(int slot);

    /// A new full-screen advert in place of the last one, loading at once.
    void requestFullScreen(const std::string& unitId);
    bool isFullScreenLoaded() const;
    /// The last full-screen load failed (or none was ever requested): nothing is on its way.
    bool fullScreenLoadFailed() const { return !fullScreen_ || fullScreenFailed_; }
    /// Shows the loaded full-screen advert; false when there is none to show.
    bool showFullScreen();

    /// Told on the main thread; failures are only logged.
    std::function<void(int slot)> onBannerLoaded;
    std::function<void()> onFullScreenClosed;

    void awake() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AdsSdkWrapper>& t);

  private:
    std::shared_ptr<BannerView>* bannerIn(int slot);
    const std::shared_ptr<BannerView>* bannerIn(int slot) const;

    std::array<std::shared_ptr<BannerView>, BannerSlots> banners_;
    std::shared_ptr<FullScreenAdvert> fullScreen_;
    bool fullScreenFailed_ = false;
};

}  // namespace glim
