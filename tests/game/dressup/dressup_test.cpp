// The dress-up controller: lock icons from the stored lists, opening and closing each category with
// its camera framing and the side panel's slides.
#include "game/dressup/dressup.h"

#include <gtest/gtest.h>

#include "game/makeup/make_up_rig.h"

namespace glim {
namespace {

using test::object;

// Tests the dress-up controller on the rig's own scene, where the lists, cameras and panels have
// fixed names and places. SetUp chooses the dress-up layout, but each test calls open() itself, so
// it can first write the lock lists the controller reads when it starts. Most tests then tap a
// category, step the world through the timed stages of opening and closing, and compare positions
// and scales at chosen moments. The waits are therefore tied to the tween lengths and must change
// with them.
struct DressupTest : test::MakeUpScene {
    // The base set-up runs first, so the two globals chosen here are the ones in force when a test
    // opens the scene.
    void SetUp() override {
        MakeUpScene::SetUp();
        GlobalValues::isDirectlyUsingDressUp = true;
        GlobalValues::selectedSceneToUse = 1;
    }
    GameObject& lockOf(int category, int j) { return *item(category, j).child(0); }
    // The bar here has two groups: categories 0 to 3 lie in Group0 and 4 to 6 in Group1, so
    // category 5 is "Group1/Category5".
    static GameObject& category(int c) {
        return object("DressUpBar/Viewport/Content/Group" + std::string(c < 4 ? "0" : "1") +
                      "/Category" + std::to_string(c));
    }
    static const char* const* cameras() {
        // Static, so the pointer handed back stays valid after the call.
        static const char* const names[] = {"Main Camera", "PaintCam", "HairsCam", "FrontCam"};
        return names;
    }
};

TEST_F(DressupTest, LockIconsOfUnlockedItemsAreHiddenAtStart) {
    open();
    // The first-run lists: category 0 unlocks 0, 1, 2 and 5; category 2 unlocks 0 to 2.
    for (int j = 0; j < 14; ++j)
        EXPECT_EQ(lockOf(0, j).activeSelf(), !(j <= 2 || j == 5)) << "dress " << j;
    // Eight pairs of shoes, of which 0 to 2 are open, so the icons show from 3 on.
    for (int j = 0; j < 8; ++j) EXPECT_EQ(lockOf(2, j).activeSelf(), j > 2) << "shoes " << j;
    EXPECT_TRUE(dressup().isLoaded);
    EXPECT_TRUE(dressup().modelDress && dressup().hair && dressup().shoes && dressup().necklesS &&
                dressup().earRings && dressup().Crown && dressup().bag && dressup().popUpManu);
    EXPECT_EQ(dressup().makeUpCams.size(), 4u);
}

TEST_F(DressupTest, LockIconsFollowShortAbsentLongAndOddLists) {
    // The lists are written before open(), because the icons are set from them as the controller
    // starts.
    auto& store = SettingsStore::current();
    store.setString("0", "0,0");                    // shorter than the list of buttons
    store.setString("1", "");                       // never written
    store.setString("2", "0,0,0,0,0,0,0,0,0,0,0");  // longer
    store.setString("3", "x,0,1, 0");               // only exact "0" unlocks
    open();
    // The list has two flags, so buttons 0 and 1 lose their icons. The twelve beyond its end count
    // as locked.
    for (int j = 0; j < 14; ++j) EXPECT_EQ(lockOf(0, j).activeSelf(), j >= 2) << "dress " << j;
    for (int j = 0; j < 14; ++j) EXPECT_TRUE(lockOf(1, j).activeSelf()) << "bottom " << j;
    // Eleven flags for eight buttons: the surplus is ignored.
    for (int j = 0; j < 8; ++j) EXPECT_FALSE(lockOf(2, j).activeSelf()) << "shoes " << j;
    EXPECT_TRUE(lockOf(3, 0).activeSelf());
    EXPECT_FALSE(lockOf(3, 1).activeSelf());
    // The fourth entry is a space followed by 0. It is not trimmed, so the item stays locked.
    EXPECT_TRUE(lockOf(3, 3).activeSelf());

    // A later unlock hides its icon at once; nothing ever shows one again.
    store.setString("1", "1,0");
    // Flag 0 goes back to locked here, yet the icon hidden at the start must stay hidden after the
    // next check.
    store.setString("0", "1,1");
    dressup().CheckToUnlockItems();
    EXPECT_FALSE(lockOf(1, 1).activeSelf());
    EXPECT_FALSE(lockOf(0, 0).activeSelf());
}

TEST_F(DressupTest, EachCategoryFramesTheCamerasAndSlidesItsListIn) {
    // A category with the camera size and position it should lead to.
    struct Case {
        int category;
        float size;
        Vec3 position;
    };
    const Case cases[] = {
        {0, 15, {0, -9, -10}},        {1, 15, {0, -9, -10}}, {2, 15, {0, -9, -10}},
        {3, 6, {0, -2, -10}},         {4, 6, {0, -2, -10}},  {5, 6, {0, -2, -10}},
        {6, 10, {-1.5f, -7.5f, -10}},  // the bag beside the whole princess
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        open();
        // Noted before the tap, to check that closing brings the bar back to exactly this place.
        Vec3 barHome = positionOf("DressUpBar");
        test::tap(category(c.category));
        EXPECT_EQ(GlobalValues::selectedCatagory, c.category);
        EXPECT_EQ(dressup().selectedItem, c.category);
        EXPECT_EQ(scaleOf(category(c.category).path()), (Vec3{0.8f, 0.8f, 0.8f}));

        // The stages are checked one after another: the cameras have arrived by 0.32 seconds, the
        // bar is hidden and the list swapped by 0.54, and the panel is open by 1.04.
        world.stepSeconds(0.32f);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(cam(cameras()[k]).orthographicSize, c.size) << cameras()[k];
            EXPECT_EQ(positionOf(cameras()[k]), c.position) << cameras()[k];
        }
        world.stepSeconds(0.22f);
        EXPECT_EQ(positionOf("DressUpBar"), positionOf("PanelHide"));
        for (int l = 0; l < 7; ++l)
            EXPECT_EQ(object("List" + std::to_string(l)).activeSelf(), l == c.category) << l;
        // The scroll view must be pointed at the new list too, or a drag would move a hidden one.
        EXPECT_EQ(object("ItemScroll").getComponent<ScrollRect>()->content.get(),
                  object("List" + std::to_string(c.category)).getComponent<RectTransform>());
        world.stepSeconds(0.5f);
        EXPECT_EQ(positionOf("SidePanel"), positionOf("PanelOpen"));
        EXPECT_EQ(scaleOf("CloseSide"), (Vec3{1, 1, 1}));
        // The shoe display belongs to category 2 alone. For the others it keeps scale 0 at its
        // resting place.
        bool shoes = c.category == 2;
        EXPECT_EQ(scaleOf("ShoeDisplay"), (shoes ? Vec3{1, 1, 1} : Vec3{0, 0, 0}));
        EXPECT_EQ(positionOf("ShoeDisplay"), (shoes ? Vec3{5.2f, -15.6f, 0} : Vec3{0, -20, 0}));

        dressup().DressupLowerButton();
        // Categories below 3 leave the cameras where they are and slide back at once.
        world.stepSeconds(0.22f);
        // Tests both ways: below category 3 the bar must be home after 0.22 seconds, and from 3 on
        // it must not be, as the cameras zoom back first.
        EXPECT_EQ(positionOf("DressUpBar") == barHome, c.category < 3);
        world.stepSeconds(0.6f);
        EXPECT_EQ(positionOf("DressUpBar"), barHome);
        EXPECT_EQ(positionOf("SidePanel"), positionOf("PanelHide"));
        EXPECT_EQ(scaleOf("CloseSide"), (Vec3{0, 0, 0}));
        EXPECT_EQ(scaleOf("ShoeDisplay"), (Vec3{0, 0, 0}));
        EXPECT_EQ(positionOf("ShoeDisplay"), (Vec3{0, -20, 0}));
        // Whatever the category, the four cameras end at the full view, including those of
        // categories 0 to 2, which never left it.
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(cam(cameras()[k]).orthographicSize, 15) << cameras()[k];
            EXPECT_EQ(positionOf(cameras()[k]), (Vec3{0, -9, -10})) << cameras()[k];
        }
    }
}

