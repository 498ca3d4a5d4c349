// Dressup: the dress-up controller: categories and their framing, the side panel, lock icons, the
// eight item handlers with their cross-fades, the unlock pop-up and the rating prompt.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/common/ads_calling.h"
#include "game/dressup/connectivity_probe.h"

namespace glim {

template <class T>
class TypeBuilder;
class AudioSource;
class Camera;
class MakeUp;
class SpriteRenderer;

class Dressup : public AdsCalling {
  public:
    /// Statuses from 200 to 298 count as online.
    static constexpr int ProbeTimeoutMs = 2000;
    /// Settings key of the address the connectivity probe asks for.
    static constexpr const char* ProbeUrlKey = "ProbeUrl";
    static constexpr const char* DefaultProbeUrl =
        "http://connectivitycheck.gstatic.com/generate_204";
    /// How much of the probe's answer is read and returned.
    static constexpr std::size_t ProbeLength = 80;

    // Set in the scene.
    /// The dress-up bar: child 0's child 0 holds groups of category buttons.
    Ref<GameObject> lowerBar;
    /// [0] where the side panel opens, [1] the side panel, [2] where the bar and the panel hide.
    std::vector<Ref<GameObject>> sidePanel;
    /// Closes the side panel; scaled in while it is open.
    Ref<GameObject> LowerpanelButton;
    /// The shoe display shown while the shoes are open.
    Ref<GameObject> ShoesTex;

    // Found or set at run time.
    Ref<GameObject> modelDress;
    Ref<GameObject> hair;
    Ref<GameObject> shoes;
    Ref<GameObject> necklesS;
    Ref<GameObject> earRings;
    Ref<GameObject> Crown;
    Ref<GameObject> bag;
    Ref<GameObject> popUpManu;
    /// The make-up controller's camera rig; entries 0 to 3 are framed.
    std::vector<Ref<Camera>> makeUpCams;
    Ref<AudioSource> BtnAS;
    Ref<AudioSource> ItemAS;
    Ref<AudioSource> ShoesAS;
    /// The open category (not an item number).
    int selectedItem = 0;
    /// The bar's home position; (0, 0, 0) until the first category opens.
    Vec3 LowerPanelPos{};
    Vec3 sidePanelPos{};
    bool isSidePanelPosSaved = false;
    /// Category openings since the scene last switched into dress-up mode.
    int rateCount = 0;
    bool isLoaded = false;
    /// The item list of the last item change.
    Ref<GameObject> objParent;
    Ref<GameObject> ratingPanel;

    void start() override;

    // Categories and the side panel.
    void OnDressUp();
    void CheckToUnlockItems();
    void CatagorySelection(int catagory);
    void DressupLowerButton();
    void HideLowerBar();
    void FirstCam(float value);
    void SecondCam(float value);
    void ThirdCam(float value);
    void FourthCam(float value);
    void CanCallPanel();
    void SidePanel();
    void MoveBack();

    // Items.
    void DressSelected(int index);
    void TopSelected(int top);
    void BottomSelected(int bottom);
    void HairSelected(int hairs);
    void ShoesSelected(int shoe);
    void SelectedNeckless(int neckless);
    void SelectedEarRings(int earRing);
    void SelectedBag(int bags);
    /// The make-up scene switching into dress-up mode starts the rating prompt's count again.
    void ResetRateCount() { rateCount = 0; }

    // Cross-fades; `list` is the item list whose buttons come back at the end.
    Routine changingDress();
    Routine FadingDress(Ref<GameObject> list);
    Routine ChangingBottom();
    Routine FadingBottom(Ref<GameObject> list);
    Routine ChangingHair();
    Routine FadingHair(Ref<GameObject> list);
    Routine ChangingShoes();
    Routine FadingShoes(Ref<GameObject> list);
    Routine ChangingTop(Ref<GameObject> list);
    Routine ChangingNeckless(Ref<GameObject> list);
    Routine ChangingEarRings(Ref<GameObject> list);
    Routine ChangingBag(Ref<GameObject> list);

    // Unlocking and rating.
    void HidePopUpManu();
    void PixleArt();
    void WatchAdToUnlockItem();
    void ShowRatingPanel();
    void RateUs();
    void NotRatingYet();
    /// Closes the rating prompt, else the unlock pop-up, as their own buttons do; false when
    /// neither is up. The back key comes here first.
    bool closeTopPopUp();
    /// True when the probe address answers with a status from 200 to 298. Blocks the caller for
    /// up to ProbeTimeoutMs; WatchAdToUnlockItem asks off the main thread instead.
    bool CheckForInternet();
    std::string GetHtmlFromUri(std::string resource);

    static void describe(TypeBuilder<Dressup>& t);

  private:
    static std::string probeUrl();
    Routine unlockAfterProbe(std::shared_ptr<const ConnectivityProbe::Answer> answer, int category,
                             int item);
    /// The probe of the last "watch an advert" tap; a tap while it waits does nothing more.
    std::shared_ptr<const ConnectivityProbe::Answer> probe_;
    /// The locked item the unlock pop-up shows. The pop-up stays up while the player opens
    /// another category, so what it earns is kept here rather than read back from what is open.
    struct LockedItem {
        int category;
        int item;
    };
    std::optional<LockedItem> popUpItem_;
    bool unlockPopUpUp_ = false;
    bool ratingPromptUp_ = false;
    LockedItem itemToUnlock() const;

    enum class Member { Dress, Top, Bottom, Hair, Shoes, Neckless, EarRings, Bag };
    void changeItem(Member member, int n);
    void frameCameras(float size, Vec3 position, const char* onLastComplete);
    std::vector<GameObject*> categoryButtons() const;
    /// Item list c of the side panel's scroll view; nullptr when there is none.
    GameObject* itemList(int c) const;
    GameObject* scrollView() const;
    /// The category of an item list: its place in the scroll view (the open one if not found).
    int categoryOf(GameObject* list) const;
    MakeUp* makeUp() const;
    void playButtonClick();
    Routine crossFade(Ref<GameObject> layer, Ref<GameObject> list);
};

}  // namespace glim
