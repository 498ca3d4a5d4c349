// PaintingScript: the player's hand in the pixel-art scene: taps and brush strokes onto cells,
// the brush modes, the tool menu and controls panel, day and night, and saving the paint layer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/gfx/color.h"
#include "engine/gfx/ray.h"
#include "engine/gfx/sprite.h"
#include "game/pixelart/drawing.h"

namespace glim {

template <class T>
class TypeBuilder;
class Camera;
class Image;
class SpriteRenderer;
class Toggle;
class testPan;

class PaintingScript : public Behaviour {
  public:
    /// A press and release closer than this (screen pixels) is a tap.
    static constexpr float TapDistance = 20;
    /// Frames a still finger is held before brush mode starts.
    static constexpr int LongPressFrames = 15;
    /// How far (screen pixels) a finger may wander and still count towards a long press.
    static constexpr float LongPressDistance = 10;
    /// The day/night background at night, in 0-255 units.
    static constexpr Color32 NightColor{45, 53, 72, 255};

    Ref<GameObject> ImageBoard;
    /// The paint layer (board child 1), bound by startPaint.
    Ref<SpriteRenderer> fillRenderer;
    std::shared_ptr<Sprite> FillSprite;
    std::shared_ptr<Texture2D> fillTexture;
    Ref<SpriteRenderer> patternRenderer;
    std::shared_ptr<Sprite> PatterSprite;
    std::shared_ptr<Texture2D> patternTexture;
    float brushRadious = 1;
    Drawing::Samples AntiAlias = Drawing::Samples::Samples32;
    Ref<Camera> pixleArtCam;
    Ref<testPan> panning_script;
    bool enablePainting = false;
    /// Allows one paint per pointer release.
    bool ondownpaint = true;
    Vec2 TDownPos;
    Vec2 TUpPos;
    float TouchDeltaPos = 2;
    Vec2 preDrag;
    int tempIndex = 0;
    bool BrushEnable = false;
    /// true: a long press starts brush mode; false: the brush button toggles it.
    bool LongPress_BrushButton = true;
    Vec3 touch_position;
    int timeCheck = 0;
    Ref<GameObject> brushIcon;
    Ref<GameObject> brushButton;
    /// Brush-button icon: [0] off, [1] on.
    std::vector<std::shared_ptr<Sprite>> brushes;
    Ref<GameObject> MenuPanel;
    /// Menu-toggle icon: [0] closed, [1] open.
    std::vector<std::shared_ptr<Sprite>> arrows;
    Ref<Image> ArrowIcon;
    Vec3 scale;
    Ref<GameObject> SettingPanel;
    /// [0] the long-press toggle (its name contains "Long"), [1] the button-mode toggle.
    std::vector<Ref<Toggle>> toggle_Controls;
    /// [0] day, [1] night.
    std::vector<std::shared_ptr<Sprite>> daynighticons;
    bool daynight = true;
    bool saveImageOnly = false;
    Ref<GameObject> MessagePanel;
    /// A leave-and-save is under way.
    static bool textureSaving;

    void start() override;
    void update() override;
    void lateUpdate() override;

    void startPaint();
    void DoPaint();
    void DoBrushPaint();
    bool GetSpritePixelColorUnderMousePointer(SpriteRenderer* renderer, Color& color,
                                              Vec2& position);
    bool IntersectsSprite(SpriteRenderer* renderer, const Ray& ray, Color& color, Vec2& position);
    void Brush(Vec2 p1, Vec2 p2);
    void LongPressControl();
    void OnBrsuh();
    void OffBrsuh();
    void ToggleBrsuh(Image* icon);
    void ToggleMenu(Image* icon);
    Routine AnimatePanelOpen();
    Routine AnimatePanelClose();
    void showSettingPanel();
    void SetControl(Toggle* toggle);
    void assignControl();
    void DayNightToggle(Image* icon);
    void saveMyProgress();
    void SaveImageToGallery();
    void shareImage();
    Routine saveTempImage();
    /// Writes the paint layer as PNG. A relative name is taken inside the data folder; absolute
    /// names and names that step out with ".." are refused.
    void SaveTextureToFile(std::string filename);
    Routine hideMessage();

    static void describe(TypeBuilder<PaintingScript>& t);

    /// Shown by the tool menu's share entry when no sharing service (Test) is open.
    static constexpr const char* ShareUnavailableText = "Sharing is not available here";

    /// Shows the message panel with `text` (empty: the scene's own message) for a moment.
    void showMessage(const std::string& text);
    /// The controls panel is open or opening: the back key closes it instead of leaving.
    bool controlsOpen() const { return controlsOpen_; }

  private:
    void paintUnderPointer();
    void closeMenu();
    Routine shareWhenMenuClosed();
    GameObject* hintPanel() const;
    void openControls();
    void closeControls();
    Routine showHintWhenClosed();
    bool hintWaiting_ = false;
    bool controlsOpen_ = false;
    void setPanning(bool on);
    /// The primary pointer's gesture began on a UI element: it neither paints nor brushes.
    bool pressOnUI_ = false;
    std::string savedText_;
    bool messageRead_ = false;
    RoutineHandle messageRoutine_;
};

}  // namespace glim
