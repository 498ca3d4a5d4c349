// The shipped Spa scene file: it loads without a warning, it holds exactly as many targets as the
// tools count to, and everything the controller and the tools find by tag, name or child index is
// there, so that no edit of the scene leaves a tool that can never finish; every tool is big enough
// for a child to see and pick up. A copy of the content with pictures, a mask and a sound taken
// away still loads and plays.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>

#include "app/svg_pictures.h"
#include "engine/audio/audio_source.h"
#include "engine/content/json_scene_source.h"
#include "engine/content/resources.h"
#include "engine/core/input.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/services/recording_advert_sdk.h"
#include "engine/services/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/spa/eyes_blink.h"
#include "game/spa/face_tools.h"
#include "game/spa/hair_foam.h"
#include "game/spa/object_movement.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"
#include "game/spa/washing_tools.h"
#include "support/test_world.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

/// Pixels of a picture that a brush pass counts: opaque enough to show and not black.
int countablePixels(const Texture2D& t) {
    int n = 0;
    for (int x = 0; x < t.width(); ++x)
        for (int y = 0; y < t.height(); ++y) {
            Color c = t.getPixel(x, y);
            n += c.a > 0 && (c.r != 0 || c.g != 0 || c.b != 0);
        }
    return n;
}

ObjectMovement* handlerIn(GameObject* g) {
    if (!g) return nullptr;
    if (auto* m = g->getComponent<ObjectMovement>()) return m;
    for (int i = 0; i < g->childCount(); ++i)
        if (auto* m = handlerIn(g->child(i))) return m;
    return nullptr;
}

template <class T>
bool hasInTree(GameObject* g) {
    if (!g) return false;
    if (g->getComponent<T>()) return true;
    for (int i = 0; i < g->childCount(); ++i)
        if (hasInTree<T>(g->child(i))) return true;
    return false;
}

struct SpaScene : ::testing::Test {
    test::TestWorld world;

    explicit SpaScene(const fs::path& content) {
        Resources::setRoot(content);
        Resources::clearCache();
        installSvgPictures();
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        Services::set<AdvertSdk>(std::make_shared<RecordingAdvertSdk>());
        world.scenes().addSource(std::make_shared<JsonSceneSource>());
        world.addScene("Selection", [](Scene&) {});
    }
    SpaScene() : SpaScene(GLIM_CONTENT_DIR) {}
    ~SpaScene() override {
        Services::reset<AdvertSdk>();
        SettingsStore::setCurrent(nullptr);
        Resources::clearCache();
        Resources::setRoot(GLIM_CONTENT_DIR);
    }

