// MakeUp: the make-up scene's controller; it also switches the scene into its dress-up layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/color.h"
#include "game/common/ads_calling.h"
#include "game/shell/brush_tip_source.h"

namespace glim {

template <class T>
class TypeBuilder;
class AudioSource;
class Camera;
class ScrollRect;
class Sprite;
class SpriteRenderer;
class Texture2D;

class MakeUp : public AdsCalling, public BrushTipSource {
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

    // Brushes and lips.
    /// The lips: children 0, 1, 2 are the three lip shapes; child 1's child 0 is the fade overlay
    /// of the lipstick cross-fade. Carries the lip sound.
    Ref<GameObject> modelLips;
    /// [0] the brush holder, [1] the on-screen anchor (its child 0 is the working point of a
    /// chosen brush), [2] the off-screen anchor. The holder's children: 0 eye shade, 1 lashes,
    /// 2 blush, and last the rest point the brushes are put back to.
    std::vector<Ref<GameObject>> brushBase;
    std::shared_ptr<Texture2D> refEyeShadeTex;
    std::shared_ptr<Texture2D> refBlushTex;
    /// [0] the lashes canvas, [1] its blank state.
    std::vector<std::shared_ptr<Texture2D>> eyeLashesTex;
    /// Fully transparent, the size of the canvases.
    std::shared_ptr<Texture2D> transparent;
    /// Icon of the lashes brush for each lashes item.
    std::vector<std::shared_ptr<Sprite>> lashesIcons;
    /// Sparkle colour for each lipstick item.
    std::vector<Color> lipstickColors;
    /// Its children carry the lipstick sparkles.
    Ref<GameObject> lipPS;
    Ref<SpriteRenderer> EyeBrow;

    // Eyes and lenses.
    /// The model's two eyes, the lens targets: each tagged "Lens", with a sprite and a 2D collider.
    std::vector<Ref<GameObject>> modelEyeBalls;
    /// The lens tray; its two children are the draggable lenses. Travels between the brush
    /// holder's anchors.
    Ref<GameObject> eyeBallsBase;
    /// Shown while the eyes are open.
    std::vector<Ref<GameObject>> openEyeItems;
    /// Shown while the eyes are closed (the lids); some operations use element 0 only.
    std::vector<Ref<GameObject>> closeEyeItems;
    /// Lens pictures; lens number k uses element k - 1.
    std::vector<std::shared_ptr<Sprite>> EyeLens;

    // Brush state.
    /// The holder has been brought on screen since the item panel opened.
    bool isBrushCalled = false;
    /// Rotation about z of the active brush at rest, degrees.
    float brushAngle = 0;
    /// Rotation about z of the active brush while dragged, degrees; also tells the active brush:
    /// 0 eye shade, 85 lashes, any other blush.
    float brushAngleToDrag = 0;
    /// Where a dragged brush returns to: saved at the first brush drag of the visit.
    Vec3 initialPos{};
    /// The active brush under the holder: 0 eye shade, 1 lashes, 2 blush.
    int brushType = 0;
    /// Screen point (pixels, and depth) of the dragged brush's tip; the painters read it.
    Vec3 brushTipPos{};
    int selectedEyeShade = 0;
    int SelectedEyeBrows = 0;
    int selectedEyeLashes = 0;
    int selectedBlush = 0;
    bool isBrushPosSave = false;
    /// Lip-animation requests since the last animation.
    int canLipsAnimat = 0;

    // Lens state.
    /// World position of the dragged lens when its drag began.
    Vec3 EyeInitialPos{};
    /// Quick blinks so far.
    int eyeBlinkingCount = 0;
    /// The lens button pressed last.
    Ref<GameObject> eyeBall;

    /// The last screen capture of the look.
    std::shared_ptr<Texture2D> ss;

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

    Vec3 brushTip() const override { return brushTipPos; }

    void awake() override;
    void start() override;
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

