// CustomAds: the home screen's cross-promotion panel: six tiles showing our other apps in a
// stored order, a tapped app opening in the store and going to the back of the order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;

class CustomAds : public Behaviour {
  public:
    /// Package identifiers of the promoted apps; app number n is entry n.
    std::vector<std::string> appUrls;
    /// The display order: a permutation of the app numbers.
    std::vector<int> AdsSequence;
    /// Every app that has been on a tile since the panel started, each mapped to itself.
    std::map<int, int> DisplayAdsIndex;
    /// Position in AdsSequence of the next app to put on a tile.
    static int currentAdIndex;
    /// A panel of this process has already been kept across scene changes.
    static bool ads_intialised;

    /// Set in the scene: the six tiles, each a button with an image, named by the app it shows
    /// (at first numbers that are no app's).
    Ref<GameObject> Ad_Holder1;
    Ref<GameObject> Ad_Holder2;
    Ref<GameObject> Ad_Holder3;
    Ref<GameObject> Ad_Holder4;
    Ref<GameObject> Ad_Holder5;
    Ref<GameObject> Ad_Holder6;

    /// The apps we promote, in their fixed order.
    static const std::vector<std::string>& promotedApps();
    /// The store page of an app.
    static std::string storeLink(const std::string& packageIdentifier);

    void awake() override;
    void start() override;

    /// A tap on a tile that shows an app opens it and sends it to the back; every call then puts
    /// the next app of the order on the tile.
    void switchAds(GameObject* Holder);
    /// The next app of the order (in turn, not at random).
    int RandomAdsIndex();
    /// Moves the app to the end of the order and stores the order.
    void swapAdsValues(int old_Ad_Id);
    void setSequenceOfAds();
    void updateAdsSequence();
    void ResetSequenceOfAds();
    void openAppUrl(int id);

    static void describe(TypeBuilder<CustomAds>& t);

  private:
    int appCount() const { return static_cast<int>(appUrls.size()); }
    bool sequenceIsPermutation() const;
};

}  // namespace glim