    /// Warnings and errors of the load, leaving out the music object this test has not made.
    static std::vector<std::string> complaints() {
        std::vector<std::string> out;
        for (auto& l : log::captured())
            if (l.level >= LogLevel::Warning && l.text.find("music object") == std::string::npos)
                out.push_back(l.text);
        return out;
    }
    void open() {
        ASSERT_TRUE(world.scenes().loadScene("Spa"));
        world.step(3);
    }
    static Spa& spa() { return *Camera::main()->gameObject().getComponent<Spa>(); }
    static GameObject& group(int i) { return *spa().lowerPanel[0]->child(i); }
    static GameObject& item(int g, int i) {
        GameObject* it = group(g).child(i);
        if (!it) throw std::runtime_error("no item " + std::to_string(i));
        return *it;
    }
    Vec2 centreOf(GameObject& g) {
        Rect r = g.getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(SpaScene, LoadsWithoutAWarningAndEveryFieldSet) {
    open();
    EXPECT_EQ(complaints(), std::vector<std::string>{});
    Spa& s = spa();
    ASSERT_EQ(s.lowerPanel.size(), 2u);
    ASSERT_EQ(s.progressBar.size(), 2u);
    ASSERT_EQ(s.homeBtn.size(), 2u);
    ASSERT_EQ(s.tickBtn.size(), 2u);
    ASSERT_EQ(s.clock.size(), 2u);
    for (auto* list : {&s.lowerPanel, &s.progressBar, &s.homeBtn, &s.tickBtn, &s.clock})
        for (auto& g : *list) EXPECT_TRUE(g);
    EXPECT_TRUE(s.fireCrackers && s.flash && s.ratePanel && s.shower && s.hair && s.face &&
                s.TowelBG && s.Foams && s.Dirt && s.Spot && s.maskMat && s.dust && s.frackles &&
                s.darkEyes && s.BtnAS && s.ClockAS && s.PimpleAS);
    EXPECT_TRUE(s.paintingSprite && s.drop && s.AfterPimples);
    EXPECT_NE(s.progressBar[0]->child(0)->getComponent<Image>(), nullptr) << "the bar's fill";
    EXPECT_NE(s.clock[0]->child(0), nullptr) << "the clock's hand";
    EXPECT_FALSE(s.flash->activeSelf()) << "the flash waits until a group ends";
    EXPECT_EQ(s.ratePanel->transform().localScale().x, 0.0f);

    ASSERT_GE(s.fireCrackers->childCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(s.fireCrackers->child(i)->getComponent<ParticleSystem>(), nullptr);
    for (const char* name : {"ButtonClick", "ClockSFX", "PimpleSFX"}) {
        GameObject* g = GameObject::find(name);
        ASSERT_NE(g, nullptr) << name;
        EXPECT_TRUE(g->getComponent<AudioSource>()->clip()) << name;
    }
    for (const char* tag : {"BackPanel", "Tick", "LoadPanel"})
        EXPECT_NE(GameObject::findWithTag(tag), nullptr) << tag;
    EXPECT_EQ(GameObject::findWithTag("Tick"), s.tickBtn[1].get());
    // Eyes: a closed sprite for every open one.
    EyesBlink* eyes = EyesBlink::GetInstance();
    ASSERT_NE(eyes, nullptr);
    ASSERT_EQ(eyes->openEyeItems.size(), eyes->closeEyeItems.size());
    ASSERT_FALSE(eyes->openEyeItems.empty());
    for (auto& c : eyes->closeEyeItems) EXPECT_NE(c->getComponent<SpriteRenderer>(), nullptr);
}

TEST_F(SpaScene, HoldsExactlyAsManyTargetsAsTheToolsCount) {
    open();
    Spa& s = spa();
    ASSERT_EQ(s.face->childCount(), Spa::DropCount);
    for (int i = 0; i < s.face->childCount(); ++i) {
        GameObject* d = s.face->child(i);
        EXPECT_TRUE(d->getComponent<HairFoam>() && d->getComponent<BoxCollider2D>() &&
                    d->getComponent<SpriteRenderer>());
    }
    ASSERT_EQ(s.Foams->childCount(), Spa::FoamSpots);
    for (int i = 0; i < s.Foams->childCount(); ++i) {
        GameObject* f = s.Foams->child(i);
        EXPECT_EQ(f->name(), "Foam");
        EXPECT_TRUE(f->getComponent<BoxCollider2D>() && f->getComponent<SpriteRenderer>());
    }
    EXPECT_EQ(GameObject::findObjectsOfType<EyeBrow>().size(),
              static_cast<std::size_t>(Spa::EyeBrowHairs));
    for (EyeBrow* hair : GameObject::findObjectsOfType<EyeBrow>())
        EXPECT_NE(hair->getComponent<BoxCollider2D>(), nullptr);
    GameObject* pimples = GameObject::find("Pimples");
    ASSERT_NE(pimples, nullptr);
    ASSERT_EQ(pimples->childCount(), Spa::Pimples);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Pimples").size(),
              static_cast<std::size_t>(Spa::Pimples));
    for (int i = 0; i < pimples->childCount(); ++i) {
        GameObject* p = pimples->child(i);
        EXPECT_TRUE(p->compareTag("Pimples") && p->getComponent<Pimple>() &&
                    p->getComponent<Collider2D>() && p->getComponent<SpriteRenderer>() &&
                    p->child(0));
    }
    EXPECT_EQ(GameObject::findObjectsOfType<Pimple>().size(),
              static_cast<std::size_t>(Spa::Pimples));
    for (GameObject* set : {s.dust.get(), s.frackles.get(), s.darkEyes.get()}) {
        ASSERT_GT(set->childCount(), 0) << set->name();
        for (int i = 0; i < set->childCount(); ++i)
            EXPECT_NE(set->child(i)->getComponent<SpriteRenderer>(), nullptr);
    }
}

TEST_F(SpaScene, EveryMaskPassCanBePaintedToTheEnd) {
    open();
    Spa& s = spa();
    PaintController* painter = PaintController::Instance.get();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->texMR.get(), s.maskMat.get());
    ASSERT_TRUE(s.maskMat->sharedMaterial());
    EXPECT_EQ(s.maskMat->sharedMaterial()->mainTexture, s.paintingSprite)
        << "the canvas cleared between passes is the one painted";
    ASSERT_TRUE(painter->referenceTexMR && painter->referenceTexMR->sharedMaterial());
    std::vector<std::shared_ptr<Texture2D>> pictures{
        painter->referenceTexMR->sharedMaterial()->mainTexture};
    for (auto& m : s.maskmaterials) pictures.push_back(m ? m->mainTexture : nullptr);
    EXPECT_EQ(pictures.size(), 3u) << "one picture for each of the three mask groups";
    for (auto& p : pictures) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width(), s.paintingSprite->width());
        EXPECT_EQ(p->height(), s.paintingSprite->height());
        // A pass completes by painting only past 28420 counted pixels.
        EXPECT_GT(countablePixels(*p), 28420) << p->name();
    }
}

