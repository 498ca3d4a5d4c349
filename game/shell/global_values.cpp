// Initial values of the cross-scene state, set once when the program starts.
#include "game/shell/global_values.h"

#include "engine/services/app_info.h"

namespace glim {

// Defines the state that scenes share, with the values it holds until a scene changes them. Being
// static, it outlives scene loads, which is how the home screen finds its music object again.
std::string GlobalValues::bannerID1 = "glimmerly-house-banner";
std::string GlobalValues::bannerID2 = "glimmerly-house-banner";
std::string GlobalValues::interstitialID = "glimmerly-house-interstitial";
int GlobalValues::selectedSceneToUse = 0;
bool GlobalValues::isDirectlyUsingDressUp = true;
int GlobalValues::selectedCatagory = 0;
int GlobalValues::selectedItem = 0;
Ref<GameObject> GlobalValues::soundObj;
bool GlobalValues::isSoundInstantiated = false;
bool GlobalValues::isComingFromHome = true;
std::string GlobalValues::likeUs = "https://www.facebook.com/glimmerlygames";
// Computed during static initialisation, so packageIdentifier() cannot count on anything that
// start-up code sets later.
std::string GlobalValues::rateUs = GlobalValues::storePageLink(AppInfo::packageIdentifier());

std::string GlobalValues::storePageLink(const std::string& packageIdentifier) {
    return std::string(StoreWebAddress) + packageIdentifier;
}

}  // namespace glim
