// The real MakeUp scene file: it loads cleanly in both layouts, it is wired the way the make-up
// and dress-up controllers expect, and taps on its buttons go where they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/svg_pictures.h"
#include "engine/content/json_scene_source.h"
#include "engine/core/input.h"
#include "game/common/lock_list.h"
#include "game/makeup/make_up_rig.h"

namespace glim {
namespace {

using test::object;

// Opens the real MakeUp scene from the content directory in the make-up or the dress-up layout,
// then drives it with taps and stepped time. A test calls open() before it uses makeUp(),
// dressup() or at(), because these look up objects of the loaded scene. Taps go in through the
// world's input and are handled on the next step. Results are read back from GlobalValues, the
// transforms, the sprites and the settings store, mostly after enough time has been stepped for
// the tweens to end.
struct DressupScene : ::testing::Test {
    // Declared before the world, so it is built first and destroyed last, and the world never
    // outlives it.
    test::MakeUpRig rig;
    test::TestWorld world;

    DressupScene() {
        Resources::setRoot(GLIM_CONTENT_DIR);
        world.scenes().addSource(std::make_shared<JsonSceneSource>());
        world.addScene("Selection", [](Scene&) { test::make("SelectionScreen"); });
    }
    // Gathers the captured messages of error level in order. open() compares them with an empty
    // list, so a failure prints the messages themselves.
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        // A second load's advert bootstrap makes a copy that removes itself and says so.
        for (auto& l : log::captured())
            if (l.level == LogLevel::Error && l.text != "Destroyed") out.push_back(l.text);
        return out;
    }
    // Mode 0 is the make-up layout and mode 1 the dress-up layout entered directly. Both globals
    // are set before the load, so the controllers find them in place when they start.
    void open(int mode) {
        GlobalValues::selectedSceneToUse = mode;
        GlobalValues::isDirectlyUsingDressUp = mode == 1;
        ASSERT_TRUE(world.scenes().loadScene("MakeUp"));
        // Two frames pass before the log is read, so errors from the first updates count as well
        // as those from loading.
        world.step(2);
        EXPECT_EQ(errors(), std::vector<std::string>{});
    }
    // Both controllers are components on the main camera's object. They are looked up afresh on
    // each call, so the result is right after a second open(), but the pointer is not checked and
    // a scene must be loaded.
    MakeUp& makeUp() { return *Camera::main()->gameObject().getComponent<MakeUp>(); }
    Dressup& dressup() { return *Camera::main()->gameObject().getComponent<Dressup>(); }
    /// A finger press and release on the middle of a UI element, through the event system.
    /// An object under a named one, active or not.
    static GameObject& at(std::string_view parent, std::string_view path) {
        // The path is relative to the parent, with a slash between levels, such as
        // "Viewport/Content/Group/Category0" under "DressUpBar".
        GameObject* g = object(parent).findChild(path);
        // Throwing ends the test with the missing path in the message. A fatal assertion cannot be
        // used here, because the function returns a value.
        if (!g) throw std::runtime_error("no object " + std::string(path));
        return *g;
    }
    void tapOn(GameObject& g) {
        auto* rt = g.getComponent<RectTransform>();
        ASSERT_NE(rt, nullptr) << g.name();
        // The tap is aimed at a point of the screen and not handed to the object, so the button
        // must be in view and uncovered. A rectangle at x 100 with width 200 is pressed at x 200.
        Rect r = rt->screenRect();
        Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        // Press and release are both fed before the single step, so the whole tap is over within
        // one frame.
        world.input().feedPointerDown(0, at);
        world.input().feedPointerUp(0, at);
        world.step();
    }
};

// Loads the scene twice in the same world, first as make-up and then as dress-up, and fetches both
// controllers again each time.
TEST_F(DressupScene, LoadsInBothLayoutsWiredForBothControllers) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "dress-up mode" : "make-up mode");
        open(mode);
        MakeUp& m = makeUp();
        Dressup& d = dressup();
        // A reference the scene file leaves unset would otherwise show up only when the controller
        // first used it, perhaps deep into play.
        EXPECT_TRUE(m.lowerSelectionPanel && m.ObjectPanels && m.LowerButton && m.paintCam &&
                    m.mostfront && m.hairsCam && m.background && m.eyeBallPlate && m.indicator &&
                    m.cnvasForDisable && m.DressUpScroll && m.Model && m.EyeShades && m.BtnAS &&
                    m.ItemAS);
        // The size is asserted, not just expected, because the first camera is indexed below.
        ASSERT_EQ(m.camera.size(), 4u);
        for (auto& c : m.camera) EXPECT_TRUE(c);
        EXPECT_EQ(m.camera[0].get(), Camera::main());
        EXPECT_EQ(m.tooglebtn.size(), 2u);
        EXPECT_EQ(m.btnForDressUp.size(), 2u);
        EXPECT_TRUE(d.lowerBar && d.LowerpanelButton && d.ShoesTex && d.BtnAS && d.ItemAS &&
                    d.ShoesAS);
        EXPECT_TRUE(d.modelDress && d.hair && d.shoes && d.necklesS && d.earRings && d.Crown &&
                    d.bag && d.popUpManu);
        // Fatal on a wrong size, since the item lists are reached through the second side panel.
        ASSERT_EQ(d.sidePanel.size(), 3u);
        for (const char* tag : {"BackPanel", "DressUpPanel", "DressUpLoading", "MakeUp",
                                "DressUpBar", "ToggleManu", "Toast", "PopUpManu", "RatingPanel"})
            EXPECT_NE(GameObject::findWithTag(tag), nullptr) << tag;
        EXPECT_EQ(GameObject::find("Ads") != nullptr, true);

        // Each item list holds one button per flag of its lock list, each with its lock icon.
        GameObject* view = d.sidePanel[1]->child(0);
        // The order of the lists matters as well as their number: index c picks the list, its
        // expected item count and its default lock list.
        ASSERT_EQ(view->childCount(), 7);
        for (int c = 0; c < 7; ++c) {
            GameObject* list = view->child(c);
            EXPECT_EQ(list->childCount(), test::CategoryItems[c]) << list->name();
            // A flag of "1" means locked. The lock icon is the first child of its button, so with
            // flags 0,0,0,1 the icon shows on button 3 and is hidden on the three before it.
            auto flags = LockList::split(FirstRun::DefaultLockLists[static_cast<std::size_t>(c)]);
            for (int j = 0; j < list->childCount(); ++j)
                EXPECT_EQ(list->child(j)->child(0)->activeSelf(), flags[j] == "1")
                    << list->name() << " " << j;
        }
        // The hair, placed as every hair change leaves it, and the painted eye-shade canvas, in
        // the place each mode gives it, lie exactly on the model's canvas.
        Mat4 body = d.modelDress->transform().localToWorld();
        // Each point is taken from the layer's own space to the world and compared with the same
        // point of the dress. Two opposite corners are tried besides the middle, so a wrong scale
        // is caught and not only a wrong position.
        for (GameObject* layer : {d.hair.get(), m.EyeShades->child(0)}) {
            Mat4 other = layer->transform().localToWorld();
            for (Vec3 p : {Vec3{-4, -9, 0}, Vec3{4, 9, 0}, Vec3{0, 0, 0}}) {
                Vec3 a = other.transformPoint(p), b = body.transformPoint(p);
                // Depth is not compared: the layers must line up on x and y but may lie at
                // different z.
                EXPECT_NEAR(a.x, b.x, 1e-3f) << layer->name();
                EXPECT_NEAR(a.y, b.y, 1e-3f) << layer->name();
            }
        }
    }
}