TEST_F(SpaScene, GroupsHoldTheirToolsInOrderWithEveryPartTheStepsReach) {
    open();
    Spa& s = spa();
    GameObject* panel = s.lowerPanel[0].get();
    ASSERT_EQ(panel->childCount(), 6) << "five groups and the part that stays";
    for (int g = 0; g < 5; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_EQ(group(g).activeSelf(), g == 0);
        // Item 0 is usable from the start; later items wait for the steps before them.
        GameObject& first = item(g, 0);
        ObjectMovement* h0 = handlerIn(&first);
        EXPECT_TRUE((h0 && h0->enabled()) || first.getComponent<Button>());
        for (int i = 1; i < group(g).childCount(); ++i) {
            ObjectMovement* h = handlerIn(&item(g, i));
            ASSERT_NE(h, nullptr) << "item " << i;
            EXPECT_FALSE(h->enabled()) << "item " << i;
        }
        for (int i = 0; i < group(g).childCount(); ++i) {
            GameObject* tool =
                handlerIn(&item(g, i)) ? &handlerIn(&item(g, i))->gameObject() : nullptr;
            if (!tool) continue;
            SCOPED_TRACE(tool->name());
            if (tool->compareTag("Yellow Brush")) {
                EXPECT_TRUE(tool->child(0) && tool->parent()->child(0) && tool->parent()->child(2));
                EXPECT_NE(tool->getComponent<BoxCollider2D>(), nullptr);
            } else if (tool->compareTag("Shower")) {
                GameObject* water = tool->child(0);
                ASSERT_TRUE(water && water->child(1) && tool->child(1));
                EXPECT_EQ(water->compareTag("MaskShower"), g < 3) << "mask showers wash masks";
                EXPECT_EQ(water->child(1)->name(), "Collider") << "the drops answer to this name";
                EXPECT_TRUE(water->child(1)->getComponent<Shower>() &&
                            water->child(1)->getComponent<BoxCollider2D>());
            }
        }
    }
    // Group 0 starts by wrapping the hair; then the mask brush and its shower.
    EXPECT_NE(item(0, 0).getComponent<Button>(), nullptr);
    EXPECT_TRUE(item(0, 1).child(1)->compareTag("Yellow Brush"));
    EXPECT_TRUE(item(0, 2).compareTag("Shower"));
    // Group 2: the two slices are the children of one item.
    int slices = 0;
    for (int i = 0; i < item(2, 0).childCount(); ++i)
        if (GameObject* c = item(2, 0).child(i); c->compareTag("Cocumber")) {
            ++slices;
            EXPECT_NE(c->getComponent<Cocumber>(), nullptr);
        } else {
            EXPECT_EQ(c->getComponent<ObjectMovement>(), nullptr) << "only slices in the item";
        }
    EXPECT_EQ(slices, 2);
    // Group 3: tweezer, pimple cleaner, spot cleaner, with their in-use looks and done marks.
    GameObject& tweezer = item(3, 0);
    EXPECT_TRUE(tweezer.compareTag("Eye Brow") && tweezer.child(0) && tweezer.child(2) &&
                hasInTree<Tweezer>(&tweezer));
    GameObject& cleaner = item(3, 1);
    EXPECT_TRUE(cleaner.compareTag("Pimple Cleaner") && cleaner.child(0) &&
                hasInTree<PimpleCleaner>(&cleaner));
    GameObject& spots = item(3, 2);
    EXPECT_TRUE(spots.compareTag("PimpleSpot") && spots.child(0) && spots.child(1) &&
                hasInTree<PimpleSpotCleaner>(&spots));
    group(3).setActive(true);
    EventSystem::get().applyLayout();
    Vec3 home = spots.transform().position();
    EXPECT_NEAR(home.x, 1.587f, 0.01f) << "the spot cleaner always goes back to this point";
    EXPECT_NEAR(home.y, -4.497f, 0.01f);
    // Group 4: two foam applicators, then the foam shower.
    for (int i : {0, 1}) {
        GameObject& foam = item(4, i);
        auto* applicator = foam.getComponent<ShampooFoam>();
        ASSERT_NE(applicator, nullptr);
        EXPECT_TRUE(foam.compareTag("Foam") && foam.child(2) && foam.child(4) &&
                    applicator->foamSprite && applicator->PS);
    }
    EXPECT_TRUE(item(4, 2).compareTag("Shower"));
    // The towel the shower ends bring in.
    ObjectMovement* towel = handlerIn(s.TowelBG.get());
    ASSERT_NE(towel, nullptr);
    EXPECT_TRUE(towel->gameObject().compareTag("Towel"));
    EXPECT_EQ(towel->gameObject().name(), "Towel") << "the drops answer to this name";
    EXPECT_NE(towel->gameObject().child(0), nullptr);
    EXPECT_FALSE(towel->enabled());
    // The hair: two alternative looks, then the colliders.
    ASSERT_GE(s.hair->childCount(), 3);
    EXPECT_NE(s.hair->child(1)->getComponent<SpriteRenderer>(), nullptr);
}

