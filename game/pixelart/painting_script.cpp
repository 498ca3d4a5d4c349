// PaintingScript: pointer handling, the pointer-to-pixel lookup, painting one cell, the brush
// modes, the menus and saving.
#include "game/pixelart/painting_script.h"

#include "engine/ui/label_grid.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/capture/screenshot_manager.h"
#include "game/capture/test.h"
#include "game/pixelart/progress_keeper.h"
#include "game/pixelart/test_pan.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"

namespace glim {

// Turns pointer input into painted cells, and runs the menu, panels and saving around it. Each
// update settles whether a press belongs to the UI, lets a long press start or end brush mode,
// then paints on a tap's release or, in brush mode, while one finger is down. Both ways end in
// paintUnderPointer, which looks up the pixel under the pointer and passes it to Brush, where the
// cell's number is checked. Painting needs startPaint to have bound the paint layer. Menu steps
// and messages run as routines that finish on later frames, so they fetch their panel again after
// waiting.
bool PaintingScript::textureSaving = false;

namespace {

// Seconds the controls panel takes to grow or shrink; the hint waits just as long before it
// returns, so the two do not overlap.
constexpr float PanelTweenTime = 2;
constexpr float MenuStep = 0.1f;
constexpr float MenuStepWait = 0.01f;
constexpr float MessageTime = 1.5f;
/// Longer than the menu's ten closing steps.
constexpr float MenuShareWait = 0.25f;

void setSprite(Image* icon, const std::vector<std::shared_ptr<Sprite>>& sprites, std::size_t i) {
    if (icon && i < sprites.size()) icon->sprite = sprites[i];
}

}  // namespace

void PaintingScript::start() {
    // A leave that never finished (the scene went before its save ran) must not block this one.
    textureSaving = false;
}

void PaintingScript::startPaint() {
    if (auto* pan = GameObject::findObjectOfType<testPan>()) panning_script = pan;
    GameObject* board = ImageBoard.get();
    GameObject* layer = board ? board->child(1) : nullptr;
    fillRenderer = layer ? layer->getComponent<SpriteRenderer>() : nullptr;
    textureSaving = false;
    if (SpriteRenderer* r = fillRenderer.get()) {
        FillSprite = r->sprite;
        fillTexture = FillSprite ? FillSprite->texture() : nullptr;
    } else {
        log::warning("PaintingScript: the board has no paint layer");
    }
    if (SpriteRenderer* p = patternRenderer.get()) {
        PatterSprite = p->sprite;
        patternTexture = PatterSprite ? PatterSprite->texture() : nullptr;
    }
    SettingsStore& store = SettingsStore::current();
    // The controls open by themselves only while the stored flag is 0. It is set as soon as they
    // open, not when a choice is made.
    if (store.getInt("InitialControlDemo", 0) == 0) {
        openControls();
        store.setInt("InitialControlDemo", 1);
    }
    assignControl();
}

void PaintingScript::assignControl() {
    // Long press is the mode when nothing is stored; the on-screen brush button appears only in
    // the other mode.
    LongPress_BrushButton = SettingsStore::current().getInt("BrushControl", 1) == 1;
    if (GameObject* b = brushButton.get()) b->setActive(!LongPress_BrushButton);
    // Without notifying: the toggles' own handler would close the controls panel again.
    if (toggle_Controls.size() > 0)
        if (Toggle* t = toggle_Controls[0].get()) t->setIsOnWithoutNotify(LongPress_BrushButton);
    if (toggle_Controls.size() > 1)
        if (Toggle* t = toggle_Controls[1].get()) t->setIsOnWithoutNotify(!LongPress_BrushButton);
}

void PaintingScript::update() {
    const Input& in = Runtime::current().input();
    if (in.keyDown(Key::Escape)) {
        // Back closes an open panel first, as it does everywhere else; only then does it leave.
        if (controlsOpen_)
            closeControls();
        else
            saveMyProgress();
    }
    // Settled before anything below paints and kept until the next press, so a drag that begins on
    // a button and slides onto the board paints nothing.
    if (in.pointerDown()) pressOnUI_ = EventSystem::get().pressTakenByUI(0);
    // Comes before the release is handled: lifting the finger has already switched the brush off
    // when the tap check below looks at it, so the distance moved is what separates a stroke from
    // a tap.
    if (LongPress_BrushButton) LongPressControl();
    if (in.pointerDown()) {
        if (in.touchCount() > 0) TDownPos = in.touch(0).position;
        preDrag = in.pointerPosition();
        enablePainting = true;
    } else if (in.pointerUp()) {
        ondownpaint = true;
        if (in.touchCount() > 0) {
            TUpPos = in.touch(0).position;
            // Measured straight from press to release: a finger that wanders 100 pixels and comes
            // back within 20 still counts as a tap.
            TouchDeltaPos = Vec2::distance(TDownPos, TUpPos);
            if (!BrushEnable) DoPaint();
            enablePainting = false;
        }
    }
    if (BrushEnable) DoBrushPaint();
}

void PaintingScript::lateUpdate() {
    if (Runtime::current().input().pointerUp()) ondownpaint = true;
}

void PaintingScript::DoPaint() {
    // The distance test is strict: 19.9 pixels is a tap, 20 is not.
    if (!enablePainting || !ondownpaint || !(TouchDeltaPos < TapDistance) || pressOnUI_) return;
    TouchDeltaPos = 2;
    paintUnderPointer();
    ondownpaint = false;
}

void PaintingScript::DoBrushPaint() {
    // A second finger pauses the stroke. ondownpaint is not asked, so the brush paints frame after
    // frame while held.
    if (Runtime::current().input().touchCount() != 1 || pressOnUI_) return;
    paintUnderPointer();
    ondownpaint = false;
}

void PaintingScript::paintUnderPointer() {
    Color color;
    Vec2 pixel;
    if (!GetSpritePixelColorUnderMousePointer(fillRenderer.get(), color, pixel)) {
        log::info("Error getting color.");
        return;
    }
    // A tap that ends on a palette button chooses a colour; it paints nothing.
    GameObject* selected = EventSystem::get().currentSelectedGameObject();
    if (!selected || !selected->compareTag("ColorButton")) {
        Brush(pixel, preDrag);
        preDrag = pixel;
    }
}

bool PaintingScript::GetSpritePixelColorUnderMousePointer(SpriteRenderer* renderer, Color& color,
                                                          Vec2& position) {
    color = Color::clear();
    position = {};
    Camera* cam = pixleArtCam.get();
    if (!cam) return false;
    Vec2 pointer = Runtime::current().input().pointerPosition();
    Vec3 viewport = cam->screenToViewportPoint({pointer.x, pointer.y, 0});
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return false;
    Ray ray = cam->viewportPointToRay(viewport);
    return IntersectsSprite(renderer, ray, color, position);
}

bool PaintingScript::IntersectsSprite(SpriteRenderer* renderer, const Ray& ray, Color& color,
                                      Vec2& position) {
    color = Color::clear();
    position = {};
    if (!renderer || !renderer->sprite || !renderer->sprite->texture()) return false;
    const Sprite& sprite = *renderer->sprite;
    const Texture2D& tex = *sprite.texture();
    // The plane is that of this component's object, not of the renderer, though the hit is then
    // read in the renderer's local space. Tilting this object can change which cell is hit.
    Plane plane(transform().forward(), transform().position());
    float distance = 0;
    if (!plane.raycast(ray, distance)) return false;
    Vec3 local = renderer->transform().inverseTransformPoint(ray.getPoint(distance));
    const float u = sprite.pixelsPerUnit();
    // Local 0 is the middle of the texture. With 20 pixels of width and 10 per unit, local x 0.55
    // gives 15.5 and so column 15, while -1.15 gives -1.5, cut to -1 and refused below.
    const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
    // Truncation towards zero: a hit less than a pixel outside the left or bottom edge lands on
    // column or row 0.
    const float fx = std::trunc(w * 0.5f + u * local.x), fy = std::trunc(h * 0.5f + u * local.y);
    const Rect r = sprite.rect();
    // Written as a negated test so that a NaN, which fails these comparisons, is refused too. The
    // casts to int must stay after it. The right and top edges are excluded.
    if (!(fx >= 0 && fx >= r.x && fx < std::floor(r.xMax()) && fy >= 0 && fy >= r.y &&
          fy < std::floor(r.yMax())))
        return false;
    const int texX = static_cast<int>(fx), texY = static_cast<int>(fy);
    color = tex.getPixel(texX, texY);
    position = {fx, fy};
    return true;
}

void PaintingScript::Brush(Vec2 p1, Vec2 p2) {
    Drawing::NumSamples = AntiAlias;
    Texture2D* layer = fillTexture.get();
    if (!layer) return;
    // Whole numbers, as the lookup gives them, come out unchanged: 7 becomes ceil(8) - 1 = 7. A
    // fraction would go up, 7.3 to 8.
    const int x = static_cast<int>(std::ceil(p1.x + 1)) - 1;
    const int y = static_cast<int>(std::ceil(p1.y + 1)) - 1;
    // Cells are counted row by row from row 0: in a layer 20 wide, column 3 of row 2 is cell 43.
    // The labels must use the same numbering, one for each pixel.
    tempIndex = y * layer->width() + x;
    LabelGrid* cells = textwritten::Cells.get();
    if (!cells || tempIndex < 0 || static_cast<std::size_t>(tempIndex) >= cells->size()) return;
    const auto cell = static_cast<std::size_t>(tempIndex);
    // A hidden number means the cell is painted, so a brush resting on it does not paint it again
    // on each frame.
    if (!cells->isActiveAndEnabled() || !cells->shown(cell)) return;
    if (cells->text(cell) != std::to_string(textwritten::FinalTxtIndex)) return;
    // A zero p2 stands for no earlier point, and the stroke becomes a single dot at p1.
    Vec2 to = p2 == Vec2{} ? p1 : p2;
    Drawing::PaintOutBoundryPatterns(*layer, patternTexture.get(), p1, to, brushRadious, 1);
    layer->apply();
}

void PaintingScript::LongPressControl() {
    const Input& in = Runtime::current().input();
    if (in.pointerDown()) touch_position = in.pointerPosition();
    if (in.pointerHeld() && in.touchCount() == 1 && !pressOnUI_) {
        // Frames off the spot are not counted, nor do they start the count again.
        if (Vec2::distance(in.pointerPosition(), touch_position.xy()) < LongPressDistance)
            ++timeCheck;
        // The count goes on past 15, so BrushEnable is tested to start the brush once for each
        // hold. At 60 frames a second the wait is a quarter of a second.
        if (timeCheck >= LongPressFrames && !BrushEnable) {
            OnBrsuh();
            log::error("Paingting");
        }
    }
    // Runs on a plain tap's release too, so panning is on again and the next count starts from 0.
    if (in.pointerUp()) {
        touch_position = {};
        OffBrsuh();
        timeCheck = 0;
    }
}

void PaintingScript::setPanning(bool on) {
    if (testPan* pan = panning_script.get()) pan->setEnabled(on);
}

// Panning is switched off while the brush is on, so one drag does not both paint and move the
// board.
void PaintingScript::OnBrsuh() {
    BrushEnable = true;
    setPanning(false);
    if (GameObject* icon = brushIcon.get()) icon->setActive(true);
}

void PaintingScript::OffBrsuh() {
    BrushEnable = false;
    setPanning(true);
    if (GameObject* icon = brushIcon.get()) icon->setActive(false);
}

// The brush stays on through releases until it is toggled again, since update leaves
// LongPressControl out in button mode.
void PaintingScript::ToggleBrsuh(Image* icon) {
    BrushEnable = !BrushEnable;
    setPanning(!BrushEnable);
    setSprite(icon, brushes, BrushEnable ? 1 : 0);
}

void PaintingScript::ToggleMenu(Image* icon) {
    GameObject* panel = MenuPanel.get();
    if (!panel) return;
    // Any height but exactly 0 counts as open, so a press while the panel is still growing starts
    // the closing steps.
    if (panel->transform().localScale().y != 0) {
        startRoutine(AnimatePanelClose());
        setSprite(icon, arrows, 0);
    } else {
        startRoutine(AnimatePanelOpen());
        setSprite(icon, arrows, 1);
    }
}

// Each routine makes one step and starts the next until the height reaches 1: from 0 that is 0.1,
// 0.2 and so on. The last step sets exactly 1.
Routine PaintingScript::AnimatePanelOpen() {
    co_await waitSeconds(MenuStepWait);
    GameObject* panel = MenuPanel.get();
    if (!panel) co_return;
    scale = panel->transform().localScale();
    scale.y += MenuStep;
    if (scale.y < 1) {
        panel->transform().setLocalScale(scale);
        startRoutine(AnimatePanelOpen());
    } else {
        scale.y = 1;
        panel->transform().setLocalScale(scale);
    }
}

Routine PaintingScript::AnimatePanelClose() {
    co_await waitSeconds(MenuStepWait);
    GameObject* panel = MenuPanel.get();
    if (!panel) co_return;
    scale = panel->transform().localScale();
    scale.y -= MenuStep;
    if (scale.y > 0) {
        panel->transform().setLocalScale(scale);
        startRoutine(AnimatePanelClose());
    } else {
        // Ten subtractions of 0.1f need not land on 0, and ToggleMenu tests for exactly 0, so the
        // end is set outright.
        scale.y = 0;
        panel->transform().setLocalScale(scale);
    }
}

void PaintingScript::closeMenu() {
    startRoutine(AnimatePanelClose());
    setSprite(ArrowIcon.get(), arrows, 0);
}

void PaintingScript::shareImage() {
    closeMenu();
    if (!GameObject::findObjectOfType<Test>()) {
        log::warning("PaintingScript: no sharing service in the scenes open");
        showMessage(ShareUnavailableText);
        return;
    }
    startRoutine(shareWhenMenuClosed());
}

Routine PaintingScript::shareWhenMenuClosed() {
    // The shared picture is the screen as the child sees it, without the menu over it.
    co_await waitSeconds(MenuShareWait);
    if (Test* sharer = GameObject::findObjectOfType<Test>())
        sharer->ShareScreenshotWithText(nullptr);
    else
        showMessage(ShareUnavailableText);
}

void PaintingScript::showMessage(const std::string& text) {
    GameObject* panel = MessagePanel.get();
    if (!panel) return;
    if (Text* t = panel->getComponentInChildren<Text>(true)) {
        // The scene's own words ("Saved!") are the save's; remembered before the first change.
        if (!messageRead_) savedText_ = t->text;
        messageRead_ = true;
        t->text = text.empty() ? savedText_ : text;
    }
    panel->setActive(true);
    // Without this an older timer would hide the new message early: one shown a second after the
    // last would go after half a second instead of 1.5.
    stopRoutine(messageRoutine_);
    messageRoutine_ = startRoutine(hideMessage());
}

void PaintingScript::SaveImageToGallery() {
    closeMenu();
    // Read by saveTempImage after its wait, to stay in the picture instead of unloading the scene,
    // and cleared there so that the next leave does unload it.
    saveImageOnly = true;
    startRoutine(saveTempImage());
}

void PaintingScript::showSettingPanel() {
    closeMenu();
    openControls();
}

GameObject* PaintingScript::hintPanel() const {
    auto* grid = GameObject::findObjectOfType<textwritten>();
    return grid ? grid->smallTutorial.get() : nullptr;
}

void PaintingScript::openControls() {
    // One panel at a time: the hint steps aside while the controls are up.
    if (GameObject* hint = hintPanel(); hint && hint->activeSelf()) {
        hint->setActive(false);
        // Remembered only if the hint was showing, so closing the controls does not bring up one
        // that was already gone.
        hintWaiting_ = true;
    }
    if (GameObject* panel = SettingPanel.get()) {
        Tween::scaleTo(*panel, Vec3{1, 1, 1}, {.time = PanelTweenTime});
        // Set at the start of the growth, so the back key during those two seconds closes the
        // panel rather than leaves.
        controlsOpen_ = true;
    }
}

void PaintingScript::closeControls() {
    controlsOpen_ = false;
    if (GameObject* panel = SettingPanel.get())
        Tween::scaleTo(*panel, Vec3{0, 0, 0}, {.time = PanelTweenTime});
    if (hintWaiting_) {
        hintWaiting_ = false;
        startRoutine(showHintWhenClosed());
    }
}

Routine PaintingScript::showHintWhenClosed() {
    co_await waitSeconds(PanelTweenTime);
    if (GameObject* hint = hintPanel()) hint->setActive(true);
}

void PaintingScript::SetControl(Toggle* toggle) {
    // The long-press toggle is told by its object's name, so renaming that object can break the
    // choice. Any other toggle only closes the panel.
    if (toggle && toggle->gameObject().name().find("Long") != std::string::npos) {
        LongPress_BrushButton = toggle->isOn();
        SettingsStore::current().setInt("BrushControl", toggle->isOn() ? 1 : 0);
        assignControl();
    }
    closeControls();
}

void PaintingScript::DayNightToggle(Image* icon) {
    auto* background = getComponent<SpriteRenderer>();
    if (daynight) {
        daynight = false;
        setSprite(icon, daynighticons, 1);
        if (background) background->color = NightColor.toColor();
    } else {
        daynight = true;
        setSprite(icon, daynighticons, 0);
        if (background) background->color = Color::white();
    }
}

void PaintingScript::saveMyProgress() {
    // A second back key while leaving starts no second save. start and startPaint clear the flag;
    // the save itself does not.
    if (textureSaving) return;
    startRoutine(saveTempImage());
    textureSaving = true;
}

Routine PaintingScript::saveTempImage() {
    co_await waitNextFrame();
    bool saved = false;
    if (fillTexture)
        saved = ProgressKeeper::saveLayer(fillTexture);
    else
        log::warning("PaintingScript: no paint layer to save");
    log::error("Saving Image");
    // Leaving unloads the scene whatever came of the save; only when staying does the result
    // decide on the message.
    if (!saveImageOnly) {
        Runtime::current().scenes().unloadSceneAsync("Pixelart");
    } else if (saved) {
        // Staying in the picture: the child sees that the save worked.
        showMessage({});
    } else {
        log::warning("PaintingScript: the picture could not be saved; no message shown");
    }
    saveImageOnly = false;
}

void PaintingScript::SaveTextureToFile(std::string filename) {
    if (!fillTexture) {
        log::warning("PaintingScript: no paint layer to write to '{}'", filename);
        return;
    }
    std::filesystem::path path(filename);
    bool inside = !filename.empty() && path.is_relative();
    // Compared part by part: a/../b.png is refused although it would stay inside, while a..b.png
    // is a plain name and passes.
    for (const auto& part : path)
        if (part == "..") inside = false;
    if (!inside) {
        log::warning("PaintingScript: refused to write the paint layer to '{}'", filename);
        return;
    }
    std::vector<std::uint8_t> png = fillTexture->encodeToPNG();
    // An empty encoding stops before the write, so it does not replace an earlier file.
    if (png.empty() || !writeFileAtomically(DataFolder::current() / path, png))
        log::error("PaintingScript: could not write the paint layer to '{}'", filename);
}

Routine PaintingScript::hideMessage() {
    co_await waitSeconds(MessageTime);
    if (GameObject* panel = MessagePanel.get()) panel->setActive(false);
}

// The strings are the registered names; members not listed, such as fillTexture and showMessage,
// are not offered by name here.
void PaintingScript::describe(TypeBuilder<PaintingScript>& t) {
    t.field("ImageBoard", &PaintingScript::ImageBoard)
        .field("patternRenderer", &PaintingScript::patternRenderer)
        .field("brushRadious", &PaintingScript::brushRadious)
        .field("AntiAlias", &PaintingScript::AntiAlias)
        .field("pixleArtCam", &PaintingScript::pixleArtCam)
        .field("brushIcon", &PaintingScript::brushIcon)
        .field("brushButton", &PaintingScript::brushButton)
        .field("brushes", &PaintingScript::brushes)
        .field("MenuPanel", &PaintingScript::MenuPanel)
        .field("arrows", &PaintingScript::arrows)
        .field("ArrowIcon", &PaintingScript::ArrowIcon)
        .field("SettingPanel", &PaintingScript::SettingPanel)
        .field("toggle_Controls", &PaintingScript::toggle_Controls)
        .field("daynighticons", &PaintingScript::daynighticons)
        .field("MessagePanel", &PaintingScript::MessagePanel)
        .method("startPaint", &PaintingScript::startPaint)
        .method("DoPaint", &PaintingScript::DoPaint)
        .method("DoBrushPaint", &PaintingScript::DoBrushPaint)
        .method("LongPressControl", &PaintingScript::LongPressControl)
        .method("OnBrsuh", &PaintingScript::OnBrsuh)
        .method("OffBrsuh", &PaintingScript::OffBrsuh)
        .method("ToggleBrsuh", &PaintingScript::ToggleBrsuh)
        .method("ToggleMenu", &PaintingScript::ToggleMenu)
        .method("AnimatePanelOpen", &PaintingScript::AnimatePanelOpen)
        .method("AnimatePanelClose", &PaintingScript::AnimatePanelClose)
        .method("showSettingPanel", &PaintingScript::showSettingPanel)
        .method("SetControl", &PaintingScript::SetControl)
        .method("assignControl", &PaintingScript::assignControl)
        .method("DayNightToggle", &PaintingScript::DayNightToggle)
        .method("saveMyProgress", &PaintingScript::saveMyProgress)
        .method("SaveImageToGallery", &PaintingScript::SaveImageToGallery)
        .method("shareImage", &PaintingScript::shareImage)
        .method("saveTempImage", &PaintingScript::saveTempImage)
        .method("SaveTextureToFile", &PaintingScript::SaveTextureToFile)
        .method("hideMessage", &PaintingScript::hideMessage);
}

GLIM_REGISTER(PaintingScript);

}  // namespace glim
