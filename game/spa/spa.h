// Spa: the spa scene's controller: tool groups in the lower panel, the order of items, the
// progress bar, completion effects, rating and leaving, and the steps the spa tools run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/common/ads_calling.h"

namespace glim {

template <class T>
class TypeBuilder;
class AudioSource;
class Image;
class Material;
class MeshRenderer;
class Sprite;
class SpriteRenderer;
class Texture2D;

class Spa : public AdsCalling {
  public:
    /// Tool groups, put in one after another.
    static constexpr int LastGroup = 4;
    /// Water drops on the face, foam spots, eyebrow hairs, pimples (and their spots).
    static constexpr int DropCount = 15;
    static constexpr int FoamSpots = 8;
    static constexpr int EyeBrowHairs = 10;
    static constexpr int Pimples = 7;

    // [SECTION] lower panel, progress bar, effects, leaving
    /// [0] the lower panel (each child but the last is a tool group), [1] where it goes while
    /// the groups are exchanged.
    std::vector<Ref<GameObject>> lowerPanel;
    /// The face-mask canvas texture; cleared to transparent between passes.
    std::shared_ptr<Texture2D> paintingSprite;
    /// [0] the progress bar (the image on its first child shows the fill), [1] a reference place.
    std::vector<Ref<GameObject>> progressBar;
    /// Particle effects, one per child (seven at least).
    Ref<GameObject> fireCrackers;
    /// A full-screen white image, inactive until used.
    Ref<GameObject> flash;
    /// [1] the home button, [0] where it stands while a banner is shown.
    std::vector<Ref<GameObject>> homeBtn;
    /// [1] the done button, [0] where it stands while a banner is shown.
    std::vector<Ref<GameObject>> tickBtn;
    /// The last item reached in the current group by the in-order advances.
    int CurrentItemNum = 0;
    Ref<AudioSource> BtnAS;
    Ref<GameObject> backPanel;
    Vec3 lowerPanelpos{};
    /// Group exchanges requested.
    int LowerPanelCount = 0;
    /// The tool group shown (0 to 4).
    int canUsePanel = 0;
    /// The rating pop-up, at scale 0 until shown.
    Ref<GameObject> ratePanel;
    Ref<GameObject> tick;
    Ref<GameObject> loadingPanel;

    // [SECTION] washing and drying
    /// The shower: child 0 is the water, whose child 1 carries the water's box collider.
    Ref<GameObject> shower;
    /// The model's hair: child 0 and 1 are other looks; children from 2 on carry box colliders.
    Ref<GameObject> hair;
    /// Holds the 15 water drops.
    Ref<GameObject> face;
    /// Mode set by the scene; the shower treats 2 specially and then sets 3.
    int UsingObject = 0;
    std::shared_ptr<Sprite> drop;
    bool useDrop = false;
    /// Finished washes; picks the blemish set a mask wash fades (0 dust, 1 freckles, 2 dark eyes).
    int usedMaskBrushes = 0;
    /// The towel holder; slides 3.5 units left after a shower and back after drying.
    Ref<GameObject> TowelBG;
    int FaceFoamCount = 0;
    /// Holds the 8 foam spots.
    Ref<GameObject> Foams;
    /// Finished foam applications.
    int FoamCount = 0;
    /// Layers on the face that the first and the second foam wash fade out.
    Ref<SpriteRenderer> Dirt;
    Ref<SpriteRenderer> Spot;
    bool dryerWorkDone = false;
    int dropsCleaned = 0;
    float progessAmount = 0;

    // [SECTION] face mask
    /// Screen point of the mask brush's tip; the mask painter paints there.
    Vec3 brushTipPos{};
    /// The painted mask's renderer; the wash lowers its alpha.
    Ref<MeshRenderer> maskMat;
    /// The mask painter paints while this is false.
    bool brushUsed = false;
    Ref<GameObject> dust;
    std::vector<std::shared_ptr<Material>> maskmaterials;
    Ref<GameObject> frackles;
    Ref<GameObject> darkEyes;
    /// Index of the next mask material.
    int useableMaskMat = 0;