TEST_F(SpaScene, OnlyTheEyesCanCatchACucumberSlice) {
    // A slice lands on the first trigger it touches whose tag is not "Cocumber": on the face,
    // that may only be an eye, or a slice dragged over a drop or a pimple would settle there.
    open();
    std::set<std::string> faceTriggers;
    GameObject* panel = spa().lowerPanel[0].get();
    for (Collider2D* c : GameObject::findObjectsOfType<Collider2D>(true)) {
        GameObject* g = &c->gameObject();
        bool isTool = false;
        for (GameObject* p = g; p; p = p->parent())
            isTool = isTool || p == panel || p == spa().TowelBG.get();
        if (g->compareTag("Cocumber")) {
            EXPECT_FALSE(c->isTrigger) << "a slice";
        }
        if (!isTool && c->isTrigger) faceTriggers.insert(g->name());
    }
    EXPECT_EQ(faceTriggers, (std::set<std::string>{"LeftEye", "RightEye"}));
}

TEST_F(SpaScene, TheHairTowelButtonOpensTheMaskBrush) {
    open();
    GameObject& towel = item(0, 0);
    Vec2 at = centreOf(towel);
    world.input().feedPointerDown(0, at);
    world.input().feedPointerUp(0, at);
    world.step(2);
    EXPECT_EQ(spa().CurrentItemNum, 1);
    EXPECT_TRUE(handlerIn(&item(0, 1))->enabled()) << "the mask brush is usable";
    EXPECT_TRUE(towel.child(0)->activeSelf()) << "the button's done mark";
}

/// What a player sees of a tool's picture on the screen: the width of its opaque part and the
/// area it covers, in screen pixels.
struct DrawnSize {
    float width = 0, area = 0;
};

DrawnSize drawnSize(const Image& image) {
    auto* rt = image.getComponent<RectTransform>();
    const Sprite* sprite = image.sprite.get();
    if (!rt || !sprite || !sprite->texture()) return {};
    const Texture2D& tex = *sprite->texture();
    const Rect px = sprite->rect();
    int left = INT_MAX, right = -1;
    long opaque = 0;
    for (int x = int(px.x); x < int(px.x + px.width); ++x)
        for (int y = int(px.y); y < int(px.y + px.height); ++y)
            if (tex.getPixel(x, y).a > 0.5f) {
                ++opaque;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right < 0) return {};
    // Texture pixels to screen pixels: the sprite fills drawRect(), which the screen scales.
    const Rect drawn = image.drawRect();
    const Rect local = rt->rect();
    const Rect screen = rt->screenRect();
    const float kx = drawn.width / px.width * screen.width / local.width;
    const float ky = drawn.height / px.height * screen.height / local.height;
    return {(right - left + 1) * kx, opaque * kx * ky};
}

