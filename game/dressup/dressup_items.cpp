// Dressup: the eight item handlers and their cross-fades onto the model.
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/common/global_values.h"
#include "game/dressup/dressup.h"
#include "game/dressup/dressup_parts.h"
#include "game/makeup/make_up.h"
#include "game/shell/touch_selectable.h"

namespace glim {

using namespace dressup_parts;

namespace {

// A null list is accepted, because a cross-fade calls this again on its last step and the list may
// no longer resolve by then. Children without a Button are passed over.
void setButtonsEnabled(GameObject* list, bool on) {
    if (!list) return;
    for (int i = 0; i < list->childCount(); ++i)
        if (auto* button = list->child(i)->getComponent<Button>()) button->setInteractable(on);
}

/// The unlock pop-up shows the item it is about, so a child who cannot read sees what she
/// unlocks: the picture of the pressed item button's icon goes into the pop-up's "Item".
void showLockedItem(GameObject& popUp, GameObject& itemButton) {
    GameObject* slot = popUp.findChild("Item");
    auto* into = slot ? slot->getComponent<Image>() : nullptr;
    GameObject* iconObject = itemButton.findChild("Icon");
    auto* icon = iconObject ? iconObject->getComponent<Image>() : nullptr;
    if (!into || !icon) {
        log::warning("Dressup: the unlock pop-up has no \"Item\" picture or the item no \"Icon\"");
        return;
    }
    // Only the picture is taken over. The white tint replaces whatever colour the slot had, so the
    // icon shows in its own colours.
    into->sprite = icon->sprite;
    into->color = Color::white();
}

}  // namespace

// [SECTION] handlers

void Dressup::DressSelected(int index) {
    changeItem(Member::Dress, index);
}
void Dressup::TopSelected(int top) {
    // Despite the name, this changes the picture on the Crown layer, loaded from the crown folder.
    changeItem(Member::Top, top);
}
void Dressup::BottomSelected(int bottom) {
    changeItem(Member::Bottom, bottom);
}
void Dressup::HairSelected(int hairs) {
    changeItem(Member::Hair, hairs);
}
void Dressup::ShoesSelected(int shoe) {
    changeItem(Member::Shoes, shoe);
}
void Dressup::SelectedNeckless(int neckless) {
    changeItem(Member::Neckless, neckless);
}
void Dressup::SelectedEarRings(int earRing) {
    changeItem(Member::EarRings, earRing);
}
void Dressup::SelectedBag(int bags) {
    changeItem(Member::Bag, bags);
}

// Order matters here: the pressed button is found and its lock checked before any sprite is
// touched, so both early returns leave the model as it was. Past them, the new picture goes onto a
// still transparent child layer, the list stops taking taps, and the fade routines carry the
// picture over to the visible layer.
void Dressup::changeItem(Member member, int n) {
    struct Info {
        const char* prefix;
        AudioSource* tap;
    };
    Info info{};
    GameObject* incoming = nullptr;
    switch (member) {
        case Member::Dress:
            info = {"DressUp/Dresses/", ItemAS.get()};
            incoming = childOf(modelDress.get(), 0);
            break;
        case Member::Top:
            info = {"DressUp/Crown/", nullptr};
            incoming = childOf(Crown.get(), 0);
            break;
        case Member::Bottom:
            // The worn bottom is child 0 of the dress, the same object that serves as the dress's
            // incoming layer. A new bottom therefore comes in one level deeper, on that child's
            // own child 0.
            info = {"DressUp/Bottoms/", nullptr};
            incoming = childOf(childOf(modelDress.get(), 0), 0);
            break;
        case Member::Hair:
            info = {"DressUp/Hairs/", ItemAS.get()};
            incoming = childOf(hair.get(), 0);
            break;
        case Member::Shoes:
            info = {"DressUp/Shoes/", ShoesAS.get()};
            incoming = childOf(shoes.get(), 0);
            break;
        case Member::Neckless:
            info = {"DressUp/Necklace/", ItemAS.get()};
            incoming = childOf(necklesS.get(), 0);
            break;
        case Member::EarRings:
            info = {"Earrings/", ItemAS.get()};
            incoming = childOf(earRings.get(), 0);
            break;
        case Member::Bag:
            info = {"DressUp/Bags/", ItemAS.get()};
            incoming = childOf(bag.get(), 0);
            break;
    }

    // Tap sounds follow the sources' mute, not the sound setting.
    if (info.tap) info.tap->play();
    if (member == Member::Top)
        if (GameObject* crown = Crown.get())
            if (auto* flag = crown->getComponent<TouchSelectable>()) flag->setSelected(true);

    // The handler is given only a number. The button behind the tap supplies the rest: its child 0
    // is the lock icon and its parent is the item list.
    GameObject* pressed = EventSystem::get().currentSelectedGameObject();
    if (!pressed) {
        // Without the pressed button its lock cannot be checked: never dress a locked item.
        log::warning("Dressup: item {} chosen without a pressed item button; nothing changes", n);
        return;
    }
    GameObject* lock = pressed->child(0);
    if (lock && lock->activeInHierarchy()) {
        GlobalValues::selectedItem = n;
        // The category comes from the list the button sits in, so the later unlock applies to the
        // item tapped here even if another category has been opened by then.
        popUpItem_ = LockedItem{categoryOf(pressed->parent()), n};
        if (GameObject* popUp = popUpManu.get()) {
            showLockedItem(*popUp, *pressed);
            Tween::scaleTo(*popUp, Vec3{1, 1, 1}, {.time = 0.5f, .easing = Ease::Spring});
            unlockPopUpUp_ = true;
        } else
            log::warning("Dressup: there is no unlock pop-up");
        return;
    }

    if (SettingsStore::current().getInt("Sound") != 0) {
        GameObject* host = Camera::main() ? &Camera::main()->gameObject() : &gameObject();
        if (auto* sound = host->getComponent<AudioSource>()) sound->play();
    }

    // Item 4 of the dresses loads "DressUp/Dresses/4". The same number indexes the list's children
    // below, so picture names and button order must both count from 0 and stay in step.
    std::string path = info.prefix + std::to_string(n);
    if (SpriteRenderer* r = layer(incoming))
        r->sprite = Sprite::load(path);
    else
        log::warning("Dressup: the layer for \"{}\" is missing", path);

    GameObject* list = pressed->parent();
    objParent = list;
    if (list) {
        // Every entry returns to full size first, which undoes the shrink of the earlier choice
        // without having to remember which one it was.
        for (int i = 0; i < list->childCount(); ++i)
            list->child(i)->transform().setLocalScale({1, 1, 1});
        // Taps on this list stay off until settle() turns them on again, so a second fade cannot
        // start on the same list midway. Other lists keep working, which is why fades of different
        // layers may overlap.
        setButtonsEnabled(list, false);
        if (GameObject* chosen = list->child(n))
            chosen->transform().setLocalScale({0.85f, 0.85f, 0.85f});
    }

    Ref<GameObject> listRef(list);
    switch (member) {
        case Member::Dress:
            // The two routines run side by side: the incoming layer is nearly opaque after about
            // half a second, the old one is gone after about one. Only the slower routine calls
            // settle(), so the fade-in has ended before its layer is hidden.
            startRoutine(changingDress());
            startRoutine(FadingDress(listRef));
            break;
        case Member::Bottom:
            startRoutine(ChangingBottom());
            startRoutine(FadingBottom(listRef));
            break;
        case Member::Hair:
            startRoutine(ChangingHair());
            startRoutine(FadingHair(listRef));
            break;
        case Member::Shoes:
            startRoutine(ChangingShoes());
            startRoutine(FadingShoes(listRef));
            break;
        case Member::Top:
            startRoutine(ChangingTop(listRef));
            break;
        case Member::Neckless:
            startRoutine(ChangingNeckless(listRef));
            break;
        case Member::EarRings:
            startRoutine(ChangingEarRings(listRef));
            break;
        case Member::Bag:
            startRoutine(ChangingBag(listRef));
            break;
    }

    // Reached only when an item was really put on; locked or unidentified taps have returned
    // already.
    if (MakeUp* m = makeUp()) m->LipsAnimationStart();
}

// [SECTION] two-routine cross-fades: the new picture fades in at 2/s, the old one out at 1/s

namespace {

/// Fades a layer in at twice the frame time per step; leaves it just below 1.
Routine fadeIn(Ref<GameObject> layer) {
    float a = 0;
    do {
        setAlpha(layer.get(), a);
        // With frames of 0.25 s the layer gets 0 and then 0.5, and the loop ends as the value
        // reaches 1.
        a += 2 * Time::deltaTime();
        co_await waitEndOfFrame();
    } while (a < 1);
}

/// Steps `apply` from alpha 1 down to 0 at 1/s, one step a frame; `apply` picks what fades each
/// frame, since the layers can change under a running fade.
Routine fadeOut(std::function<void(float)> apply) {
    float a = 1;
    while (a > 0) {
        apply(a);
        // With frames of 0.25 s the steps are 1, 0.75, 0.5 and 0.25. Zero is never applied, so the
        // caller must set the final alphas itself.
        a -= Time::deltaTime();
        co_await waitEndOfFrame();
    }
}

/// The end of every cross-fade: the layer takes the incoming picture and shows it, the incoming
/// child hides again, and the item list takes taps again.
void settle(GameObject* shown, GameObject* incoming, GameObject* list) {
    // Copying, showing and hiding happen without a wait between them, so the picture changes
    // layers within one frame and no gap is seen.
    copySprite(incoming, shown);
    setAlpha(shown, 1);
    setAlpha(incoming, 0);
    setButtonsEnabled(list, true);
}

}  // namespace

Routine Dressup::changingDress() {
    co_await fadeIn(Ref<GameObject>(childOf(modelDress.get(), 0)));
}

Routine Dressup::FadingDress(Ref<GameObject> list) {
    co_await fadeOut([this](float a) {
        GameObject* dress = modelDress.get();
        // A dress already faded away (a bottom is worn) must not come back.
        if (alphaOf(dress) > 0.1f) setAlpha(dress, a);
    });
    GameObject* dress = modelDress.get();
    // Hiding child 0 here also takes away a worn bottom, since both use that object.
    settle(dress, childOf(dress, 0), list.get());
}

Routine Dressup::ChangingBottom() {
    float a = 0;
    do {
        GameObject* dress = modelDress.get();
        setAlpha(childOf(childOf(dress, 0), 0), a);
        // Child 2 has an incoming layer of its own that fades in together with the bottom's.
        setAlpha(childOf(childOf(dress, 2), 0), a);
        a += 2 * Time::deltaTime();
        co_await waitEndOfFrame();
    } while (a < 1);
    GameObject* top = childOf(modelDress.get(), 2);
    // No sprite is copied here: child 2 goes to full alpha with the picture it already holds.
    setAlpha(top, 1);
    setAlpha(childOf(top, 0), 0);
}

Routine Dressup::FadingBottom(Ref<GameObject> list) {
    co_await fadeOut([this](float a) {
        GameObject* dress = modelDress.get();
        GameObject* second = childOf(dress, 1);
        // The first layer still visible is the one that fades: the dress, then child 1, then the
        // worn bottom. Once the dress falls to 0.1 or lower, the remaining small steps go to the
        // next in line.
        GameObject* fading = alphaOf(dress) > 0.1f    ? dress
                             : alphaOf(second) > 0.1f ? second
                                                      : childOf(dress, 0);
        setAlpha(fading, a);
    });
    GameObject* dress = modelDress.get();
    GameObject* bottom = childOf(dress, 0);
    // The fade stops short of zero, so both layers that would cover the bottom are cleared
    // outright.
    setAlpha(dress, 0);
    setAlpha(childOf(dress, 1), 0);
    settle(bottom, childOf(bottom, 0), list.get());
}

Routine Dressup::ChangingHair() {
    co_await fadeIn(Ref<GameObject>(childOf(hair.get(), 0)));
}

Routine Dressup::FadingHair(Ref<GameObject> list) {
    co_await fadeOut([this](float a) { setAlpha(hair.get(), a); });
    GameObject* h = hair.get();
    GameObject* incoming = childOf(h, 0);
    settle(h, incoming, list.get());
    if (incoming) {
        incoming->transform().setLocalScale({1, 1, 1});
        incoming->transform().setLocalPosition({0, 0, 0});
    }
    if (h) {
        // Every hair change ends in this fixed pose, whatever scale and position the layer had
        // before.
        h->transform().setLocalScale({1.9f, 1.9f, 0});
        h->transform().setLocalPosition({-0.26f, 13.82f, 0});
    }
}

Routine Dressup::ChangingShoes() {
    co_await fadeIn(Ref<GameObject>(childOf(shoes.get(), 0)));
}

Routine Dressup::FadingShoes(Ref<GameObject> list) {
    co_await fadeOut([this](float a) { setAlpha(shoes.get(), a); });
    GameObject* s = shoes.get();
    // Alpha has no effect on a disabled renderer, so it is switched on before settle() shows the
    // new shoes.
    if (SpriteRenderer* r = layer(s)) r->setEnabled(true);
    settle(s, childOf(s, 0), list.get());
}

// [SECTION] single-routine cross-fades at 1/s

Routine Dressup::crossFade(Ref<GameObject> current, Ref<GameObject> list) {
    float a = 0;
    while (a < 1) {
        GameObject* cur = current.get();
        // The two alphas always add up to 1: at a = 0.25 the old picture has 0.75 and the new one
        // 0.25. One routine drives both, so neither can run ahead.
        setAlpha(cur, 1 - a);
        setAlpha(childOf(cur, 0), a);
        a += Time::deltaTime();
        co_await waitEndOfFrame();
    }
    GameObject* cur = current.get();
    // A layer may start hidden in the scene until its first item.
    if (SpriteRenderer* r = layer(cur)) r->setEnabled(true);
    settle(cur, childOf(cur, 0), list.get());
}

Routine Dressup::ChangingTop(Ref<GameObject> list) {
    co_await crossFade(Crown, std::move(list));
}

Routine Dressup::ChangingNeckless(Ref<GameObject> list) {
    co_await crossFade(necklesS, std::move(list));
}

Routine Dressup::ChangingEarRings(Ref<GameObject> list) {
    co_await crossFade(earRings, std::move(list));
}

Routine Dressup::ChangingBag(Ref<GameObject> list) {
    co_await crossFade(bag, std::move(list));
}

}  // namespace glim