TEST_F(DressupTest, PositionsAreRecordedOnTheFirstOpeningOnly) {
    open();
    Vec3 barHome = positionOf("DressUpBar");
    // Both places are noted before the first opening, which is when the controller records them.
    Vec3 panelRest = positionOf("SidePanel");
    test::tap(category(0));
    world.stepSeconds(1);
    dressup().DressupLowerButton();
    world.stepSeconds(0.5f);
    // Something else moved the bar since; the dress-up still returns it to its first place.
    object("DressUpBar").transform().setPosition({100, 300, 0});
    test::tap(category(3));
    // From its hiding place the panel passes through the rest place it had at the first opening.
    bool passedRest = false;
    // The panel is at its rest place for a moment only, so the position is compared after each
    // frame and a single match is remembered.
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        passedRest = passedRest || positionOf("SidePanel") == panelRest;
    }
    EXPECT_TRUE(passedRest);
    EXPECT_EQ(positionOf("SidePanel"), positionOf("PanelOpen"));
    dressup().DressupLowerButton();
    world.stepSeconds(0.8f);
    EXPECT_EQ(positionOf("DressUpBar"), barHome);
    EXPECT_EQ(dressup().sidePanelPos, panelRest);
}

TEST_F(DressupTest, ChoosingAnotherCategoryRestartsTheZoomFromWhereItIs) {
    open();
    test::tap(category(4));
    world.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(cam("HairsCam").orthographicSize, 6);
    test::tap(category(6));
    EXPECT_EQ(scaleOf(category(4).path()), (Vec3{1, 1, 1}));
    EXPECT_EQ(scaleOf(category(6).path()), (Vec3{0.8f, 0.8f, 0.8f}));
    world.stepSeconds(0.15f);
    // Halfway through the zoom from 6 to 10 the size should be near 8. The bounds rule out a jump
    // to the end as well as a restart from the full view's 15.
    float mid = cam("HairsCam").orthographicSize;
    EXPECT_GT(mid, 6.5f);
    EXPECT_LT(mid, 9.5f);
    world.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(cam("HairsCam").orthographicSize, 10);
}