// Buttons name their methods as text in the scene file, so a misspelt name would stay unnoticed
// until the button was tapped. This looks each name up in the type information of the target's
// components.
TEST_F(DressupScene, EveryButtonCallsAMethodItsTargetHas) {
    open(0);
    int checked = 0;
    GameObject::forEachObject(true, [&](GameObject& g) -> bool {
        if (auto* b = g.getComponent<Button>()) {
            for (auto& binding : b->onClick.bindings) {
                ++checked;
                EXPECT_TRUE(binding.target) << g.path();
                // The expectation above has already recorded the failure. Going on would
                // dereference the null target.
                if (!binding.target) continue;
                bool found = false;
                // A binding names an object and a method but no component, so it is enough that
                // one component of the target has the method.
                for (auto& c : binding.target->components())
                    if (c->type() && c->type()->method(binding.method)) found = true;
                EXPECT_TRUE(found) << g.path() << " calls " << binding.method;
            }
        }
        return true;
    });
    // Without this the test would also pass on a scene where no button had a binding, as the
    // checks inside the walk would never run.
    EXPECT_GT(checked, 100);
}

TEST_F(DressupScene, TapsOpenACategoryAndDressThePrincess) {
    open(1);
    GameObject& dresses = at("DressUpBar", "Viewport/Content/Group/Category0");
    tapOn(dresses);
    EXPECT_EQ(GlobalValues::selectedCatagory, 0);
    // Time for the cameras to frame the category, the bar to leave and the side panel to slide in.
    // The items can be tapped once the panel has arrived.
    world.stepSeconds(1.2f);
    GameObject& list = at("ItemScroll", "Dresses");
    EXPECT_TRUE(list.activeSelf());

    // An unlocked dress (its lock hidden) dresses her; a locked one opens the pop-up.
    tapOn(*list.child(1));
    // The chosen item's button shrinks to 0.85 within the tap's own frame.
    EXPECT_EQ(list.child(1)->transform().localScale(), (Vec3{0.85f, 0.85f, 0.85f}));
    // While the new dress fades in, the list's buttons do not take taps. Item 0 was not the one
    // tapped, so it shows that its neighbours are held too.
    EXPECT_FALSE(list.child(0)->getComponent<Button>()->interactable());
    world.stepSeconds(0.5f);
    // Half a second in, the dress is still partly transparent. After 1.1 seconds in all its alpha
    // is exactly 1 and the buttons work again.
    EXPECT_LT(dressup().modelDress->getComponent<SpriteRenderer>()->color.a, 0.6f);
    world.stepSeconds(0.6f);
    EXPECT_EQ(dressup().modelDress->getComponent<SpriteRenderer>()->color.a, 1);
    EXPECT_TRUE(list.child(0)->getComponent<Button>()->interactable());
    tapOn(*list.child(3));
    // A locked item is still recorded as selected, which tells the pop-up's advert button what to
    // unlock.
    EXPECT_EQ(GlobalValues::selectedItem, 3);
    world.stepSeconds(0.6f);
    EXPECT_EQ(dressup().popUpManu->transform().localScale(), (Vec3{1, 1, 1}));

    // The answer is set before the advert service is built, so a request made from then on gets an
    // empty 204 reply.
    rig.http->response = {204, "", ""};
    test::buildAdvertService();
    world.step();
    // The fake advert kit finishes a load only when told to, so the full-screen adverts are made
    // ready by hand before the watch button is tapped.
    for (auto& a : rig.sdk->fullScreens) rig.sdk->finishLoading(*a);
    world.step();
    tapOn(at("UnlockPopUp", "WatchAdvert"));
    // The key is the category number. Only flag 3 has changed, from 1 to 0: items 0, 1, 2 and 5
    // were open from the start and the others stay locked.
    EXPECT_EQ(SettingsStore::current().getString("0"), "0,0,0,0,1,0,1,1,1,1,1,1,1,1");
    // The icon goes at once, without loading the scene again.
    EXPECT_FALSE(list.child(3)->child(0)->activeSelf());
}

