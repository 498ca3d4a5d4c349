// GlobalValues: the player's choices and fixed links that outlive any one scene.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace glim {

class GlobalValues {
  public:
    GlobalValues() = delete;

    // Advert unit ids of the house advert service (both banner slots share one id).
    static std::string bannerID1;
    static std::string bannerID2;
    static std::string interstitialID;

    /// Layout of the make-up scene: 0 make-up mode, 1 dress-up mode.
    static int selectedSceneToUse;
    /// The make-up scene was opened from the selection screen straight into dress-up mode.
    static bool isDirectlyUsingDressUp;
    /// The open dress-up category; also the settings key of its lock list.
    static int selectedCatagory;
    /// The locked item the player tapped last, within the open category.
    static int selectedItem;

    /// The music object, kept alive across scene changes.
    static Ref<GameObject> soundObj;
    static bool isSoundInstantiated;
    /// The selection screen is being entered from the home screen.
    static bool isComingFromHome;

    /// The maker's social page.
    static std::string likeUs;
    /// The store page of this app: the store's details address with our package identifier.
    static std::string rateUs;

    /// The store's web address for app details; the package identifier is appended directly.
    static constexpr const char* StoreWebAddress = "https://play.google.com/store/apps/details?id=";
    /// The store's public web host; the share text links to its app-details page.
    static constexpr const char* StoreWebHost = "https://play.google.com";
    /// Builds the store page link for a package identifier.
    static std::string storePageLink(const std::string& packageIdentifier);

    /// Every value back to what a fresh start of the program has (test rigs call it first).
    static void reset();
};

}  // namespace glim