TEST_F(SpaScene, EveryToolIsDrawnAndPickedUpAtAChildsSize) {
    open();
    GameObject* panel = spa().lowerPanel[0].get();
    for (int g = 0; g < 5; ++g) {
        group(g).setActive(true);
        EventSystem::get().applyLayout();
        std::vector<GameObject*> tools;
        for (auto* m : panel->child(g)->getComponentsInChildren<ObjectMovement>(true))
            tools.push_back(&m->gameObject());
        for (auto* b : panel->child(g)->getComponentsInChildren<Button>(true))
            tools.push_back(&b->gameObject());
        for (GameObject* tool : tools) {
            // A mask brush is invisible until taken up; the bowl it rests in is what shows.
            const Image* shown = tool->getComponent<Image>();
            if (shown && shown->color.a == 0)
                shown = tool->parent()->child(0)->getComponent<Image>();
            ASSERT_NE(shown, nullptr) << tool->path();
            const Rect pick = tool->getComponent<RectTransform>()->screenRect();
            const DrawnSize seen = drawnSize(*shown);
            // As big as the smallest tools of the other groups (the foam bottles): a child
            // sees it in the tray and a small finger does not miss it.
            EXPECT_GE(pick.width, 129) << tool->path();
            EXPECT_GE(pick.height, 129) << tool->path();
            EXPECT_GE(seen.width, 80) << tool->path();
            EXPECT_GE(seen.area, 9000) << tool->path();
        }
        group(g).setActive(g == 0);
    }
}

/// A copy of the content with the given files taken away.
struct SpaWithout : SpaScene {
    static fs::path copyWithout(std::initializer_list<const char*> missing) {
        fs::path dir =
            fs::temp_directory_path() / ("glim-spa-content-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* part : {"scenes", "Spa", "Sounds", "Prefabs", "Selection", "DressUp"})
            fs::copy(fs::path(GLIM_CONTENT_DIR) / part, dir / part, fs::copy_options::recursive);
        for (const char* f : missing) fs::remove(dir / f);
        return dir;
    }
    SpaWithout()
        : SpaScene(copyWithout({"Spa/face.svg", "Spa/tweezer.svg", "Spa/Masks/mask_green.png",
                                "Sounds/pimple.wav"})) {}
    ~SpaWithout() override { fs::remove_all(Resources::root()); }
};

TEST_F(SpaWithout, MissingPicturesAMaskAndASoundAreWarnedAndTheSpaStillPlays) {
    open();
    std::string all;
    for (auto& c : complaints()) all += c + "\n";
    for (const char* path : {"Spa/face", "Spa/tweezer", "Spa/Masks/mask_green", "Sounds/pimple"})
        EXPECT_NE(all.find(path), std::string::npos) << path << " in:\n" << all;
    for (auto& l : log::captured()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    Spa& s = spa();
    ASSERT_EQ(s.maskmaterials.size(), 2u);
    // The first mask still paints: take the brush up and move it over her face.
    GameObject& brushItem = item(0, 1);
    handlerIn(&brushItem)->setEnabled(true);
    GameObject& brush = *brushItem.child(1);
    Vec2 from = centreOf(brush);
    world.input().feedPointerDown(0, from);
    world.step();
    for (int i = 1; i <= 40; ++i) {
        world.input().feedPointerMove(0, {from.x, from.y + 30.0f * i});
        world.step();
    }
    world.input().feedPointerUp(0, {from.x, from.y + 1200});
    world.step(2);
    EXPECT_GT(PaintController::Instance->counter, 1000) << "the yellow mask was painted";
    // Exchanging the mask for the missing one and painting on changes nothing and breaks nothing.
    s.updateFaceMat();
    s.brushUsed = false;
    world.step(5);
    s.PimpleAS->play();
    world.step();
}

}  // namespace
}  // namespace glim