// Two locked items are tried in turn, because the second shows that the pop-up's picture is
// replaced and not kept from the first.
TEST_F(DressupScene, TheUnlockPopUpShowsTheLockedItemItIsAbout) {
    installSvgPictures();
    open(1);
    tapOn(at("DressUpBar", "Viewport/Content/Group/Category1"));
    world.stepSeconds(1.2f);
    auto* shown = at("UnlockPopUp", "Item").getComponent<Image>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->color.a, 0);  // nothing shown before a locked item is chosen
    for (int item : {5, 13}) {     // two locked skirts, one after the other
        GameObject& button = *at("ItemScroll", "Bottoms").child(item);
        ASSERT_TRUE(button.child(0)->activeSelf()) << item << " should start locked";
        // Both lie below the first view: half way down the list, then at its bottom.
        at("SidePanel", "ItemScroll")
            .getComponent<ScrollRect>()
            ->setVerticalNormalizedPosition(item == 13 ? 0.0f : 0.5f);
        // One frame passes after scrolling, so that the tap finds the button at its new place on
        // the screen.
        world.step();
        tapOn(button);
        world.stepSeconds(0.6f);
        EXPECT_EQ(GlobalValues::selectedItem, item);
        // Checked first because two null sprites would compare equal on the next line.
        ASSERT_TRUE(shown->sprite);
        EXPECT_EQ(shown->sprite, button.findChild("Icon")->getComponent<Image>()->sprite) << item;
        EXPECT_EQ(shown->color.a, 1);
        // The pop-up is closed and given time to shrink, so it does not lie over the list when the
        // next skirt is tapped.
        tapOn(at("UnlockPopUp", "Close"));
        world.stepSeconds(0.6f);
    }
}

