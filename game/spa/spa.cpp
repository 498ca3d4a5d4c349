// Spa: life cycle, the lower panel and the order of items, the progress bar, the completion
// effects, the rating prompt and the done tick, and leaving the scene.
#include "game/spa/spa.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/input/input.h"
#include "engine/meta/type_registry.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/ads/ads_script.h"
#include "game/shell/global_values.h"

namespace glim {

bool Spa::CocumberDone = false;

namespace {

GameObject* entry(const std::vector<Ref<GameObject>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

AudioSource* audioOf(const char* objectName) {
    GameObject* g = GameObject::find(objectName);
    AudioSource* source = g ? g->getComponent<AudioSource>() : nullptr;
    if (!source) log::warning("Spa: no \"{}\" object with an audio source", objectName);
    return source;
}

GameObject* findTagged(const char* tag) {
    GameObject* g = GameObject::findWithTag(tag);
    if (!g) log::warning("Spa: no active object is tagged \"{}\"", tag);
    return g;
}

}  // namespace

// [SECTION] life cycle

void Spa::awake() {
    TextureClearing();
    GameObject* music = GlobalValues::soundObj.get();
    AudioSource* source = music ? music->getComponent<AudioSource>() : nullptr;
    if (!source) {
        log::warning("Spa: there is no music object to play");
        return;
    }
    source->setClip(AudioClip::load("Sounds/spa"));
    source->play();
}

void Spa::start() {
    BtnAS = audioOf("ButtonClick");
    ClockAS = audioOf("ClockSFX");
    PimpleAS = audioOf("PimpleSFX");
    // The tap and tool sounds play without asking the sound switch, so with the sound off they
    // are muted, as the other scenes mute theirs.
    if (SettingsStore::current().getInt("Sound") == 0)
        for (const Ref<AudioSource>& s : {BtnAS, ClockAS, PimpleAS})
            if (AudioSource* a = s.get()) a->setMute(true);
    GameObject* panel = entry(lowerPanel, 0);
    GameObject* group = panel ? panel->child(0) : nullptr;
    if (group && group->child(0))
        pulse(group->child(0));
    else
        log::warning("Spa: the lower panel has no first group with an item");
}

void Spa::update() {
    if (Ads_Script::Banner_Shown) {
        for (auto* pair : {&homeBtn, &tickBtn}) {
            GameObject* button = entry(*pair, 1);
            GameObject* place = entry(*pair, 0);
            if (button && place) button->transform().setPosition(place->transform().position());
        }
    }
    if (Runtime::current().input().keyDown(Key::Escape)) ShowBackPanel();
}

void Spa::pulse(GameObject* obj) {
    if (!obj) return;
    Tween::scaleTo(*obj, Vec3{1.1f, 1.1f, 1.1f},
                   {.time = 1.0f, .easing = Ease::Linear, .loopType = LoopType::PingPong});
}

void Spa::ShowBackPanel() {
    backPanel = findTagged("BackPanel");
    if (GameObject* panel = backPanel.get())
        Tween::scaleTo(*panel, Vec3{1, 1, 1}, {.time = 1.0f, .easing = Ease::Spring});
}

Spa* Spa::fromMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject().getComponent<Spa>() : nullptr;
}

void Spa::setProgressFill(float value) {
    progressFill_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (GameObject* bar = entry(progressBar, 0))
        if (GameObject* fill = bar->child(0))
            if (Image* image = fill->getComponent<Image>()) image->setFillAmount(progressFill_);
}

void Spa::TextureClearing() {
    if (!paintingSprite) {
        log::warning("Spa: no mask canvas texture to clear");
        return;
    }
    paintingSprite->fill(Color::clear());
    paintingSprite->apply();
}

void Spa::GetValue(float value) {
    if (Camera* cam = Camera::main()) cam->orthographicSize = value;
}

void Spa::describe(TypeBuilder<Spa>& t) {
    t.base<AdsCalling>()
        .field("lowerPanel", &Spa::lowerPanel)
        .field("paintingSprite", &Spa::paintingSprite)
        .field("progressBar", &Spa::progressBar)
        .field("fireCrackers", &Spa::fireCrackers)
        .field("flash", &Spa::flash)
        .field("homeBtn", &Spa::homeBtn)
        .field("tickBtn", &Spa::tickBtn)
        .field("CurrentItemNum", &Spa::CurrentItemNum)
        .field("BtnAS", &Spa::BtnAS)
        .field("backPanel", &Spa::backPanel)
        .field("lowerPanelpos", &Spa::lowerPanelpos)
        .field("LowerPanelCount", &Spa::LowerPanelCount)
        .field("canUsePanel", &Spa::canUsePanel)
        .field("ratePanel", &Spa::ratePanel)
        .field("tick", &Spa::tick)
        .field("loadingPanel", &Spa::loadingPanel)
        .field("shower", &Spa::shower)
        .field("hair", &Spa::hair)
        .field("face", &Spa::face)
        .field("UsingObject", &Spa::UsingObject)
        .field("drop", &Spa::drop)
        .field("useDrop", &Spa::useDrop)
        .field("usedMaskBrushes", &Spa::usedMaskBrushes)
        .field("TowelBG", &Spa::TowelBG)
        .field("FaceFoamCount", &Spa::FaceFoamCount)
        .field("Foams", &Spa::Foams)
        .field("FoamCount", &Spa::FoamCount)
        .field("Dirt", &Spa::Dirt)
        .field("Spot", &Spa::Spot)
        .field("dryerWorkDone", &Spa::dryerWorkDone)
        .field("dropsCleaned", &Spa::dropsCleaned)
        .field("progessAmount", &Spa::progessAmount)
        .field("brushTipPos", &Spa::brushTipPos)
        .field("maskMat", &Spa::maskMat)
        .field("brushUsed", &Spa::brushUsed)
        .field("dust", &Spa::dust)
        .field("maskmaterials", &Spa::maskmaterials)
        .field("frackles", &Spa::frackles)
        .field("darkEyes", &Spa::darkEyes)
        .field("useableMaskMat", &Spa::useableMaskMat)
        .field("clock", &Spa::clock)
        .field("eyeBrowRemoving", &Spa::eyeBrowRemoving)
        .field("pimplesCount", &Spa::pimplesCount)
        .field("AfterPimples", &Spa::AfterPimples)
        .field("PimpleSpot", &Spa::PimpleSpot)
        .field("ClockAS", &Spa::ClockAS)
        .field("PimpleAS", &Spa::PimpleAS)
        .field("clockPos", &Spa::clockPos)
        .field("collidedCocumbers", &Spa::collidedCocumbers)
        .field("lastCocumber", &Spa::lastCocumber)
        .field("tweez", &Spa::tweez)
        .field("tweezObj", &Spa::tweezObj)
        .field("pimpleCleaner", &Spa::pimpleCleaner)
        .field("pimpleClreanerObj", &Spa::pimpleClreanerObj)
        .field("PimpletSpotCleanerPos", &Spa::PimpletSpotCleanerPos)
        .field("PimpleSpotCleanerObj", &Spa::PimpleSpotCleanerObj)
        .method("GetValue", &Spa::GetValue)
        .method("TextureClearing", &Spa::TextureClearing);
}

GLIM_REGISTER(Spa);

}  // namespace glim
