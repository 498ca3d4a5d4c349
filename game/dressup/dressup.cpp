// Dressup: set-up, lock icons, opening and closing a category with its camera framing and the side
// panel's slides.
#include "game/dressup/dressup.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/meta/type_registry.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/global_values.h"
#include "game/common/lock_list.h"
#include "game/dressup/dressup_back_key.h"
#include "game/dressup/dressup_parts.h"
#include "game/makeup/make_up.h"
#include "game/shell/touch_selectable.h"

namespace glim {

namespace {

// Drives the dress-up scene as a chain of tweens. CatagorySelection stores the category and zooms
// four cameras; the end of the fourth zoom calls CanCallPanel, whose panel slide ends in
// SidePanel, which swaps the item list and slides the panel open. DressupLowerButton leads back to
// MoveBack, zooming out first where needed. The steps share selectedItem and the resting positions
// saved on the first category press. They call one another by name as text, so each has to stay
// registered in describe.
constexpr int CategoryCount = 7;
constexpr int ShoeCategory = 2;
constexpr Vec3 FullFraming{0, -9, -10};

struct Framing {
    float size;
    Vec3 position;
};

// Categories 0 to 2 use the full view at size 15, 3 to 5 move in to size 6, and 6 uses 10.
// DressupLowerButton relies on this split when it skips the zoom for categories below 3.
Framing framingFor(int category) {
    switch (category) {
        case 3:
        case 4:
        case 5:
            return {6, {0, -2, -10}};
        case 6:
            // The bag and the princess whole across, right of the side panel (at x -4.5 the
            // view cut her off at the right edge).
            return {10, {-1.5f, -7.5f, -10}};
        default:
            return {15, FullFraming};
    }
}

// A missing object and an object without an audio source both give null and the same warning; a
// missing sound does not stop the set-up.
AudioSource* sourceOf(const char* name) {
    GameObject* g = GameObject::find(name);
    AudioSource* s = g ? g->getComponent<AudioSource>() : nullptr;
    if (!s) log::warning("Dressup: no \"{}\" object with an audio source", name);
    return s;
}

}  // namespace

// [SECTION] set-up and lock icons

void Dressup::start() {
    ItemAS = sourceOf("ItemChange");
    BtnAS = sourceOf("ButtonClick");
    ShoesAS = sourceOf("ShoeSFX");
    DressupBackKey::watch(*this);
    OnDressUp();
}

// Called from start and also registered by name, so it can run more than once. isLoaded limits the
// lookups and lock icons to the first run, while the music part is considered on every call.
void Dressup::OnDressUp() {
    if (!isLoaded) {
        // Pairs each tag with the address of the field it fills, so the loop below can assign
        // through the pointer. A tag without an active object leaves its field empty.
        const std::pair<const char*, Ref<GameObject>*> tagged[] = {
            {"ModelDress", &modelDress},
            {"Hair", &hair},
            {"Shoes", &shoes},
            {"Neckless", &necklesS},
            {"EarRings", &earRings},
            {"Crown", &Crown},
            {"Bag", &bag},
            {"PopUpManu", &popUpManu},
        };
        for (auto& [tag, field] : tagged) {
            *field = GameObject::findWithTag(tag);
            if (!*field) log::warning("Dressup: no active object is tagged \"{}\"", tag);
        }
        if (MakeUp* m = makeUp())
            makeUpCams = m->camera;
        else
            log::warning("Dressup: there is no make-up controller on the main camera");
        if (GameObject* bar = lowerBar.get()) bar->setActive(true);
        CheckToUnlockItems();
        // Set even when some lookups failed, so objects that appear later are not searched for
        // again.
        isLoaded = true;
    }
    // The make-up layout keeps its own music; the dress-up tune starts when the dress-up shows.
    if (GlobalValues::selectedSceneToUse == 1 && SettingsStore::current().getInt("Sound") != 0) {
        // In make-up mode the call from start skips this; a later OnDressUp with
        // selectedSceneToUse at 1 then switches the tune.
        GameObject* music = GlobalValues::soundObj.get();
        AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
        if (source) {
            source->setClip(AudioClip::load("Sounds/dressup"));
            source->play();
        } else {
            log::warning("Dressup: there is no music object to play");
        }
    }
}

// Flag j belongs to child j of the category's list, and that button's first child is its lock
// icon. With "0,0,0,1,1,1,1,1" the first three icons disappear. Icons are only ever hidden here,
// so a flag set back to "1" does not bring one back.
void Dressup::CheckToUnlockItems() {
    for (int c = 0; c < CategoryCount; ++c) {
        GameObject* list = itemList(c);
        if (!list) continue;
        // A missing list splits into one empty element, which is not "0", so all its icons stay.
        auto flags = LockList::split(SettingsStore::current().getString(std::to_string(c)));
        for (std::size_t j = 0; j < flags.size(); ++j) {
            if (flags[j] != "0") continue;
            GameObject* button = list->child(static_cast<int>(j));
            if (!button) break;  // a longer list than the category has buttons
            if (GameObject* lock = button->child(0)) lock->setActive(false);
        }
    }
}

// Entry 1 of sidePanel is the panel that moves, and its first child holds one item list per
// category. itemList, categoryOf and SidePanel all depend on this layout.
GameObject* Dressup::scrollView() const {
    GameObject* panel = dressup_parts::entry(sidePanel, 1);
    return panel ? panel->child(0) : nullptr;
}

GameObject* Dressup::itemList(int c) const {
    GameObject* view = scrollView();
    return view ? view->child(c) : nullptr;
}

// Finds the list by identity, its child index being the category number. When it is not found, the
// open category is the answer.
int Dressup::categoryOf(GameObject* list) const {
    // A list tapped while another category's panel slides in is still its own category.
    if (GameObject* view = scrollView())
        for (int c = 0; c < view->childCount(); ++c)
            if (view->child(c) == list) return c;
    return selectedItem;
}

// The controller on the main camera takes precedence; one on this object serves only when that
// camera has none or there is no main camera.
MakeUp* Dressup::makeUp() const {
    if (Camera* main = Camera::main())
        if (auto* m = main->gameObject().getComponent<MakeUp>()) return m;
    return getComponent<MakeUp>();
}

void Dressup::playButtonClick() {
    if (AudioSource* s = BtnAS.get()) s->play();
}

// [SECTION] categories

std::vector<GameObject*> Dressup::categoryButtons() const {
    std::vector<GameObject*> out;
    GameObject* bar = lowerBar.get();
    // The buttons sit two levels below the first child of the bar's first child: groups, then the
    // buttons in each group. Another nesting in the scene would make this return the wrong objects
    // or none.
    GameObject* first = bar ? bar->child(0) : nullptr;
    GameObject* groups = first ? first->child(0) : nullptr;
    if (!groups) return out;
    for (int g = 0; g < groups->childCount(); ++g) {
        GameObject* group = groups->child(g);
        for (int b = 0; b < group->childCount(); ++b) out.push_back(group->child(b));
    }
    return out;
}

void Dressup::CatagorySelection(int catagory) {
    if (catagory < 0 || catagory >= CategoryCount) {
        log::warning("Dressup: there is no category {}; a category button passes 0 to 6", catagory);
        return;
    }
    GameObject* bar = lowerBar.get();
    // A zero vector means "not saved yet". The position has to be taken before CanCallPanel moves
    // the bar away, and keeping the first value stops a press during a slide from storing a
    // halfway point.
    if (bar && LowerPanelPos == Vec3{}) LowerPanelPos = bar->transform().position();
    ShowRatingPanel();
    // All buttons return to full size first, so the previously pressed one does not stay small.
    for (GameObject* button : categoryButtons()) button->transform().setLocalScale({1, 1, 1});
    selectedItem = catagory;
    // The same number is the settings key of the category's lock list, so code outside this class
    // can find the list of the open category.
    GlobalValues::selectedCatagory = catagory;
    // The button to shrink comes from the event system, not from the category number, so a call
    // made with nothing selected shrinks none.
    if (GameObject* pressed = EventSystem::get().currentSelectedGameObject())
        pressed->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    // Saved once, before the first slide, because CanCallPanel later sends the panel back to this
    // position.
    if (!isSidePanelPosSaved) {
        if (GameObject* panel = dressup_parts::entry(sidePanel, 1)) {
            sidePanelPos = panel->transform().position();
            isSidePanelPosSaved = true;
        }
    }
    Framing f = framingFor(catagory);
    // The panel does not move yet: CanCallPanel runs when the zoom is over.
    frameCameras(f.size, f.position, "CanCallPanel");
    // Only shoes have this extra display. DressupLowerButton reverses both tweens when the
    // category closes.
    if (catagory == ShoeCategory) {
        if (GameObject* display = ShoesTex.get()) {
            Tween::scaleTo(*display, Vec3{1, 1, 1}, {.time = 0.5f, .easing = Ease::Linear});
            Tween::moveTo(*display, {5.2f, -15.6f, 0}, {.time = 0.5f, .easing = Ease::Linear});
        }
    }
}

// Gives all four cameras the same size and position so that their views stay aligned. Only the
// fourth carries onLastComplete, which makes the next step run once and not four times.
void Dressup::frameCameras(float size, Vec3 position, const char* onLastComplete) {
    // The order must match the indices in makeUpCams: the size tween of camera k reports its
    // values to setter k by name.
    static const char* const setters[] = {"FirstCam", "SecondCam", "ThirdCam", "FourthCam"};
    for (std::size_t k = 0; k < 4; ++k) {
        // A list shorter than four is handled like an empty reference: a warning, and the other
        // cameras still move.
        Camera* cam = k < makeUpCams.size() ? makeUpCams[k].get() : nullptr;
        bool last = k == 3;
        if (!cam) {
            log::warning("Dressup: camera {} of the make-up rig is missing", k);
            // The panel must still follow once the zoom would have ended.
            if (last) invoke(onLastComplete, 0.3f);
            continue;
        }
        GameObject& g = cam->gameObject();
        // Starts from the camera's present size, so a zoom begun during another one continues from
        // where the view is.
        Tween::valueTo(g, cam->orthographicSize, size,
                       {.time = 0.3f,
                        .easing = Ease::Linear,
                        .onComplete = last ? onLastComplete : "",
                        .onCompleteTarget = gameObject(),
                        .onUpdate = setters[k],
                        .onUpdateTarget = gameObject()});
        Tween::moveTo(g, position, {.time = 0.3f, .easing = Ease::Linear});
    }
}

// The tween passes only a number, so each camera needs its own setter. The size is checked because
// the camera list may be short or empty.
void Dressup::FirstCam(float value) {
    if (Camera* c = makeUpCams.size() > 0 ? makeUpCams[0].get() : nullptr)
        c->orthographicSize = value;
}

void Dressup::SecondCam(float value) {
    if (Camera* c = makeUpCams.size() > 1 ? makeUpCams[1].get() : nullptr)
        c->orthographicSize = value;
}

void Dressup::ThirdCam(float value) {
    if (Camera* c = makeUpCams.size() > 2 ? makeUpCams[2].get() : nullptr)
        c->orthographicSize = value;
}

void Dressup::FourthCam(float value) {
    if (Camera* c = makeUpCams.size() > 3 ? makeUpCams[3].get() : nullptr)
        c->orthographicSize = value;
}

// [SECTION] the side panel

void Dressup::CanCallPanel() {
    // Entry 2 of sidePanel marks the parking place, which the bar takes now and the panel takes in
    // MoveBack.
    GameObject* hide = dressup_parts::entry(sidePanel, 2);
    GameObject* panel = dressup_parts::entry(sidePanel, 1);
    if (GameObject* bar = lowerBar.get(); bar && hide)
        Tween::moveTo(*bar, hide->transform().position(), {.time = 0.2f, .easing = Ease::Linear});
    if (!panel) {
        log::warning("Dressup: there is no side panel");
        return;
    }
    // Goes to the saved resting position first, even if another category's panel is open, so that
    // SidePanel changes the list there. Without a panel the chain ends above and SidePanel is not
    // called.
    Tween::moveTo(*panel, sidePanelPos,
                  {.time = 0.2f,
                   .easing = Ease::Linear,
                   .onComplete = "SidePanel",
                   .onCompleteTarget = gameObject()});
}

void Dressup::SidePanel() {
    if (GameObject* close = LowerpanelButton.get())
        Tween::scaleTo(*close, Vec3{1, 1, 1}, {.time = 0.5f, .easing = Ease::Spring});
    if (GameObject* view = scrollView()) {
        // All lists are switched off before one is switched on, so the previous category's items
        // cannot show through.
        for (int i = 0; i < view->childCount(); ++i) view->child(i)->setActive(false);
        // selectedItem is read now and not when the slide began, so after two quick presses the
        // later category's list appears.
        if (GameObject* list = view->child(selectedItem)) {
            list->setActive(true);
            // The scroll view must point at the new list, or dragging would act on the one just
            // hidden.
            if (auto* scroll = view->getComponent<ScrollRect>())
                scroll->content = list->getComponent<RectTransform>();
        } else {
            log::warning("Dressup: the side panel has no item list {}", selectedItem);
        }
    }
    // Entry 0 marks the open position. If it is missing, the panel stays at its resting position
    // with the list already changed.
    GameObject* open = dressup_parts::entry(sidePanel, 0);
    GameObject* panel = dressup_parts::entry(sidePanel, 1);
    if (open && panel)
        Tween::moveTo(*panel, open->transform().position(), {.time = 0.3f, .easing = Ease::Linear});
}

void Dressup::DressupLowerButton() {
    playButtonClick();
    if (GameObject* crown = Crown.get())
        if (auto* flag = crown->getComponent<TouchSelectable>()) flag->setSelected(false);
    if (selectedItem == ShoeCategory) {
        if (GameObject* display = ShoesTex.get()) {
            Tween::scaleTo(*display, Vec3{0, 0, 0}, {.time = 0.5f, .easing = Ease::Linear});
            Tween::moveTo(*display, {0, -20, 0}, {.time = 0.5f, .easing = Ease::Linear});
        }
    }
    // Categories 0 to 2 already show the full view, so the panel can leave at once. For 3 to 6 the
    // cameras return to size 15 first, and MoveBack follows after 0.3 seconds.
    if (selectedItem < 3)
        MoveBack();
    else
        frameCameras(15, FullFraming, "MoveBack");
}

// Sends the bar to the position saved in CatagorySelection and the panel to entry 2. selectedItem
// keeps the closed category, which categoryOf still uses as its fallback.
void Dressup::MoveBack() {
    if (GameObject* close = LowerpanelButton.get())
        Tween::scaleTo(*close, Vec3{0, 0, 0}, {.time = 0.3f, .easing = Ease::Linear});
    if (GameObject* bar = lowerBar.get())
        Tween::moveTo(*bar, LowerPanelPos, {.time = 0.2f, .easing = Ease::Linear});
    GameObject* hide = dressup_parts::entry(sidePanel, 2);
    GameObject* panel = dressup_parts::entry(sidePanel, 1);
    if (hide && panel)
        Tween::moveTo(*panel, hide->transform().position(), {.time = 0.2f, .easing = Ease::Linear});
}

// OnDressUp switches the bar on only in its first run, so calling it again does not undo this.
void Dressup::HideLowerBar() {
    if (GameObject* bar = lowerBar.get()) bar->setActive(false);
}

// The texts here are what tweens and invoke look up. Renaming a step also means changing the
// strings in frameCameras, CanCallPanel and the callers of frameCameras, and the compiler does not
// notice a mismatch.
void Dressup::describe(TypeBuilder<Dressup>& t) {
    t.base<AdsCalling>()
        .field("lowerBar", &Dressup::lowerBar)
        .field("sidePanel", &Dressup::sidePanel)
        .field("LowerpanelButton", &Dressup::LowerpanelButton)
        .field("ShoesTex", &Dressup::ShoesTex)
        .method("OnDressUp", &Dressup::OnDressUp)
        .method("ResetRateCount", &Dressup::ResetRateCount)
        .method("CheckToUnlockItems", &Dressup::CheckToUnlockItems)
        .method("CatagorySelection", &Dressup::CatagorySelection)
        .method("DressupLowerButton", &Dressup::DressupLowerButton)
        .method("HideLowerBar", &Dressup::HideLowerBar)
        .method("FirstCam", &Dressup::FirstCam)
        .method("SecondCam", &Dressup::SecondCam)
        .method("ThirdCam", &Dressup::ThirdCam)
        .method("FourthCam", &Dressup::FourthCam)
        .method("CanCallPanel", &Dressup::CanCallPanel)
        .method("SidePanel", &Dressup::SidePanel)
        .method("MoveBack", &Dressup::MoveBack)
        .method("DressSelected", &Dressup::DressSelected)
        .method("TopSelected", &Dressup::TopSelected)
        .method("BottomSelected", &Dressup::BottomSelected)
        .method("HairSelected", &Dressup::HairSelected)
        .method("ShoesSelected", &Dressup::ShoesSelected)
        .method("SelectedNeckless", &Dressup::SelectedNeckless)
        .method("SelectedEarRings", &Dressup::SelectedEarRings)
        .method("SelectedBag", &Dressup::SelectedBag)
        .method("HidePopUpManu", &Dressup::HidePopUpManu)
        .method("PixleArt", &Dressup::PixleArt)
        .method("WatchAdToUnlockItem", &Dressup::WatchAdToUnlockItem)
        .method("ShowRatingPanel", &Dressup::ShowRatingPanel)
        .method("RateUs", &Dressup::RateUs)
        .method("NotRatingYet", &Dressup::NotRatingYet);
}

GLIM_REGISTER(Dressup);

}  // namespace glim