TEST_F(DressupTest, ClosingThePanelClearsTheCrownsSelection) {
    open();
    test::tap(category(4));
    world.stepSeconds(1);
    test::tap(item(4, 0));
    auto* flag = object("Model/Crown").getComponent<TouchSelectable>();
    EXPECT_TRUE(flag->isSelected());
    dressup().DressupLowerButton();
    // No frame is stepped after closing, so the selection must be cleared within the call itself.
    EXPECT_FALSE(flag->isSelected());
    EXPECT_GE(test::playsOf("ButtonClick", "Sounds/click"), 1);
}

TEST_F(DressupTest, CategoryOutsideTheSevenIsRefused) {
    open();
    test::tap(category(0));
    dressup().CatagorySelection(9);
    EXPECT_TRUE(world.logged("there is no category 9"));
    // The refused call changes nothing: category 0 stays selected, and rateCount holds the one
    // valid tap.
    EXPECT_EQ(GlobalValues::selectedCatagory, 0);
    EXPECT_EQ(dressup().rateCount, 1);
}

TEST_F(DressupTest, HideLowerBarHidesTheBar) {
    open();
    dressup().HideLowerBar();
    EXPECT_FALSE(object("DressUpBar").activeSelf());
    // OnDressUp is called as if the screen had not been set up yet, and must bring the hidden bar
    // back.
    dressup().isLoaded = false;
    dressup().OnDressUp();
    EXPECT_TRUE(object("DressUpBar").activeSelf());
}

}  // namespace
}  // namespace glim