TEST_F(DressupScene, TheBagFramingShowsThePrincessWholeAcrossBesideTheSidePanel) {
    installSvgPictures();
    open(1);
    tapOn(at("DressUpBar", "Viewport/Content/Group/Category6"));
    world.stepSeconds(1.5f);
    Camera& cam = *Camera::main();
    // The panel's right edge in screen pixels, the same measure worldToScreenPoint gives for the
    // dress below.
    float panelRight =
        at("DressUpUI", "SidePanel").getComponent<RectTransform>()->screenRect().xMax();
    // Every opaque pixel of her dress in a row the view shows lies between the panel and the
    // right edge of the screen.
    auto* dress = dressup().modelDress->getComponent<SpriteRenderer>();
    ASSERT_TRUE(dress && dress->sprite && dress->sprite->texture());
    const Texture2D& t = *dress->sprite->texture();
    const Sprite& sp = *dress->sprite;
    Vec3 p = dress->transform().position(), k = dress->transform().lossyScale();
    // The limits start crossed over. If no pixel qualifies they stay so, and the assertion after
    // the loops fails instead of passing on an empty range.
    float lo = 1e9f, hi = -1e9f;
    // Every fourth row is enough for a sample, but each column is read, since the leftmost and
    // rightmost pixels are what is sought.
    for (int y = 0; y < t.height(); y += 4)
        for (int x = 0; x < t.width(); ++x) {
            if (t.getPixel32(x, y).a < 128) continue;
            // Goes from a pixel's centre to the world: subtract the pivot, divide by the pixels
            // per unit, then apply scale and position. With 800 pixels across, a middle pivot, 100
            // pixels per unit and scale 1, column 0 lies at (0.5 - 400) / 100 = -3.995 from her
            // position. Rotation is not applied, so the dress must be upright.
            Vec3 w{p.x + k.x * (x + 0.5f - t.width() * sp.pivot().x) / sp.pixelsPerUnit(),
                   p.y + k.y * (y + 0.5f - t.height() * sp.pivot().y) / sp.pixelsPerUnit(), p.z};
            Vec2 s = cam.worldToScreenPoint(w).xy();
            // Rows above or below the 1920-pixel-high screen do not count, as the bag's framing
            // need not show her full height.
            if (s.y < 0 || s.y > 1920) continue;
            lo = std::min(lo, s.x);
            hi = std::max(hi, s.x);
        }
    ASSERT_LT(lo, hi) << "none of her dress in view";
    EXPECT_GE(lo, panelRight);
    EXPECT_LE(hi, 1080);
}

TEST_F(DressupScene, ASecondTapOnTheMenuButtonClosesTheMenuWithOrWithoutABanner) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner shown" : "no banner");
        open(0);
        // The flag is static and outlives a scene load, so each pass sets it and puts it back to
        // false at its end.
        Ads_Script::Banner_Shown = banner;
        world.step();
        GameObject& menuButton = object("MenuButton");
        GameObject& home = object("HomeButton");
        tapOn(menuButton);
        world.stepSeconds(0.6f);
        // If the first tap did not open the menu, the second could not show that it closes, so the
        // test stops here.
        ASSERT_TRUE(makeUp().istoggleOpan);
        EXPECT_EQ(home.transform().localScale(), (Vec3{1, 1, 1}));
        Rect b = menuButton.getComponent<RectTransform>()->screenRect();
        Rect h = home.getComponent<RectTransform>()->screenRect();
        // Two rectangles are apart if one ends before the other begins on either axis. Touching
        // edges count as apart: a button from 900 to 1000 and one starting at 1000 do not overlap.
        bool apart = h.x >= b.x + b.width || b.x >= h.x + h.width || h.y >= b.y + b.height ||
                     b.y >= h.y + h.height;
        EXPECT_TRUE(apart) << "the open menu's home button lies under the menu button";

        // The same point is tapped again. If the home button had opened over it, the tap would go
        // there and lead out of the scene, which the last check of the pass would show.
        tapOn(menuButton);
        world.stepSeconds(0.6f);
        EXPECT_FALSE(makeUp().istoggleOpan);
        EXPECT_EQ(home.transform().localScale(), (Vec3{0, 0, 0}));
        EXPECT_NE(GameObject::find("MenuButton"), nullptr) << "still in the make-up scene";
        Ads_Script::Banner_Shown = false;
    }
}

