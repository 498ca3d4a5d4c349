// Ads_Script: the one advert service of the game: the top banner and the full-screen advert.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/ads_sdk_wrapper.h"

namespace glim {

template <class T>
class TypeBuilder;

class Ads_Script : public Behaviour {
  public:
    /// The one live advert service; empty until the first one starts.
    static Ref<Ads_Script> current;
    /// Set by every show-banner request and never cleared: screens keep their top buttons out of
    /// the banner's way while it is set.
    static bool Banner_Shown;
    /// A full-screen advert has been closed; the next frame loads a fresh one.
    static bool Interstitial_Shown;
    /// The banner of that slot is hidden again as soon as it loads.
    static bool DontShowOnLoad1;
    static bool DontShowOnLoad2;

    /// Set in the template: the SDK wrapper on the same object.
    Ref<AdsSdkWrapper> ads;

    void start() override;
    void update() override;

    void RequestBanner1();
    void RequestBanner2();
    void ShowBanner1();
    void ShowBanner2();
    void HideBanner1();
    void HideBanner2();
    /// Shows the loaded full-screen advert, or logs that there is none yet.
    void Show_Interstitial_Ads();
    void Show_Video_Ads() { Show_Interstitial_Ads(); }
    void ShowFullScreenAd() { Show_Interstitial_Ads(); }
    /// A full-screen advert is loaded and can be shown.
    bool IsInterReady() const;
    /// Starts loading a fresh full-screen advert when the last load failed. A failure is not
    /// retried on a timer, but a player who asks again later (the network back) can get one.
    void ReloadInterstitialIfFailed();

    static void describe(TypeBuilder<Ads_Script>& t);

  private:
    void requestInterstitial();
    void requestBanner(int slot);
    void bannerLoaded(int slot);
    AdsSdkWrapper* wrapper() const;
};

}  // namespace glim
