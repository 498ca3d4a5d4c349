// Initial values of the cross-scene state, set once when the program starts.
#include "game/common/global_values.h"

#include "engine/services/app_info.h"

namespace glim {

namespace {
// Holds the state that scenes pass to one another and gives each value its start value twice: in
// the initialisers at program start and in reset. The texts come from shared constants, but
// numbers and flags are written out in both places and must be changed together.
constexpr const char* BannerId = "glimmerly-house-banner";
constexpr const char* InterstitialId = "glimmerly-house-interstitial";
constexpr const char* LikeUsPage = "https://www.facebook.com/glimmerlygames";
}  // namespace

std::string GlobalValues::bannerID1 = BannerId;
std::string GlobalValues::bannerID2 = BannerId;
std::string GlobalValues::interstitialID = InterstitialId;
int GlobalValues::selectedSceneToUse = 0;
bool GlobalValues::isDirectlyUsingDressUp = true;
int GlobalValues::selectedCatagory = 0;
int GlobalValues::selectedItem = 0;
Ref<GameObject> GlobalValues::soundObj;
bool GlobalValues::isSoundInstantiated = false;
bool GlobalValues::isComingFromHome = true;
std::string GlobalValues::likeUs = LikeUsPage;
// Runs during static initialisation, so packageIdentifier must already work before main begins.
std::string GlobalValues::rateUs = GlobalValues::storePageLink(AppInfo::packageIdentifier());

void GlobalValues::reset() {
    bannerID1 = BannerId;
    bannerID2 = BannerId;
    interstitialID = InterstitialId;
    selectedSceneToUse = 0;
    isDirectlyUsingDressUp = true;
    selectedCatagory = 0;
    selectedItem = 0;
    // Cleared together with isSoundInstantiated below, so the flag never claims a music object
    // that the reference has lost.
    soundObj.reset();
    isSoundInstantiated = false;
    isComingFromHome = true;
    likeUs = LikeUsPage;
    rateUs = storePageLink(AppInfo::packageIdentifier());
}

std::string GlobalValues::storePageLink(const std::string& packageIdentifier) {
    return std::string(StoreWebAddress) + packageIdentifier;
}

}  // namespace glim