TEST_F(DressupScene, EnteredFromTheSelectionTheDressUpHasAHomeButtonWhereTheBackKeyLeads) {
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner ? "banner shown" : "no banner");
        open(1);
        Ads_Script::Banner_Shown = banner;
        // The dress-up screen grows in after loading, and its scale must have reached 1 before the
        // button's rectangle is measured.
        world.stepSeconds(1.2f);
        GameObject& home = object("DressUpHome");
        ASSERT_TRUE(home.activeInHierarchy());
        EXPECT_EQ(object("DressUpUI").transform().localScale(), (Vec3{1, 1, 1}));
        // Top left, as on the other screens; below the banner's strip while one shows.
        Rect r = home.getComponent<RectTransform>()->screenRect();
        EXPECT_LT(r.xMax(), 300);
        // Screen y counts upwards from the bottom, so top left means a small x and a large y. With
        // a banner the button's upper edge may reach 1920 - 160 = 1760 at most.
        EXPECT_GT(r.yMin(), 1400);
        EXPECT_LE(r.yMax(), banner ? 1920 - 160 : 1920);
        // Home does not leave at once. It opens the exit pop-up, and its Yes button leads to the
        // selection.
        tapOn(home);
        world.stepSeconds(1.1f);
        GameObject& exit = object("ExitPopUp");
        EXPECT_TRUE(exit.activeInHierarchy());
        tapOn(at("ExitPopUp", "Yes"));
        world.stepSeconds(1);
        EXPECT_NE(GameObject::find("SelectionScreen"), nullptr) << "back to the selection screen";
        Ads_Script::Banner_Shown = false;
    }
}

TEST_F(DressupScene, EveryMakeUpItemShowsItsOwnPictureAndLensButtonsNameTheirLens) {
    installSvgPictures();
    // The cache is emptied after the picture loader is installed and before the scene opens, so
    // the scene's pictures are loaded through it and not taken from an earlier test.
    Resources::clearCache();
    open(0);
    GameObject* panels = makeUp().ObjectPanels.get();
    ASSERT_NE(panels, nullptr);
    ASSERT_EQ(panels->childCount(), 6);
    for (int p = 0; p < panels->childCount(); ++p) {
        GameObject* panel = panels->child(p);
        // A set keeps one copy of each name, so a repeated picture makes it smaller than the
        // panel: five items of which two show "s2" give four names.
        std::set<std::string> pictures;
        for (int i = 0; i < panel->childCount(); ++i) {
            auto* image = panel->child(i)->getComponent<Image>();
            ASSERT_TRUE(image && image->sprite) << panel->name() << " item " << i;
            pictures.insert(image->sprite->name());
        }
        EXPECT_GE(panel->childCount(), 4) << panel->name();
        EXPECT_EQ(pictures.size(), static_cast<std::size_t>(panel->childCount()))
            << panel->name() << ": two items show the same picture";
    }
    // The lens a button puts on is the number after the "s" of its picture's name.
    GameObject* lenses = panels->child(5);
    // Items count from 0 and lens pictures from 1, so item 0 must show "s1" and item 4 "s5".
    for (int i = 0; i < lenses->childCount(); ++i)
        EXPECT_EQ(lenses->child(i)->getComponent<Image>()->sprite->name(),
                  "s" + std::to_string(i + 1));
}

