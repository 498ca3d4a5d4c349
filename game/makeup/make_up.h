// MakeUp: the make-up scene's controller; it also switches the scene into its dress-up layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/ads/ads_calling.h"

namespace glim {

template <class T>
class TypeBuilder;
class AudioSource;
class Camera;
class ScrollRect;
class Sprite;
class Texture2D;

class MakeUp : public AdsCalling {
  public:
    // Set in the scene.
    /// The category bar: child 0's child 0 holds groups, each group holds category buttons.
    Ref<GameObject> lowerSelectionPanel;
    /// One item panel per category as children; carries the scroll view. Its parent is the panel
    /// frame, opened and closed by scaling in y.
    Ref<GameObject> ObjectPanels;
    /// The frame's close button.
    Ref<GameObject> LowerButton;
    Ref<Camera> paintCam;
    Ref<Camera> mostfront;
    Ref<Camera> hairsCam;
    /// Backdrop of dress-up mode.
    std::shared_ptr<Sprite> DressUpBG;
    /// Carries the UI image that shows the backdrop.
    Ref<GameObject> background;
    /// The camera rig whose size and height follow the mode; the dress-up frames it too.
    std::vector<Ref<Camera>> camera;
    /// The lens plate, shown in make-up mode only.
    Ref<GameObject> eyeBallPlate;
    Ref<GameObject> indicator;
    /// The UI canvas hidden while a screenshot is taken.
    Ref<GameObject> cnvasForDisable;
    /// [1] the menu toggle button, [0] where it stands while a banner is shown.
    std::vector<Ref<GameObject>> tooglebtn;
    /// [1] the go-to-dress-up button, [0] where it stands while a banner is shown.
    std::vector<Ref<GameObject>> btnForDressUp;
    Ref<ScrollRect> DressUpScroll;
    Ref<GameObject> Model;
    Ref<GameObject> EyeShades;

    // Brushes and lips (the brushes themselves come with their own tools).
    /// The lips: children 0, 1, 2 are the three lip shapes; carries the lip sound.
    Ref<GameObject> modelLips;
    /// [0] the brush holder, [1] the on-screen anchor, [2] the off-screen anchor.
    std::vector<Ref<GameObject>> brushBase;
    /// The lens tray; travels between the brush holder's anchors.
    Ref<GameObject> eyeBallsBase;
    std::shared_ptr<Texture2D> refEyeShadeTex;
    std::shared_ptr<Texture2D> refBlushTex;
    /// [0] the lashes canvas, [1] its blank state.
    std::vector<std::shared_ptr<Texture2D>> eyeLashesTex;
    /// Fully transparent, the size of the canvases.
    std::shared_ptr<Texture2D> transparent;
    /// The holder has been brought on screen since the item panel opened.
    bool isBrushCalled = false;
    /// Screen point (pixels, and depth) of the dragged brush's tip; the make-up painters paint
    /// there.
    Vec3 brushTipPos{};
    /// Lip-animation requests since the last animation.
    int canLipsAnimat = 0;

    // Found or set at run time.
    Ref<AudioSource> BtnAS;
    Ref<AudioSource> ItemAS;
    Ref<GameObject> backPanel;
    int selectedItemPanel = 0;
    Ref<GameObject> dressUpPanel;
    Ref<GameObject> dressUpLoading;
    Ref<GameObject> MakeUpButtons;
    Ref<GameObject> dressUp;
    std::shared_ptr<Sprite> makeUpBG;
    bool istoggleOpan = false;
    Ref<GameObject> toggleManu;
    bool canIndicate = true;
    Ref<GameObject> toast;

    void awake() override;
    void update() override;

    // Item panels.
    void SelectedItem(int item);
    /// Deferred call of SelectedItem.
    void SelectedItemPanel();
    void LowerSelectionButton();
    /// Completion of the panel frame's closing.
    void Panel();

    // Leaving.
    void ActiveBackPanel();
    void YesToExit();
    void NoToExit();
    void Home();

    // Make-up mode and dress-up mode.
    void DressUpPanel();
    void GoingForDressUp();
    void NotGoingForDressUp();
    /// Lays the scene out for GlobalValues::selectedSceneToUse (1 dress-up, else make-up).
    void SettingDressUpPanel();
    /// Fades the loading image in, switches the layout behind it, then hides it.
    Routine DressUpLoadingRoutine();

    void ToggleManu();

    // Toast.
    void ToastCalled(std::string str);
    void ShowToast();
    void CanvasUseable();
    Routine ToastFade();

    void StartIndication();
    Routine Indication();

    // Camera sizes, set by the zoom tweens at every step.
    void mostFrontCam(float value);
    void HairsCam(float value);
    void PaintCamGetValue(float value);
    void GetValue(float value);

    // Lips.
    /// Every third request animates the lips.
    void LipsAnimationStart();
    /// Requests the lip animation after 0.3 s.
    void CallLipsAnimation();
    Routine LipsAnimation();

    static void describe(TypeBuilder<MakeUp>& t);

  private:
    void playButtonClick();
    /// The category buttons of the make-up bar.
    std::vector<GameObject*> categoryButtons() const;
    void putBrushesAway();
    void frameCameras(float size, float y);
    void playSalonMusic();

    // Where the model and the eye shade stood when the scene began, for the way back to make-up.
    Vec3 modelStartPosition_{}, modelStartScale_{1, 1, 1};
    Vec3 eyeShadesStartPosition_{}, eyeShadesStartScale_{1, 1, 1};
    bool startPlacementSaved_ = false;
};

}  // namespace glim
