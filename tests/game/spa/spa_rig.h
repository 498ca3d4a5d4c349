// SpaRig: a small spa scene built in code: the controller on the main camera, the five tool
// groups with their tools, the mask painter and its surfaces, the eyes, drops, foam spots,
// eyebrow hairs and pimples, the towel holder, the clock, the pop-ups and a settings store in
// memory. Tools are driven as the event system would drive them, through their drag handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/ads/ads_script.h"
#include "game/common/global_values.h"
#include "game/spa/eyes_blink.h"
#include "game/spa/face_tools.h"
#include "game/spa/hair_foam.h"
#include "game/spa/object_movement.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"
#include "game/spa/washing_tools.h"
#include "support/test_world.h"

namespace glim::test {
// Gives spa tests a playable scene without asset files. SetUp resets the process-wide state,
// registers `build` as the loader of the "Spa" scene, loads it and runs one frame. `build` creates
// the objects and hands many of them to the Spa component on the main camera. A test then plays
// through pickUp, dragTo or dragPartOnto, and release, which feed the pointer, step the world and
// call the tool's drag handler. Afterwards it reads the result back by object name.
inline namespace spa_rig {

/// An object of the loaded scenes by name (inactive ones too); fails the test when missing.
inline GameObject& obj(const std::string& name) {
    // The lookup covers inactive objects because many parts, such as done marks and water, start
    // switched off.
    GameObject* g = GameObject::findIncludingInactive(name);
    EXPECT_NE(g, nullptr) << name;
    // EXPECT_NE only records the failure and carries on. The throw is what stops a null pointer
    // from being dereferenced below.
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
}

// Fixture for TEST_F. The building helpers are static and keep nothing, while the playing helpers
// go through `world`, so they need the scene that SetUp loads.
struct SpaRig : ::testing::Test {
    // Side in pixels shared by the canvas, the reference and the mask materials, so that a pixel
    // position means the same place in each of them.
    static constexpr int CanvasSize = 64;

    TestWorld world;
    // The same object that is registered as the UrlOpener service, kept here so that a test can
    // look at it after the game code has used it.
    std::shared_ptr<RecordingUrlOpener> links;
    std::shared_ptr<Texture2D> canvasTex;
    // Not owned: it points at the component in the loaded scene and is null until SetUp has loaded
    // that scene.
    Spa* spa = nullptr;

    // The store, the services and the static flags are put in place before loadScene, since
    // components created by the load may already read them.
    void SetUp() override {
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        SettingsStore::current().setInt("Sound", 1);
        links = std::make_shared<RecordingUrlOpener>();
        Services::set<UrlOpener>(links);
        GlobalValues::reset();
        // Static members outlive a test, so these flags are cleared here and again in TearDown.
        // Otherwise one test's progress would leak into the next.
        Spa::CocumberDone = false;
        Ads_Script::Banner_Shown = false;
        world.addScene("Spa", [this](Scene&) { build(); });
        // Selection and Home hold a single root object each, enough for a test to tell by name
        // which scene was loaded.
        world.addScene("Selection", [](Scene&) { GameObject::create("SelectionRoot"); });
        world.addScene("Home", [](Scene&) { GameObject::create("HomeRoot"); });
        world.scenes().loadScene("Spa");
        spa = Spa::fromMainCamera();
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // tests can use `spa` unchecked.
        ASSERT_NE(spa, nullptr);
        // Gives the new components one frame before the test body starts.
        world.step();
    }
    void TearDown() override {
        Services::set<UrlOpener>(nullptr);
        SettingsStore::setCurrent(nullptr);
        Spa::CocumberDone = false;
        Ads_Script::Banner_Shown = false;
    }

    // [SECTION] building

    static GameObject& spawn(const std::string& name, GameObject* parent = nullptr, Vec3 at = {},
                             const std::string& tag = {}) {
        GameObject& g = GameObject::create(name, parent);
        // `at` is a world position even with a parent, which is why children below repeat their
        // parent's coordinates. A child spawned without `at` lands on the world origin, not on its
        // parent.
        g.transform().setPosition(at);
        if (!tag.empty()) g.setTag(tag);
        return g;
    }
    static GameObject& inactive(const std::string& name, GameObject* parent) {
        // Placed on its parent when it has one, so a part that gets switched on appears where the
        // tool is.
        GameObject& g = spawn(name, parent, parent ? parent->transform().position() : Vec3{});
        g.setActive(false);
        return g;
    }
    static BoxCollider2D& box(GameObject& g, Vec2 size, bool trigger) {
        auto& b = g.addComponent<BoxCollider2D>();
        b.size = size;
        b.isTrigger = trigger;
        return b;
    }
    static SpriteRenderer& sprite(GameObject& g, Color c = Color::white()) {
        auto& s = g.addComponent<SpriteRenderer>();
        s.color = c;
        return s;
    }
    /// A tool: a UI image with a drag handler, usable from the start or not.
    static GameObject& tool(const std::string& name, GameObject* parent, Vec3 at,
                            const std::string& tag, bool usable) {
        GameObject& g = spawn(name, parent, at, tag);
        g.addComponent<Image>();
        // This enabled flag is what `usable` reads, and the playing helpers skip the drag handler
        // while it is off.
        g.addComponent<ObjectMovement>().setEnabled(usable);
        return g;
    }
    static std::shared_ptr<Sprite> namedSprite(std::shared_ptr<Texture2D> tex, const char* name) {
        auto s = Sprite::fromTexture(std::move(tex));
        s->setName(name);
        return s;
    }
    static std::shared_ptr<Material> maskMaterial(Color c) {
        // Each call makes its own texture, so painting or changing one mask material leaves the
        // others as they were.
        return Material::create(Texture2D::create(CanvasSize, CanvasSize, c), Color::white());
    }

    // Runs inside loadScene. The Spa component is added first and its references are filled in as
    // the objects come into being, all before the rig steps its first frame.
    void build() {
        GameObject& cam = spawn("Main Camera", nullptr, {0, 0, -10}, "MainCamera");
        cam.addComponent<Camera>();
        Spa& s = cam.addComponent<Spa>();

        for (const char* name : {"ButtonClick", "ClockSFX", "PimpleSFX"}) {
            auto& source = spawn(name).addComponent<AudioSource>();
            source.playOnAwake = false;
            source.setClip(AudioClip::create(name, 30));
        }

        // Eyes.
        GameObject& eyes = spawn("Eyes");
        auto& blink = eyes.addComponent<EyesBlink>();
        // The two eye states start out differently: the open eye is an active object, while the
        // closed eye is active too but has its renderer off.
        blink.openEyeItems = {&spawn("OpenEye", &eyes)};
        GameObject& closed = spawn("ClosedEye", &eyes);
        sprite(closed).setEnabled(false);
        blink.closeEyeItems = {&closed};

        // The mask: canvas quad under the brush, reference surface away from it.
        canvasTex = Texture2D::create(CanvasSize, CanvasSize, Color::white(), "MaskCanvas");
        // The quad has side 3 around (0, 1), so it covers x from -1.5 to 1.5 and y from -0.5 to
        // 2.5. A brush tip must be inside that area to paint.
        GameObject& mask = spawn("Mask", nullptr, {0, 1, 0});
        mask.addComponent<MeshFilter>().mesh = Mesh::quad(3, 3);
        mask.addComponent<MeshCollider>();
        auto& maskRenderer = mask.addComponent<MeshRenderer>();
        maskRenderer.setMaterial(Material::create(canvasTex, Color::white()));
        // At x = 30 the reference is far from the canvas, so it doesn't get between the brush and
        // the quad.
        GameObject& reference = spawn("MaskReference", nullptr, {30, 0, 0});
        auto& referenceRenderer = reference.addComponent<MeshRenderer>();
        referenceRenderer.setSharedMaterial(maskMaterial(Color{0.9f, 0.8f, 0.3f, 1}));
        auto& painter = spawn("Painter").addComponent<PaintController>();
        painter.texMR = &maskRenderer;
        painter.referenceTexMR = &referenceRenderer;
        // The same texture that the mask's material shows and that `canvasTex` holds, so tests can
        // read painted pixels straight from the rig.
        s.paintingSprite = canvasTex;
        s.maskMat = &maskRenderer;
        s.maskmaterials = {maskMaterial(Color{0.3f, 0.9f, 0.4f, 1}),
                           maskMaterial(Color{0.4f, 0.5f, 0.9f, 1})};

        // Blemishes.
        Ref<GameObject>* sets[] = {&s.dust, &s.frackles, &s.darkEyes};
        const char* setNames[] = {"Dust", "Freckles", "DarkEyes"};
        for (int k = 0; k < 3; ++k) {
            GameObject& g = spawn(setNames[k]);
            for (int i = 0; i < 2; ++i)
                sprite(spawn(std::string(setNames[k]) + std::to_string(i), &g));
            *sets[k] = &g;
        }
        s.Dirt = &sprite(spawn("Dirt"));
        s.Spot = &sprite(spawn("Spot"));

        // Lower panel: five groups and the part that always shows.
        GameObject& panel = spawn("LowerPanel", nullptr, {0, -4, 0});
        s.lowerPanel = {&panel, &spawn("PanelAway", nullptr, {0, -8, 0})};
        std::vector<GameObject*> groups;
        for (int i = 0; i < 5; ++i) {
            groups.push_back(&spawn("Group" + std::to_string(i), &panel, {0, -4, 0}));
            // Only Group0 starts active; the tools of the other groups exist but stay hidden with
            // their group.
            groups.back()->setActive(i == 0);
        }
        // Added after the five groups, so it is the panel's last child and doesn't shift their
        // indices.
        spawn("Always", &panel, {0, -4.5f, 0});
        buildMaskGroup(*groups[0]);
        buildCucumberGroup(*groups[1]);
        spawn("Group2Item0", groups[2], {0, -4, 0});
        buildTweezerGroup(*groups[3]);
        // Spa gets the foam shower here, not the mask shower from Group0.
        s.shower = &buildFoamGroup(*groups[4]);

        // Targets on the face.
        GameObject& face = spawn("Face");
        for (int i = 0; i < Spa::DropCount; ++i) {
            // Drops stand 0.2 apart with boxes 0.1 wide. A 0.1 contact box centred on one reaches
            // 0.05 to either side, while the neighbour's box begins at 0.15, so one drop can be
            // touched alone.
            GameObject& d = spawn("Drop" + std::to_string(i), &face, {-1.4f + 0.2f * i, 2.5f, 0});
            d.addComponent<HairFoam>();
            box(d, {0.1f, 0.1f}, false);
            sprite(d);
        }
        s.face = &face;
        s.drop = namedSprite(Texture2D::create(4, 4, Color::white()), "drop");
        GameObject& foams = spawn("Foams");
        for (int i = 0; i < Spa::FoamSpots; ++i) {
            // The spots all share the name "Foam", so `obj` can't pick out a particular one; go
            // through the children of "Foams". They start fully transparent.
            GameObject& f = spawn("Foam", &foams, {-1.4f + 0.4f * i, 3.5f, 0});
            box(f, {0.2f, 0.2f}, false);
            sprite(f, Color{1, 1, 1, 0});
        }
        s.Foams = &foams;
        for (int i = 0; i < Spa::EyeBrowHairs; ++i) {
            // Hairs have no parent and are 0.4 apart: hair 0 is at x = -1.8, hair 3 at -0.6.
            GameObject& h = spawn("Hair" + std::to_string(i), nullptr, {-1.8f + 0.4f * i, 4.5f, 0});
            h.addComponent<EyeBrow>();
            box(h, {0.1f, 0.1f}, false);
        }
        GameObject& pimples = spawn("Pimples");
        for (int i = 0; i < Spa::Pimples; ++i) {
            GameObject& p = spawn("Pimple" + std::to_string(i), &pimples,
                                  {-1.8f + 0.6f * i, -1.5f, 0}, "Pimples");
            p.addComponent<Pimple>();
            box(p, {0.1f, 0.1f}, false);
            sprite(p);
            // Hidden child that lies on its pimple, one per pimple.
            inactive("Clean" + std::to_string(i), &p);
        }
        s.AfterPimples = namedSprite(Texture2D::create(4, 4, Color::red()), "spot");
        for (const char* e : {"LeftEye", "RightEye"}) {
            GameObject& eye = spawn(e, nullptr, {e[0] == 'L' ? -1.0f : 1.0f, 0.9f, 0});
            // Here the face side is the trigger and the cucumber slice is solid. For tweezer,
            // cleaners and foam it is the other way round: the tool's box is the trigger and the
            // target is solid.
            box(eye, {0.5f, 0.3f}, true);
        }

        // Towel holder, out of view until a shower ends.
        GameObject& holder = spawn("TowelBG", nullptr, {4.5f, 0, 0});
        // Built unusable, so dragging it has no effect until game code enables its handler.
        GameObject& towel = tool("Towel", &holder, {4.5f, 0, 0}, "Towel", false);
        towel.addComponent<Towel>();
        box(towel, {0.1f, 0.1f}, true);
        inactive("TowelInUse", &towel);
        s.TowelBG = &holder;

        // Hair looks.
        GameObject& hair = spawn("Hair", nullptr, {0, 4, 0});
        sprite(hair).sprite = namedSprite(Texture2D::create(2, 2, Color::black()), "hair");
        sprite(spawn("HairLookA", &hair)).sprite =
            namedSprite(Texture2D::create(2, 2, Color::red()), "hairA");
        sprite(spawn("HairLookB", &hair)).setEnabled(false);
        // Both strand colliders start disabled, so nothing can touch them until they are enabled.
        box(spawn("HairStrandA", &hair), {0.2f, 0.2f}, false).setEnabled(false);
        box(spawn("HairStrandB", &hair), {0.2f, 0.2f}, false).setEnabled(false);
        s.hair = &hair;

        // Progress bar, effects and pop-ups.
        GameObject& bar = spawn("ProgressBar", nullptr, {-2, 4.8f, 0});
        spawn("Fill", &bar).addComponent<Image>();
        s.progressBar = {&bar, &spawn("ProgressMark", nullptr, {1, 4.5f, 0})};
        GameObject& crackers = spawn("FireCrackers");
        for (int i = 0; i < 7; ++i)
            spawn("Cracker" + std::to_string(i), &crackers).addComponent<ParticleSystem>();
        s.fireCrackers = &crackers;
        GameObject& flash = spawn("Flash");
        flash.addComponent<Image>().color = Color{1, 1, 1, 0};
        flash.setActive(false);
        s.flash = &flash;
        for (const char* p : {"RatePanel", "Tick", "BackPanel", "LoadPanel"}) {
            // RatePanel is left untagged and is handed to Spa directly below. The other three
            // carry their own name as tag and are not assigned to a Spa field here.
            GameObject& g = spawn(p, nullptr, {}, std::string(p) == "RatePanel" ? "" : p);
            g.addComponent<Image>();
            // Pop-ups are active but scaled to zero, so a test tells whether one is shown by its
            // scale, not by its active flag.
            g.transform().setLocalScale({0, 0, 0});
            if (std::string(p) == "RatePanel") s.ratePanel = &g;
        }
        s.homeBtn = {&spawn("HomeBannerPlace", nullptr, {-2, 3.5f, 0}),
                     &spawn("HomeButton", nullptr, {-2, 4.5f, 0})};
        s.tickBtn = {&spawn("TickBannerPlace", nullptr, {2, 3.5f, 0}),
                     &spawn("TickButton", nullptr, {2, 4.5f, 0})};
        GameObject& clockObj = spawn("Clock", nullptr, {5, 3, 0});
        spawn("Hand", &clockObj, {5, 3, 0});
        s.clock = {&clockObj, &spawn("ClockPlace", nullptr, {1.5f, 3, 0})};
    }

    /// Item 0: the brush in its item (resting icon, brush, done mark); item 1: the mask shower.
    static void buildMaskGroup(GameObject& group) {
        // Nothing in this group is assigned to a Spa field, so names, tags and child order are the
        // only handles on its parts. Keep them when editing.
        GameObject& item = spawn("BrushItem", &group, {-2, -4, 0});
        spawn("Resting", &item, {-2, -4, 0});
        GameObject& brush = tool("Brush", &item, {-2, -4, 0}, "Yellow Brush", true);
        box(brush, {0.2f, 0.2f}, false);
        // The tip sits 0.3 above the brush, so the brush's own position is not where it paints.
        spawn("Tip", &brush, {-2, -3.7f, 0});
        inactive("BrushDone", &item);
        GameObject& shower = tool("MaskShower", &group, {0, -4, 0}, "Shower", false);
        GameObject& water = inactive("MaskWater", &shower);
        // The tool is tagged "Shower" like the foam shower; the tag on the water is what sets this
        // one apart.
        water.setTag("MaskShower");
        spawn("Spray", &water, {0, -4, 0});
        spawn("Nozzle", &water, {0, -4.2f, 0});
        inactive("MaskShowerDone", &shower);
    }
    /// Item 0 holds the two slices; item 1 comes after them.
    static void buildCucumberGroup(GameObject& group) {
        GameObject& slices = spawn("Slices", &group, {-1, -4, 0});
        for (int i = 0; i < 2; ++i) {
            GameObject& s =
                tool("Slice" + std::to_string(i), &slices, {-1.0f + i, -4, 0}, "Cocumber", true);
            s.addComponent<Cocumber>();
            box(s, {0.3f, 0.3f}, false);
        }
        tool("AfterSlices", &group, {1, -4, 0}, "", false);
    }
    /// Tweezer, pimple cleaner and spot cleaner, each with a contact point.
    static void buildTweezerGroup(GameObject& group) {
        GameObject& tweezer = tool("Tweezer", &group, {-2, -4, 0}, "Eye Brow", true);
        inactive("TweezerInUse", &tweezer);
        // The contact component and its trigger box sit on this child rather than on the tool, so
        // contact tests should aim the tip with dragPartOnto.
        GameObject& tip = spawn("TweezerTip", &tweezer, {-2, -4, 0});
        tip.addComponent<Tweezer>();
        box(tip, {0.1f, 0.1f}, true);
        inactive("TweezerDone", &tweezer);

        GameObject& cleaner =
            tool("PimpleCleanerTool", &group, {0, -4, 0}, "Pimple Cleaner", false);
        inactive("CleanerDone", &cleaner);
        GameObject& ctip = spawn("CleanerTip", &cleaner, {0, -4, 0});
        ctip.addComponent<PimpleCleaner>();
        box(ctip, {0.1f, 0.1f}, true);

        GameObject& spot =
            tool("SpotCleanerTool", &group, {1.587f, -4.497f, 0}, "PimpleSpot", false);
        inactive("SpotInUse", &spot);
        inactive("SpotDone", &spot);
        // Repeats the tool's coordinates so that the tip has no offset from it; change both
        // together.
        GameObject& stip = spawn("SpotTip", &spot, {1.587f, -4.497f, 0});
        stip.addComponent<PimpleSpotCleaner>();
        box(stip, {0.1f, 0.1f}, true);
    }
    /// Two foam applicators (one per pass) and the foam shower.
    static GameObject& buildFoamGroup(GameObject& group) {
        for (int i = 0; i < 2; ++i) {
            // Only applicator 0 is usable at first. Each one carries its contact box itself, so it
            // can be dragged straight onto a foam spot.
            GameObject& a =
                tool("Applicator" + std::to_string(i), &group, {-2.0f + i, -4, 0}, "Foam", i == 0);
            a.addComponent<ShampooFoam>();
            box(a, {0.1f, 0.1f}, true);
            for (int c = 0; c < 5; ++c)
                inactive("Applicator" + std::to_string(i) + "Mark" + std::to_string(c), &a);
        }
        GameObject& shower = tool("FoamShower", &group, {1, -4, 0}, "Shower", false);
        GameObject& water = inactive("FoamWater", &shower);
        spawn("FoamSpray", &water, {1, -4, 0});
        // As a child of the inactive water, this collider can't touch anything until the water is
        // switched on.
        GameObject& collider = spawn("Collider", &water, {1, -4, 0});
        collider.addComponent<Shower>();
        box(collider, {0.1f, 0.1f}, true);
        inactive("FoamShowerDone", &shower);
        return shower;
    }

    // [SECTION] playing

    Camera& camera() const { return *Camera::main(); }
    Vec2 screenOf(Vec3 world) const {
        // Depth is dropped, as pointer input is two-dimensional.
        Vec3 s = camera().worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static ObjectMovement& handler(GameObject& tool) {
        // Dereferenced unchecked: pass only objects made by `tool`, which adds the handler.
        return *tool.getComponent<ObjectMovement>();
    }
    static bool usable(GameObject& tool) { return handler(tool).enabled(); }

    /// Takes the tool up where it stands, as a finger pressing it and starting to drag.
    void pickUp(GameObject& tool) {
        // The pointer is fed and a frame stepped before the handler runs, so that the world's
        // input already holds the press. The event itself is left at its defaults and carries no
        // position.
        world.input().feedPointerDown(0, screenOf(tool.transform().position()));
        world.step();
        PointerEventData e;
        // Checked after the step, since that frame may have enabled or disabled the tool.
        if (usable(tool)) handler(tool).onBeginDrag(e);
    }
    /// One drag movement to a world point, then a frame for contacts and painting.
    void dragTo(GameObject& tool, Vec3 world3) {
        world.input().feedPointerMove(0, screenOf(world3));
        // This first frame takes in the pointer move, so that onDrag sees the new position. The
        // second one, after the handler, lets the moved tool make contact or paint.
        world.step();
        PointerEventData e;
        if (usable(tool)) handler(tool).onDrag(e);
        world.step();
    }
    /// Drags the tool so that its child `part` (a contact point) lands on `target`.
    void dragPartOnto(GameObject& tool, GameObject& part, GameObject& target) {
        // Example: the brush tip is (0, 0.3) from the brush, so aiming it at (0, 1) drags the
        // brush to (0, 0.7).
        Vec3 offset = part.transform().position() - tool.transform().position();
        dragTo(tool, target.transform().position() - offset);
    }
    void release(GameObject& tool) {
        // Lifts the finger where it last was. If the tool was disabled during the drag, onEndDrag
        // is not called.
        world.input().feedPointerUp(0, world.input().pointerPosition());
        world.step();
        PointerEventData e;
        if (usable(tool)) handler(tool).onEndDrag(e);
    }

    bool eyesOpen() const { return obj("OpenEye").activeSelf(); }
    static Vec3 positionOf(const std::string& name) { return obj(name).transform().position(); }
    static Vec3 scaleOf(const std::string& name) { return obj(name).transform().localScale(); }
    static bool pulsing(GameObject& g) {
        // An object may carry several tweens; only a live one that loops back and forth counts, so
        // a one-way move or a finished pulse gives false.
        for (Tween* t : g.getComponents<Tween>())
            if (t->isAlive() && t->loopType() == LoopType::PingPong) return true;
        return false;
    }
    /// The group shown and the panel children active.
    std::vector<std::string> activeGroups() const {
        // Returned in child order. Right after `build` this is {"Group0", "Always"}, so expected
        // lists must include "Always" for as long as it stays active.
        std::vector<std::string> names;
        GameObject& panel = obj("LowerPanel");
        for (int i = 0; i < panel.childCount(); ++i)
            if (panel.child(i)->activeSelf()) names.push_back(panel.child(i)->name());
        return names;
    }
};

}  // namespace spa_rig
}  // namespace glim::test