TEST_F(DressupScene, PaintedLayersLieTogetherAndTheirPicturesFitTheirCanvases) {
    installSvgPictures();
    Resources::clearCache();
    open(0);
    MakeUp& m = makeUp();
    ASSERT_TRUE(m.transparent && m.refEyeShadeTex && m.refBlushTex);
    ASSERT_EQ(m.eyeLashesTex.size(), 2u);
    // The transparent texture sets the size that the reference and lash textures must match, and
    // later the pictures to be revealed.
    int w = m.transparent->width(), h = m.transparent->height();
    for (const auto& t : {m.refEyeShadeTex, m.refBlushTex, m.eyeLashesTex[0], m.eyeLashesTex[1]}) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), w);
        EXPECT_EQ(t->height(), h);
    }
    // One ray through the brush tip paints every layer at the same pixel.
    Mat4 shade = object("EyeShadeLayer").transform().localToWorld();
    for (const char* name : {"BlushLayer", "LashesLayer"}) {
        Mat4 other = object(name).transform().localToWorld();
        // Opposite corners of a quad one unit wide. If both agree in x and y, the layers share
        // their place and size, so one point in the world falls on the same pixel of each.
        for (Vec3 p : {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, 0.5f, 0}}) {
            EXPECT_NEAR(other.transformPoint(p).x, shade.transformPoint(p).x, 1e-4f) << name;
            EXPECT_NEAR(other.transformPoint(p).y, shade.transformPoint(p).y, 1e-4f) << name;
        }
    }
    GameObject* panels = m.ObjectPanels.get();
    // Pairs a picture folder with the index of the panel whose items use it.
    const std::pair<const char*, int> revealed[] = {
        {"Eye Shades/", 0}, {"Eye Lashes/", 1}, {"Blush/", 2}};
    for (auto [path, panel] : revealed)
        for (int n = 0; n < panels->child(panel)->childCount(); ++n) {
            // Pictures are numbered like the items, from 0: item 2 of panel 1 loads "Eye
            // Lashes/2". Each must have the canvas's size, or a painted pixel would reveal the
            // wrong part of it.
            auto picture = Texture2D::load(path + std::to_string(n));
            ASSERT_TRUE(picture) << path << n;
            EXPECT_EQ(picture->width(), w) << path << n;
            EXPECT_EQ(picture->height(), h) << path << n;
        }
}

/// Opaque pixels of `sprite` that `cover`, drawn over it, leaves showing below its own top edge
/// (below the cover's highest pixel in that column; beside it, below its top).
int shownBelowTheTopOf(const SpriteRenderer& sprite, const SpriteRenderer& cover) {
    auto picture = [](const SpriteRenderer& r) { return r.sprite ? r.sprite->texture() : nullptr; };
    auto tex = picture(sprite), over = picture(cover);
    // A missing picture gives -1, which a caller expecting 0 cannot mistake for a fully hidden
    // sprite.
    if (!tex || !over) return -1;
    const Sprite &s = *sprite.sprite, &c = *cover.sprite;
    const Transform &st = sprite.transform(), &ct = cover.transform();
    // Holds the highest opaque row of each cover column, or -1 for a column with none. Rows are
    // read upwards, so the last one written is the highest.
    std::vector<int> edge(static_cast<std::size_t>(over->width()), -1);
    int top = -1;
    for (int x = 0; x < over->width(); ++x)
        for (int y = 0; y < over->height(); ++y)
            if (over->getPixel(x, y).a > 0.5f) {
                edge[static_cast<std::size_t>(x)] = y;
                top = std::max(top, y);
            }
    int shown = 0;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            if (tex->getPixel(x, y).a <= 0.5f) continue;
            Vec3 local{(x + 0.5f - s.pivot().x * s.rect().width) / s.pixelsPerUnit(),
                       (y + 0.5f - s.pivot().y * s.rect().height) / s.pixelsPerUnit(), 0};
            // Goes through the world into the cover's own space, so the two sprites may differ in
            // position, scale and pixels per unit.
            Vec3 in = ct.inverseTransformPoint(st.transformPoint(local));
            // Floor rounds down where a plain cast would round towards zero: -0.3 becomes column
            // -1, outside the cover, and not column 0.
            int cx = int(std::floor(in.x * c.pixelsPerUnit() + c.pivot().x * c.rect().width));
            int cy = int(std::floor(in.y * c.pixelsPerUnit() + c.pivot().y * c.rect().height));
            const bool inColumn = cx >= 0 && cx < over->width();
            // Over an opaque column the rim is that column's own edge, elsewhere the cover's
            // highest point. With a column edge of 40 and a top of 50, a pixel at row 45 is above
            // the rim in that column but counts as below it beside the cup.
            const int limit = inColumn && edge[static_cast<std::size_t>(cx)] >= 0
                                  ? edge[static_cast<std::size_t>(cx)]
                                  : top;
            if (cy >= limit) continue;
            // Adds one unless an opaque cover pixel hides this one. The range tests come first, so
            // getPixel is not called outside the cover.
            shown += !(inColumn && cy >= 0 && over->getPixel(cx, cy).a > 0.5f);
        }
    return shown;
}