    // [SECTION] cucumbers and clock, eyebrows, pimples
    /// [0] the clock (child 0 is its hand), [1] where it is shown.
    std::vector<Ref<GameObject>> clock;
    int eyeBrowRemoving = 0;
    int pimplesCount = 0;
    /// The look of a cleaned pimple.
    std::shared_ptr<Sprite> AfterPimples;
    /// Spots removed.
    int PimpleSpot = 0;
    Ref<AudioSource> ClockAS;
    Ref<AudioSource> PimpleAS;
    Vec3 clockPos{};
    int collidedCocumbers = 0;
    /// Set when the second slice lands; kept for the rest of the app's run.
    static bool CocumberDone;
    Ref<GameObject> lastCocumber;
    Vec3 tweez{};
    Ref<GameObject> tweezObj;
    Vec3 pimpleCleaner{};
    Ref<GameObject> pimpleClreanerObj;
    Vec3 PimpletSpotCleanerPos{};
    Ref<GameObject> PimpleSpotCleanerObj;

    /// The controller on the main camera; nullptr when there is none.
    static Spa* fromMainCamera();

    /// The progress bar's fill, 0..1. It is kept here too, so the tools work without a bar.
    float progressFill() const { return progressFill_; }
    /// Clamped to 0..1 (NaN reads as 0).
    void setProgressFill(float value);

    // [SECTION] life cycle, panel, effects
    void awake() override;
    void start() override;
    void update() override;
    void LowerPanelObjectsSelection();
    void LowerPanelAnimation();
    void ScalingObject();
    void ActivateNextItem(int itemNum);
    void SelectedObjectPS(Ref<GameObject> obj);
    Routine FlashLightOn();
    Routine FlashLightOff();
    Routine PSOnCompletionSPA();
    void RatePanel();
    void GoingToRate();
    void NotRatingYet();
    void Tick();
    void TickAnimation();
    void ShowBackPanel();
    void YesToExit();
    void NoToExit();
    void Home();
    void NextScene(std::string sceneName);
    Routine LoadScene(std::string scene);
    void GetValue(float value);
    void TextureClearing();

    // [SECTION] washing and drying
    void EnableShower(Ref<GameObject> shower);
    void DisableShower(Ref<GameObject> shower);
    void DisableBlueFaceFoam(Ref<GameObject> obj);
    void DisableMaskShower(Ref<GameObject> maskShower);
    Routine disablingMaskShower(Ref<GameObject> maskShower);
    void ResetFoam();
    void DryingFace();
    void ResetTowel();
    void ResetDrop();
    void TowelUsing(Ref<GameObject> towel);
    void DryerUsed(Ref<GameObject> dryer);
    void TowelUsed();
    Routine HairChanging();
    void EnableHairColliders();
    void FoamShowerUsed(Ref<GameObject> shower);

    // [SECTION] face mask
    void EnableBrushMasking(Ref<GameObject> brush);
    void YellowBrushUsed(Ref<GameObject> brush);
    void DisableBrush(Ref<GameObject> brush);
    void UsingShowerForMask(Ref<GameObject> maskShower);
    void updateFaceMat();

    // [SECTION] cucumbers and clock, eyebrows, pimples
    void EnableCocumber(Ref<GameObject> cocumber);
    void DisableCocumber(Ref<GameObject> cocumber);
    void CocumberCollided(Ref<GameObject> eye, Ref<GameObject> cocumber);
    void ClockMovement();
    void ClockUsed();
    void HideCocumber();
    void EnableTweezer(Ref<GameObject> tweezer);
    void DisableTweezer(Ref<GameObject> tweezer);
    void EnableTweezerScript();
    void PimpleRemover(Ref<GameObject> pimpleRemover);
    void DisablePimpleRemover(Ref<GameObject> pimpleRemover);
    void ChackPimple();
    void ResetPimpleSpot();
    void PimpleSpotRemover(Ref<GameObject> pimpleStopCleaner);
    void DisablePimpleSpotCleaner(Ref<GameObject> pimpleStopCleaner);
    void CheckPimpleSpots();

    /// Zooms the main camera to `size` through GetValue (3 in, 5 out).
    void zoomCamera(float size);
    /// Scales an object to 1.1 and back, without end; the mark of the item to use next.
    static void pulse(GameObject* obj);
    /// The current group (lowerPanel[0]'s child canUsePanel); nullptr when missing.
    GameObject* currentGroup() const;

    static void describe(TypeBuilder<Spa>& t);

  private:
    void warnAboutMissingParts() const;
    void playClick();
    void slideTowelHolder(float dx, float delay);
    /// The blemish set a mask wash fades now; nullptr past the third.
    GameObject* blemishesToFade() const;
    float progressFill_ = 0;
};

}  // namespace glim
