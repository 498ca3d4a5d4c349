// MakeUp: set-up, item panels, the exit pop-up, the make-up / dress-up layouts, the slide-out menu,
// the toast, the hint indicator and the camera-size setters. Brushes, lips, eyes and capture have
// files of their own.
#include "game/makeup/make_up.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/meta/type_registry.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/makeup/make_up_parts.h"

namespace glim {

using namespace make_up_parts;

namespace {

// Runs the make-up scene through methods that are called by name, tweens and timed routines.
// Opening an item panel takes two steps: SelectedItem shrinks the category buttons, and
// SelectedItemPanel, invoked a little later, shows the panel; closing folds the frame first and
// then runs Panel. Make-up and dress-up share the scene, and SettingDressUpPanel lays out
// whichever GlobalValues::selectedSceneToUse asks for, so that value has to be right before the
// call. The placement of the model saved in awake is what the return to make-up restores.
constexpr const char* SalonMusic = "Sounds/salon";

void setScale(GameObject* g, Vec3 s) {
    if (g) g->transform().setLocalScale(s);
}

void setScale(Ref<GameObject>& g, Vec3 s) {
    setScale(g.get(), s);
}

void scaleTo(GameObject* g, Vec3 s, float time, Ease easing) {
    if (g) Tween::scaleTo(*g, s, {.time = time, .easing = easing});
}

// Overwrites the pixels of an existing texture instead of replacing the texture, so whatever
// already refers to the canvas goes on referring to it.
void copyPixels(const std::shared_ptr<Texture2D>& from, const std::shared_ptr<Texture2D>& to,
                const char* what) {
    if (!from || !to) {
        log::warning("MakeUp: cannot reset the {} canvas: a texture is missing", what);
        return;
    }
    to->setPixels32(from->getPixels32());
    to->apply();
}

}  // namespace

// [SECTION] set-up and every frame

void MakeUp::awake() {
    if (GameObject* click = GameObject::find("ButtonClick"))
        BtnAS = click->getComponent<AudioSource>();
    if (GameObject* change = GameObject::find("ItemChange"))
        ItemAS = change->getComponent<AudioSource>();
    // The source is also null when the object exists but carries no audio source. This is not
    // fatal: playButtonClick tests BtnAS again before it plays.
    if (!BtnAS) log::warning("MakeUp: no \"ButtonClick\" object with an audio source");
    if (!ItemAS) log::warning("MakeUp: no \"ItemChange\" object with an audio source");
    // Tap sounds play without asking the sound switch, so with the sound off they must be muted,
    // as the home screen mutes the ones under the music object.
    if (!soundOn())
        for (const char* name : {"ButtonClick", "ItemChange", "ShoeSFX"})
            if (GameObject* g = GameObject::find(name))
                if (auto* s = g->getComponent<AudioSource>()) s->setMute(true);

    // Each visit starts with blank eye shade and blush and with the base lashes.
    copyPixels(transparent, refEyeShadeTex, "eye-shade");
    copyPixels(transparent, refBlushTex, "blush");
    // Entry 0 is the canvas and entry 1 the base lashes copied onto it. With fewer than two
    // entries a null is passed, and copyPixels warns instead of the list being read past its end.
    copyPixels(eyeLashesTex.size() > 1 ? eyeLashesTex[1] : nullptr,
               eyeLashesTex.empty() ? nullptr : eyeLashesTex[0], "lashes");

    // The placements have to be saved before the SettingDressUpPanel call below, which in mode 1
    // overwrites them on the objects.
    if (GameObject* m = Model.get()) {
        modelStartPosition_ = m->transform().position();
        modelStartScale_ = m->transform().localScale();
    }
    if (GameObject* e = EyeShades.get()) {
        eyeShadesStartPosition_ = e->transform().position();
        eyeShadesStartScale_ = e->transform().localScale();
    }
    // Without this flag, a layout call made before awake would move the model to placements that
    // were never read.
    startPlacementSaved_ = true;

    if (GlobalValues::isDirectlyUsingDressUp) SettingDressUpPanel();
    if (GlobalValues::selectedSceneToUse == 0 && soundOn()) playSalonMusic();
}

void MakeUp::start() {
    // Idle blinking: the first blink after 7 s, then every 3 or 4 s.
    scheduleBlink(7, static_cast<float>(Random::range(3, 5)));
}

void MakeUp::update() {
    // In each pair entry 1 is the button and entry 0 marks the place it takes while a banner is
    // shown. This is repeated every frame, so the button follows its mark if that moves.
    if (Ads_Script::Banner_Shown) {
        for (auto* pair : {&tooglebtn, &btnForDressUp}) {
            GameObject* button = entry(*pair, 1);
            GameObject* place = entry(*pair, 0);
            if (button && place) button->transform().setPosition(place->transform().position());
        }
    }
    Runtime& rt = Runtime::current();
    // The colouring scene, loaded over this one, takes the back key for itself.
    if (rt.input().keyDown(Key::Escape) && !rt.scenes().isLoaded("Pixelart")) ActiveBackPanel();
    if (rt.input().keyHeld(Key::A))
        if (ScrollRect* scroll = DressUpScroll.get()) scroll->setHorizontalNormalizedPosition(1);
}

// [SECTION] item panels

std::vector<GameObject*> MakeUp::categoryButtons() const {
    std::vector<GameObject*> out;
    GameObject* bar = lowerSelectionPanel.get();
    GameObject* first = bar ? bar->child(0) : nullptr;
    GameObject* content = first ? first->child(0) : nullptr;
    if (!content) {
        log::warning("MakeUp: the category bar has no content (child 0 of child 0)");
        return out;
    }
    // The buttons are the grandchildren of the content, collected group by group. The list is
    // built anew on each call and is empty when the hierarchy is incomplete, so the callers' loops
    // then do nothing.
    for (int g = 0; g < content->childCount(); ++g) {
        GameObject* group = content->child(g);
        for (int b = 0; b < group->childCount(); ++b) out.push_back(group->child(b));
    }
    return out;
}

void MakeUp::SelectedItem(int item) {
    // The choice is kept in a field because the delayed call takes no argument. The 0.4 s delay
    // outlasts the 0.3 s shrinking of the buttons, and a second choice made within it replaces the
    // first.
    selectedItemPanel = item;
    for (GameObject* button : categoryButtons()) scaleTo(button, {0, 0, 0}, 0.3f, Ease::Linear);
    invoke("SelectedItemPanel", 0.4f);
}

void MakeUp::SelectedItemPanel() {
    GameObject* panels = ObjectPanels.get();
    if (!panels) {
        log::warning("MakeUp: no item panels are set");
        return;
    }
    // Every panel is closed before the chosen one is looked up, so an index without a panel leaves
    // them all hidden.
    for (int i = 0; i < panels->childCount(); ++i) panels->child(i)->setActive(false);
    GameObject* open = panels->child(selectedItemPanel);
    if (open) {
        open->setActive(true);
        // One ScrollRect serves all the panels, so its content has to be switched to the open one;
        // otherwise it would go on scrolling a panel that is now hidden.
        if (auto* scroll = panels->getComponent<ScrollRect>())
            scroll->content = open->getComponent<RectTransform>();
    } else {
        log::warning("MakeUp: there is no item panel {}", selectedItemPanel);
    }
    if (GameObject* frame = panels->parent()) {
        // Only y is tweened, from the folded 0 that LowerSelectionButton leaves back to 1; x and z
        // keep whatever the scene gave them.
        Vec3 s = frame->transform().localScale();
        Tween::scaleTo(*frame, {s.x, 1, s.z}, {.time = 0.3f, .easing = Ease::Linear});
    }
    scaleTo(LowerButton.get(), {1, 1, 1}, 0.5f, Ease::Linear);
}

// Folds the frame to y 0 over 0.3 s and lets the end of that tween call Panel, so the category
// buttons come back only when the panels are out of the way. Without a frame there is no tween to
// finish, so Panel is called at once and the buttons still return.
void MakeUp::LowerSelectionButton() {
    playButtonClick();
    GameObject* panels = ObjectPanels.get();
    GameObject* frame = panels ? panels->parent() : nullptr;
    if (!frame) {
        log::warning("MakeUp: the item panels have no frame to close");
        Panel();
        return;
    }
    Vec3 s = frame->transform().localScale();
    Tween::scaleTo(*frame, {s.x, 0, s.z},
                   {.time = 0.3f,
                    .easing = Ease::Linear,
                    .onComplete = "Panel",
                    .onCompleteTarget = gameObject()});
}

void MakeUp::Panel() {
    isBrushCalled = false;
    for (GameObject* button : categoryButtons()) scaleTo(button, {1, 1, 1}, 0.3f, Ease::Linear);
    scaleTo(LowerButton.get(), {0, 0, 0}, 0.5f, Ease::Linear);
    putBrushesAway();
}

// Sends the holder (entry 0 of brushBase) and the lens tray to the off-screen mark (entry 2), and
// each brush back to its rest point inside the holder. The last child of the holder is that rest
// point and not a brush, so a holder with n children has n - 1 brushes, and one with fewer than
// two has nothing to put back.
void MakeUp::putBrushesAway() {
    GameObject* holder = entry(brushBase, 0);
    GameObject* offScreen = entry(brushBase, 2);
    // The tray's trip below replaces one still bringing new lenses, whose end would have let the
    // lens buttons be pressed again.
    if (GameObject* lensButton = eyeBall.get()) setButtonsInteractable(lensButton->parent(), true);
    if (!offScreen) return;  // no brushes in this scene
    Vec3 away = offScreen->transform().position();
    if (GameObject* tray = eyeBallsBase.get())
        Tween::moveTo(*tray, away, {.time = 0.3f, .easing = Ease::Linear});
    if (!holder) return;
    Tween::moveTo(*holder, away, {.time = 0.3f, .easing = Ease::Linear});
    int n = holder->childCount();
    if (n < 2) return;
    // The rest point in the holder's own space: the holder is leaving meanwhile, and a brush sent
    // to where the rest point stood would be left behind on screen.
    Vec3 rest = holder->child(n - 1)->transform().localPosition();
    for (int i = 0; i < n - 1; ++i) {
        GameObject& brush = *holder->child(i);
        Vec3 e = brush.transform().localEulerAngles();
        if (!brush.activeInHierarchy()) {
            // An inactive brush would keep its tweens waiting until it is next shown.
            brush.transform().setLocalPosition(rest);
            brush.transform().setLocalEulerAngles({e.x, e.y, 0});
            continue;
        }
        // The 0.2 s delay and 0.1 s of travel add up to 0.3 s, the length of the holder's own
        // trip, so brush and holder arrive together.
        Tween::moveTo(brush, rest,
                      {.time = 0.1f, .delay = 0.2f, .easing = Ease::Spring, .local = true});
        Tween::rotateTo(brush, {e.x, e.y, 0},
                        {.time = 0.1f, .delay = 0.2f, .easing = Ease::Linear});
    }
}

// [SECTION] leaving

void MakeUp::ActiveBackPanel() {
    backPanel = findTagged("BackPanel");
    GameObject* panel = backPanel.get();
    if (!panel) return;
    // Child 0 of the panel holds the messages, indexed by mode: 0 for make-up, 1 for dress-up.
    // Both are hidden first because the pop-up may have been opened in the other mode before.
    if (GameObject* messages = panel->child(0)) {
        for (int i = 0; i < 2; ++i)
            if (GameObject* m = messages->child(i)) m->setActive(false);
        if (GameObject* m = messages->child(GlobalValues::selectedSceneToUse))
            m->setActive(true);
        else
            log::warning("MakeUp: the exit pop-up has no message {}",
                         GlobalValues::selectedSceneToUse);
    }
    Tween::scaleTo(*panel, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
}

void MakeUp::NoToExit() {
    scaleTo(backPanel.get(), {0, 0, 0}, 1.0f, Ease::Linear);
}

void MakeUp::YesToExit() {
    googleInterstitialAds();
    // Dress-up that was opened directly has no make-up session to go back to, so it leaves the
    // scene just as make-up itself does.
    if (GlobalValues::selectedSceneToUse == 0 || GlobalValues::isDirectlyUsingDressUp) {
        Runtime::current().scenes().loadScene("Selection");
        return;
    }
    // Dress-up mode reached from make-up: back to make-up inside the scene.
    GoingForDressUp();
    // This must come after GoingForDressUp, which sets the mode to 1. The routine it starts reads
    // the mode only when its fade is over, so it finds 0 and lays out make-up; set earlier, the 0
    // would be overwritten.
    GlobalValues::selectedSceneToUse = 0;
    playSalonMusic();
}

void MakeUp::Home() {
    playButtonClick();
    googleInterstitialAds();
    log::error("Ad Shown");
    Runtime::current().scenes().loadScene("Home");
}

// [SECTION] make-up mode and dress-up mode

void MakeUp::DressUpPanel() {
    playButtonClick();
    dressUpPanel = findTagged("DressUpPanel");
    if (GameObject* p = dressUpPanel.get())
        Tween::scaleTo(*p, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
}

void MakeUp::NotGoingForDressUp() {
    scaleTo(dressUpPanel.get(), {0, 0, 0}, 1.0f, Ease::Linear);
}

void MakeUp::GoingForDressUp() {
    dressUpLoading = findTagged("DressUpLoading");
    setScale(dressUpLoading, {1, 1, 1});
    GlobalValues::selectedSceneToUse = 1;
    startRoutine(DressUpLoadingRoutine());
}

Routine MakeUp::DressUpLoadingRoutine() {
    // Alpha rises by 1.5 a second, so the fade takes about 0.67 s (1 / 1.5). The layout is changed
    // only after that, and one more frame passes before the loading picture is shrunk away.
    float a = 0;
    while (a <= 1) {
        // The reference is resolved again on every pass, because the object may be gone by the
        // time the routine resumes.
        if (GameObject* g = dressUpLoading.get())
            if (auto* image = g->getComponent<Image>()) image->color = Color(1, 1, 1, a);
        a += 1.5f * Time::deltaTime();
        co_await waitEndOfFrame();
    }
    SettingDressUpPanel();
    co_await waitEndOfFrame();
    setScale(dressUpLoading, {0, 0, 0});
}

// Mode 1 gets the dress-up layout and returns early; any other value gets the make-up layout. The
// tagged objects are looked up anew on each call, and whatever is missing is passed over, so the
// rest of the layout is still applied.
void MakeUp::SettingDressUpPanel() {
    int mode = GlobalValues::selectedSceneToUse;
    log::info("Scene {}", mode);
    MakeUpButtons = findTagged("MakeUp");
    dressUpPanel = findTagged("DressUpPanel");
    dressUp = findTagged("DressUpBar");
    Image* backdrop = background ? background->getComponent<Image>() : nullptr;
    if (!backdrop) log::warning("MakeUp: the backdrop has no image");

    if (mode == 1) {
        if (backdrop) {
            // Saved for the make-up branch to put back. This relies on the make-up backdrop being
            // the one shown when dress-up is laid out.
            makeUpBG = backdrop->sprite;
            backdrop->sprite = DressUpBG;
        }
        setScale(dressUpPanel, {0, 0, 0});
        setScale(MakeUpButtons, {0, 0, 0});
        setScale(dressUp, {1, 1, 1});
        if (GameObject* m = Model.get()) {
            m->transform().setLocalScale({0.6f, 0.6f, 1});
            m->transform().setPosition({0.22f, -8.22f, 0});
        }
        if (GameObject* e = EyeShades.get()) {
            e->transform().setLocalScale({2.73f, 2.63f, 0});
            e->transform().setPosition({0.257f, 0.9f, -5});
        }
        // Size 15 against 5 in make-up shows three times the height, and the centre drops to y -9
        // to go with the model, placed at -8.22 above.
        frameCameras(15, -9);
        // The dress-up controller sits above the make-up one; it is reached by message.
        GameObject* host = Camera::main() ? &Camera::main()->gameObject() : &gameObject();
        // A result of 0 is taken to mean that nothing received the message. The main camera is
        // tried first and then this object; when the two are the same, the second try is skipped
        // and the warning comes at once.
        if (sendMessage(*host, "ResetRateCount") == 0 &&
            (host == &gameObject() || sendMessage(gameObject(), "ResetRateCount") == 0))
            log::warning("MakeUp: there is no dress-up controller on the main camera");
        if (GameObject* plate = eyeBallPlate.get()) plate->setActive(false);
        return;
    }

    // With no backdrop saved, as on a first layout in make-up mode, the current one stays.
    if (backdrop && makeUpBG) backdrop->sprite = makeUpBG;
    setScale(MakeUpButtons, {1, 1, 1});
    setScale(dressUp, {0, 0, 0});
    // Coming back from dress-up goes through the Yes of the exit pop-up, which is still open at
    // this point and has to be closed.
    setScale(backPanel, {0, 0, 0});
    frameCameras(5, 0);
    if (GameObject* plate = eyeBallPlate.get()) plate->setActive(true);
    // Dress-up mode shrank the model to show all of her; make-up shows her face again.
    if (startPlacementSaved_) {
        if (GameObject* m = Model.get()) {
            m->transform().setLocalScale(modelStartScale_);
            m->transform().setPosition(modelStartPosition_);
        }
        if (GameObject* e = EyeShades.get()) {
            e->transform().setLocalScale(eyeShadesStartScale_);
            e->transform().setPosition(eyeShadesStartPosition_);
        }
    }
}

// Gives all the listed cameras the same size and height so that their pictures stay lined up,
// while each keeps its own x and its own depth z. Empty entries are skipped.
void MakeUp::frameCameras(float size, float y) {
    for (auto& ref : camera) {
        Camera* cam = ref.get();
        if (!cam) continue;
        cam->orthographicSize = size;
        Vec3 p = cam->transform().position();
        cam->transform().setPosition({p.x, y, p.z});
    }
}

void MakeUp::playSalonMusic() {
    GameObject* music = GlobalValues::soundObj.get();
    AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
    if (!source) {
        log::warning("MakeUp: there is no music object to play");
        return;
    }
    source->setClip(AudioClip::load(SalonMusic));
    source->play();
}

// [SECTION] slide-out menu

void MakeUp::ToggleManu() {
    playButtonClick();
    GameObject* pressed = EventSystem::get().currentSelectedGameObject();
    // With nothing selected in the event system, the menu's own button, entry 1, stands in for the
    // pressed one.
    if (!pressed) pressed = entry(tooglebtn, 1);
    if (pressed && pressed->childCount() >= 2) {
        // The flag still holds the old state here. On opening it is false, so child 0 is hidden
        // and child 1 shown; it is flipped only afterwards, and the new value then decides the
        // scale of the menu's items.
        pressed->child(0)->setActive(istoggleOpan);
        pressed->child(1)->setActive(!istoggleOpan);
    }
    istoggleOpan = !istoggleOpan;

    toggleManu = findTagged("ToggleManu");
    GameObject* menu = toggleManu.get();
    if (!menu) return;
    float to = istoggleOpan ? 1.0f : 0.0f;
    // The items follow one another 0.2 s apart: the third (i = 2) starts at 0.4 s and is done at
    // 0.7 s. Closing runs in the same order.
    for (int i = 0; i < menu->childCount(); ++i)
        Tween::scaleTo(
            *menu->child(i), Vec3{to, to, to},
            {.time = 0.3f, .delay = 0.2f * static_cast<float>(i), .easing = Ease::Linear});
}

// [SECTION] toast

void MakeUp::ToastCalled(std::string str) {
    toast = findTagged("Toast");
    GameObject* t = toast.get();
    if (!t) return;
    if (GameObject* label = t->child(0))
        if (auto* text = label->getComponent<Text>()) text->text = std::move(str);
    startRoutine(ToastFade());
}

// Fades the toast in for about half a second, holds it for 0.5 s and fades it out at the same
// rate. The panel goes up to about half opacity while the label gets twice its alpha: at 0.25 for
// the panel the text is at 0.5, and it is fully opaque when the panel reaches 0.5.
Routine MakeUp::ToastFade() {
    float a = 0;
    auto colour = [this](float alpha) {
        GameObject* t = toast.get();
        if (!t) return;
        if (auto* image = t->getComponent<Image>()) image->color = Color(0.3f, 0.3f, 0.3f, alpha);
        if (GameObject* label = t->child(0))
            if (auto* text = label->getComponent<Text>()) text->color = Color(1, 1, 1, 2 * alpha);
    };
    colour(a);
    co_await waitEndOfFrame();
    for (;;) {
        a += Time::deltaTime();
        // The test comes before the drawing, so a ends slightly above 0.5, and the fade-out starts
        // from that value after the wait.
        if (a > 0.5f) break;
        colour(a);
        co_await waitEndOfFrame();
    }
    co_await waitSeconds(0.5f);
    while (a > 0) {
        colour(a);
        co_await waitEndOfFrame();
        a -= Time::deltaTime();
    }
}

void MakeUp::ShowToast() {
    showAfterCapture();
    // The toast says what became of the picture: a refused save is not reported as saved.
    ToastCalled(lookSaved_ ? "Image Successfully Save To Gallery"
                           : "Image Could Not Be Saved To Gallery");
}

void MakeUp::CanvasUseable() {
    showAfterCapture();
}

// [SECTION] hint indicator

void MakeUp::StartIndication() {
    // The flag is tested only when a pulse is asked for, not by the running routine: clearing it
    // lets a pulse in progress finish, and the next call hides the indicator.
    if (canIndicate)
        startRoutine(Indication());
    else if (GameObject* i = indicator.get())
        i->setActive(false);
}

// One call gives one pulse of about two seconds, as alpha climbs to 1 and falls back at 1 a
// second. It does not repeat by itself.
Routine MakeUp::Indication() {
    auto colour = [this](float alpha) {
        if (GameObject* i = indicator.get())
            if (auto* image = i->getComponent<Image>()) image->color = Color(1, 1, 1, alpha);
    };
    float a = 0;
    while (a < 1) {
        colour(a);
        a += Time::deltaTime();
        co_await waitNextFrame();
    }
    while (a > 0) {
        colour(a);
        a -= Time::deltaTime();
        co_await waitNextFrame();
    }
    // The loop stops without drawing the value that reached 0 or fell below it, so without this
    // line the indicator would stay faintly visible.
    colour(0);
}

// [SECTION] camera sizes

void MakeUp::mostFrontCam(float value) {
    // This and the next three setters take a single float, the shape that a value tween's per-step
    // callback needs, and each ignores a camera that is not there.
    if (Camera* c = mostfront.get()) c->orthographicSize = value;
}

void MakeUp::HairsCam(float value) {
    if (Camera* c = hairsCam.get()) c->orthographicSize = value;
}

void MakeUp::PaintCamGetValue(float value) {
    if (Camera* c = paintCam.get()) c->orthographicSize = value;
}

void MakeUp::GetValue(float value) {
    Camera* c = getComponent<Camera>();
    // A camera on this object is preferred; the main camera is used only when there is none.
    if (!c) c = Camera::main();
    if (c) c->orthographicSize = value;
}

void MakeUp::playButtonClick() {
    if (AudioSource* s = BtnAS.get()) s->play();
}

void MakeUp::describe(TypeBuilder<MakeUp>& t) {
    // The names given here are the ones used for calls by name, so the strings "SelectedItemPanel"
    // in invoke and "Panel" in onComplete have to match them. Renaming a method means changing
    // both places, and the compiler does not notice a mismatch between strings.
    t.base<AdsCalling>()
        .field("lowerSelectionPanel", &MakeUp::lowerSelectionPanel)
        .field("ObjectPanels", &MakeUp::ObjectPanels)
        .field("LowerButton", &MakeUp::LowerButton)
        .field("paintCam", &MakeUp::paintCam)
        .field("mostfront", &MakeUp::mostfront)
        .field("hairsCam", &MakeUp::hairsCam)
        .field("DressUpBG", &MakeUp::DressUpBG)
        .field("background", &MakeUp::background)
        .field("camera", &MakeUp::camera)
        .field("eyeBallPlate", &MakeUp::eyeBallPlate)
        .field("indicator", &MakeUp::indicator)
        .field("cnvasForDisable", &MakeUp::cnvasForDisable)
        .field("tooglebtn", &MakeUp::tooglebtn)
        .field("btnForDressUp", &MakeUp::btnForDressUp)
        .field("DressUpScroll", &MakeUp::DressUpScroll)
        .field("Model", &MakeUp::Model)
        .field("EyeShades", &MakeUp::EyeShades)
        .field("modelLips", &MakeUp::modelLips)
        .field("brushBase", &MakeUp::brushBase)
        .field("refEyeShadeTex", &MakeUp::refEyeShadeTex)
        .field("refBlushTex", &MakeUp::refBlushTex)
        .field("eyeLashesTex", &MakeUp::eyeLashesTex)
        .field("transparent", &MakeUp::transparent)
        .field("lashesIcons", &MakeUp::lashesIcons)
        .field("lipstickColors", &MakeUp::lipstickColors)
        .field("lipPS", &MakeUp::lipPS)
        .field("EyeBrow", &MakeUp::EyeBrow)
        .field("modelEyeBalls", &MakeUp::modelEyeBalls)
        .field("eyeBallsBase", &MakeUp::eyeBallsBase)
        .field("openEyeItems", &MakeUp::openEyeItems)
        .field("closeEyeItems", &MakeUp::closeEyeItems)
        .field("EyeLens", &MakeUp::EyeLens)
        .field("canIndicate", &MakeUp::canIndicate)
        .method("SelectedItem", &MakeUp::SelectedItem)
        .method("SelectedItemPanel", &MakeUp::SelectedItemPanel)
        .method("LowerSelectionButton", &MakeUp::LowerSelectionButton)
        .method("Panel", &MakeUp::Panel)
        .method("ActiveBackPanel", &MakeUp::ActiveBackPanel)
        .method("YesToExit", &MakeUp::YesToExit)
        .method("NoToExit", &MakeUp::NoToExit)
        .method("Home", &MakeUp::Home)
        .method("DressUpPanel", &MakeUp::DressUpPanel)
        .method("GoingForDressUp", &MakeUp::GoingForDressUp)
        .method("NotGoingForDressUp", &MakeUp::NotGoingForDressUp)
        .method("SettingDressUpPanel", &MakeUp::SettingDressUpPanel)
        .method("ToggleManu", &MakeUp::ToggleManu)
        .method("ToastCalled", &MakeUp::ToastCalled)
        .method("ShowToast", &MakeUp::ShowToast)
        .method("CanvasUseable", &MakeUp::CanvasUseable)
        .method("StartIndication", &MakeUp::StartIndication)
        .method("mostFrontCam", &MakeUp::mostFrontCam)
        .method("HairsCam", &MakeUp::HairsCam)
        .method("PaintCamGetValue", &MakeUp::PaintCamGetValue)
        .method("GetValue", &MakeUp::GetValue)
        .method("EyeShade", &MakeUp::EyeShade)
        .method("EyeLashes", &MakeUp::EyeLashes)
        .method("Blush", &MakeUp::Blush)
        .method("SelectedBrushToUse", &MakeUp::SelectedBrushToUse)
        .method("BeginDragBrush", &MakeUp::BeginDragBrush)
        .method("EndDragBrush", &MakeUp::EndDragBrush)
        .method("Eyebrows", &MakeUp::Eyebrows)
        .method("SelectedLipstick", &MakeUp::SelectedLipstick)
        .method("LipstickAnim", &MakeUp::LipstickAnim)
        .method("LipsAnimationStart", &MakeUp::LipsAnimationStart)
        .method("CallLipsAnimation", &MakeUp::CallLipsAnimation)
        .method("SelectedEyeBall", &MakeUp::SelectedEyeBall)
        .method("PutLensesOnTray", &MakeUp::PutLensesOnTray)
        .method("LensesReady", &MakeUp::LensesReady)
        .method("BeginDragEyeBall", &MakeUp::BeginDragEyeBall)
        .method("afterEyeBallDrag", &MakeUp::afterEyeBallDrag)
        .method("LensesDraggable", &MakeUp::LensesDraggable)
        .method("DontBlickEyes", &MakeUp::DontBlickEyes)
        .method("ClosedEyes", &MakeUp::ClosedEyes)
        .method("BlinkEyesFastly", &MakeUp::BlinkEyesFastly)
        .method("BlinkEyeStart", &MakeUp::BlinkEyeStart)
        .method("SaveSS", &MakeUp::SaveSS)
        .method("ShareSS", &MakeUp::ShareSS);
}

GLIM_REGISTER(MakeUp);

}  // namespace glim