TEST_F(DressupScene, AChosenBrushWaitsInItsCupShowingOnlyAboveTheRim) {
    installSvgPictures();
    Resources::clearCache();
    open(0);
    MakeUp& m = makeUp();
    // An empty list gives null here, so the assertion below reports it before any element is read.
    GameObject* holder = m.brushBase.empty() ? nullptr : m.brushBase[0].get();
    ASSERT_NE(holder, nullptr);
    auto* cup = holder->getComponent<SpriteRenderer>();
    ASSERT_TRUE(cup && cup->sprite);
    for (int category : {0, 1, 2}) {
        tapOn(at("MakeUpBar", "Viewport/Content/Group/MakeUpCategory" + std::to_string(category)));
        world.stepSeconds(0.6f);
        tapOn(at("ObjectPanels", "Panel" + std::to_string(category) + "/Item1"));
        world.stepSeconds(1.5f);
        // The holder's children are in category order, so the brush for category 1 is child 1.
        GameObject* brush = holder->child(category);
        ASSERT_TRUE(brush && brush->activeInHierarchy()) << category;
        auto* picture = brush->getComponent<SpriteRenderer>();
        ASSERT_TRUE(picture && picture->sprite) << brush->name();
        EXPECT_EQ(shownBelowTheTopOf(*picture, *cup), 0)
            << brush->name() << " shows below or beside its cup";
        // The items are closed and a second passes, so that the next round can tap the category
        // bar again.
        tapOn(object("CloseItems"));
        world.stepSeconds(1);
    }
}

TEST_F(DressupScene, TheWayToDressUpAndBackThroughTheScenesButtons) {
    // The music object is made before the scene opens and must live through the scene changes. The
    // lambda reads its clip anew at each call.
    GameObject& music = test::persistentMusic();
    auto clip = [&] { return music.getComponent<AudioSource>()->clip()->name(); };
    open(0);
    EXPECT_EQ(clip(), "Sounds/salon");
    tapOn(object("DressUpButton"));
    world.stepSeconds(1.1f);
    tapOn(at("DressUpPopUp", "Yes"));
    world.stepSeconds(1);
    EXPECT_EQ(GlobalValues::selectedSceneToUse, 1);
    EXPECT_EQ(clip(), "Sounds/dressup");
    EXPECT_EQ(object("DressUpUI").transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(object("MakeUpUI").transform().localScale(), (Vec3{0, 0, 0}));
    // The camera's size tells the layouts apart: 15 for the dress-up and 5 for the make-up.
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 15);
    // Leave with the side panel open: the make-up must not show it.
    tapOn(at("DressUpBar", "Viewport/Content/Group/Category5"));
    world.stepSeconds(1.2f);

    // The back key opens the same exit pop-up as the home button.
    world.tapKey(Key::Escape);
    world.step();
    world.stepSeconds(1.1f);
    tapOn(at("ExitPopUp", "Yes"));
    world.stepSeconds(1);
    // The dress-up was entered from the make-up this time, so Yes leads back there. The last check
    // confirms that the selection screen was not opened instead.
    EXPECT_EQ(GlobalValues::selectedSceneToUse, 0);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 5);
    EXPECT_EQ(clip(), "Sounds/salon");
    EXPECT_EQ(object("DressUpUI").transform().localScale(), (Vec3{0, 0, 0}));
    EXPECT_EQ(object("MakeUpUI").transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(GameObject::find("SelectionScreen"), nullptr);
}

}  // namespace
}  // namespace glim