    // Brushes.
    void EyeShade();
    void EyeLashes();
    void Blush();
    /// Deferred call of a brush swap: the lashes brush shows the chosen icon.
    void SelectedBrushToUse();
    void BeginDragBrush(GameObject* brush);
    void EndDragBrush(GameObject* brush);
    /// After a brush has flown back: it may be dragged again, and the lips may animate.
    Routine BrushBack(Ref<GameObject> brush);
    void Eyebrows();

    // Lips.
    void SelectedLipstick();
    /// Fades the new lipstick in over the lips, then lets its buttons be pressed again.
    Routine LipstickColorChange(Ref<GameObject> buttons);
    /// Deferred call after the lipstick fade: the lip blink and the lip sound.
    void LipstickAnim();
    Routine LipsBlink();
    /// Every third request animates the lips.
    void LipsAnimationStart();
    /// Requests the lip animation after 0.3 s.
    void CallLipsAnimation();
    Routine LipsAnimation();

    // Lenses and eyes.
    void SelectedEyeBall();
    /// Completion of the tray's trip off screen: the new lenses go on it.
    void PutLensesOnTray();
    /// Completion of the tray's trip back: the lenses pulse and the buttons work again.
    void LensesReady();
    void BeginDragEyeBall(GameObject* lens);
    void afterEyeBallDrag(GameObject* lens);
    /// Completion of a lens's flight back: both lenses may be dragged again.
    void LensesDraggable();
    Routine LensBack(Ref<GameObject> lens);
    /// Holds the eyes open (true), or lets them blink again (false).
    void DontBlickEyes(bool isUsingLens);
    /// Holds the eyes closed (true), or lets them blink again (false).
    void ClosedEyes(bool isClosedEyes);
    /// Four quick blinks, then blinking on the usual schedule.
    void BlinkEyesFastly();
    /// One blink: closed for 0.2 s.
    void BlinkEyeStart();

    // Saving and sharing the look.
    void SaveSS();
    void ShareSS();
    Routine SaveLook();
    Routine ShareLook();

    static void describe(TypeBuilder<MakeUp>& t);

  private:
    void playButtonClick();
    /// The pressed item button's index among its siblings; -1 (with a warning) when none is.
    int pressedItem(const char* what) const;
    /// Shared by the three brush items.
    void chooseBrush(float restAngle, float dragAngle, int type, int item, const char* reference);
    void showBrush();
    void swapBrush();
    GameObject* activeBrush() const;
    void lashesIcon();
    /// Tweens the four cameras' sizes to `size` over `time`.
    void zoomCameras(float size, float time);
    void setEyesOpen(bool open);
    void stopBlink();
    /// A blink routine scheduled by name, repeating.
    void scheduleBlink(float first, float interval);
    /// Reads the drawn frame into ss; call at the end of a frame.
    bool captureScreen();
    /// Hides what is not part of the look (the UI canvas, the brush cup and the lens case) for
    /// the next captured frame, and brings it back.
    void hideForCapture();
    void showAfterCapture();
    Routine blinkOnce();
    /// The category buttons of the make-up bar.
    std::vector<GameObject*> categoryButtons() const;
    void putBrushesAway();
    void frameCameras(float size, float y);
    void playSalonMusic();

    // Where the model and the eye shade stood when the scene began, for the way back to make-up.
    Vec3 modelStartPosition_{}, modelStartScale_{1, 1, 1};
    Vec3 eyeShadesStartPosition_{}, eyeShadesStartScale_{1, 1, 1};
    bool startPlacementSaved_ = false;

    RoutineHandle lipsAnimation_, lipsBlink_, lipstickFade_, blink_;
    /// Where the dragged lens sat on the tray, in the tray's space.
    Vec3 lensHome_{};
    /// The gallery took the last saved look.
    bool lookSaved_ = false;
    /// The lens plate was shown when a capture hid it.
    bool plateHiddenForCapture_ = false;
};

}  // namespace glim
