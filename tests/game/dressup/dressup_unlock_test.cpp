// The unlock pop-up (an advert or colouring) and the rating prompt.
#include <gtest/gtest.h>

#include "game/dressup/dressup.h"
#include "game/makeup/make_up_rig.h"

namespace glim {
namespace {

using test::object;

// Opens the scene in dress-up mode and drives the dress-up controller through its unlock pop-up
// and rating prompt. Results are read from the toast label, the scale of the pop-ups, the lock
// objects on the item buttons and the lists in the settings store. The recording advert SDK and
// HTTP client do nothing by themselves, so a test decides when an advert loads, fails or closes
// and what the connection probe answers. tapLockedDress() comes first in the unlock tests, and
// advertLoads() can follow it because a full-screen advert has been requested by then.
struct DressupUnlock : test::MakeUpScene {
    void SetUp() override {
        MakeUpScene::SetUp();
        // The rig's constructor resets these values and the base SetUp() only registers scenes.
        // They are set here so that they are in place when a test calls open().
        GlobalValues::isDirectlyUsingDressUp = true;
        GlobalValues::selectedSceneToUse = 1;
    }
    /// The dress-up open on the dresses with the locked dress 3 tapped: the pop-up is up.
    void tapLockedDress() {
        // A failed ASSERT_ returns from the function it stands in, so this helper, like
        // advertLoads(), has to keep the return type void.
        open();
        test::buildAdvertService();
        world.step();
        // The button's binding calls CatagorySelection(0). The second that follows lets the list
        // come in before one of its items is tapped.
        test::tap(object("DressUpBar/Viewport/Content/Group0/Category0"));
        world.stepSeconds(1);
        test::tap(item(0, 3));
        world.stepSeconds(0.6f);
        ASSERT_EQ(scaleOf("UnlockPopUp"), (Vec3{1, 1, 1}));
        ASSERT_EQ(GlobalValues::selectedCatagory, 0);
        ASSERT_EQ(GlobalValues::selectedItem, 3);
    }
    static std::string toastText() { return object("Toast/Label").getComponent<Text>()->text; }
    // A lock list is stored under its category number as text, one flag per item: 1 is locked, 0
    // is open. Item 3 is therefore the fourth flag in the list.
    static std::string dresses() { return SettingsStore::current().getString("0"); }
    // Sums over the full-screen adverts the SDK has made, not just the newest, because a closed or
    // failed one is followed by another.
    int advertShows() {
        int shows = 0;
        for (auto& a : rig.sdk->fullScreens) shows += a->shows;
        return shows;
    }
    void advertLoads() {
        ASSERT_NE(rig.sdk->lastFullScreen(), nullptr);
        // The request stays pending until the test finishes it. The frame after that has to run
        // before Ads_Script reports the advert ready.
        rig.sdk->finishLoading(*rig.sdk->lastFullScreen());
        world.step();
        ASSERT_TRUE(Ads_Script::current->IsInterReady());
    }
};

TEST_F(DressupUnlock, OfflineTheAdvertIsNeverAskedFor) {
    // Status 0 with an error text stands for a request that got no answer at all.
    rig.http->response = {0, "", "Could not resolve host"};
    tapLockedDress();
    // The advert is made ready on purpose, so that the failed probe is the one thing that can keep
    // it from showing.
    advertLoads();
    dressup().WatchAdToUnlockItem();
    EXPECT_EQ(toastText(), "Internet Not Available");
    EXPECT_EQ(advertShows(), 0);
    EXPECT_EQ(dresses(), FirstRun::DefaultLockLists[0]);
    EXPECT_TRUE(item(0, 3).child(0)->activeSelf());
    world.stepSeconds(0.6f);
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{0, 0, 0}));
}

TEST_F(DressupUnlock, NoAdvertReadyKeepsTheItemLocked) {
    tapLockedDress();
    // The probe succeeds here but the requested advert has not finished loading, hence a different
    // toast from the offline case. The pop-up closes all the same.
    dressup().WatchAdToUnlockItem();
    EXPECT_EQ(toastText(), "Ad Not Loaded");
    EXPECT_EQ(advertShows(), 0);
    EXPECT_EQ(dresses(), FirstRun::DefaultLockLists[0]);
    world.stepSeconds(0.6f);
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{0, 0, 0}));
}

TEST_F(DressupUnlock, AfterAFailedAdvertLoadTheNextTryCanUnlock) {
    tapLockedDress();
    rig.sdk->failLoading(*rig.sdk->lastFullScreen());
    world.step();
    dressup().WatchAdToUnlockItem();
    EXPECT_EQ(toastText(), "Ad Not Loaded");
    EXPECT_EQ(dresses(), FirstRun::DefaultLockLists[0]);

    // Long enough for the pop-up to finish closing and for a replacement advert to be requested.
    // Without that request advertLoads() would have no pending advert to finish.
    world.stepSeconds(3);
    advertLoads();  // the one asked for when the first had failed
    // The failed attempt closed the pop-up, so the dress has to be tapped again before there is
    // anything to unlock.
    test::tap(item(0, 3));
    world.stepSeconds(0.6f);
    dressup().WatchAdToUnlockItem();
    EXPECT_EQ(advertShows(), 1);
    EXPECT_EQ(dresses(), "0,0,0,0,1,0,1,1,1,1,1,1,1,1");
}

TEST_F(DressupUnlock, WatchingAnAdvertUnlocksTheItemAtOnce) {
    tapLockedDress();
    advertLoads();
    dressup().WatchAdToUnlockItem();
    // One attempt makes exactly one probe. With no ProbeUrl in the settings it goes to the default
    // address.
    EXPECT_EQ(rig.http->requested, (std::vector<std::string>{Dressup::DefaultProbeUrl}));
    EXPECT_EQ(advertShows(), 1);
    // Only the fourth flag changes.
    EXPECT_EQ(dresses(), "0,0,0,0,1,0,1,1,1,1,1,1,1,1");
    // Child 0 is the lock object the rig hangs on the button. No frame has run since the call, so
    // the list and the lock must both have changed inside it.
    EXPECT_FALSE(item(0, 3).child(0)->activeSelf());
    EXPECT_TRUE(item(0, 4).child(0)->activeSelf());
    world.stepSeconds(0.6f);
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{0, 0, 0}));

    // With its flag cleared, the same tap now dresses the model instead of bringing up the pop-up.
    test::tap(item(0, 3));
    world.stepSeconds(1.1f);
    EXPECT_EQ(object("Model/Dress").getComponent<SpriteRenderer>()->sprite,
              Sprite::load("DressUp/Dresses/3"));
}

// The pop-up stays up while the player closes the side panel and opens another category; what
// she earns is still the dress the pop-up shows, by an advert or by colouring.
TEST_F(DressupUnlock, ThePopUpUnlocksTheItemItShowsAfterAnotherCategoryOpened) {
    tapLockedDress();
    dressup().DressupLowerButton();
    world.stepSeconds(0.5f);
    // Opening category 1 moves selectedCatagory away from the dress while the pop-up still stands
    // for category 0, item 3. An unlock that trusted the current selection would change list "1".
    test::tap(object("DressUpBar/Viewport/Content/Group0/Category1"));
    world.stepSeconds(1);
    ASSERT_EQ(GlobalValues::selectedCatagory, 1);
    ASSERT_EQ(scaleOf("UnlockPopUp"), (Vec3{1, 1, 1}));

    world.addScene("Pixelart", [](Scene&) { test::make("PixelartScreen"); });
    dressup().PixleArt();
    EXPECT_EQ(GlobalValues::selectedCatagory, 0) << "the colouring opens the dress's picture";
    EXPECT_EQ(GlobalValues::selectedItem, 3);
    // The colouring scene was laid over this one. It is removed again so that the advert path runs
    // on the dress-up alone.
    world.scenes().unloadSceneAsync("Pixelart");
    world.step();

    advertLoads();
    dressup().WatchAdToUnlockItem();
    EXPECT_EQ(advertShows(), 1);
    EXPECT_EQ(dresses(), "0,0,0,0,1,0,1,1,1,1,1,1,1,1");
    // The category opened behind the pop-up keeps its default list.
    EXPECT_EQ(SettingsStore::current().getString("1"), FirstRun::DefaultLockLists[1]);
    EXPECT_FALSE(item(0, 3).child(0)->activeSelf());

    // A skirt tapped while the hair's list is on its way in is still a skirt.
    rig.sdk->close(*rig.sdk->lastFullScreen());
    world.stepSeconds(1);
    dressup().CatagorySelection(1);
    world.stepSeconds(1);
    // No frame runs between opening category 3 and tapping item 6 of list 1. The category must
    // come from the tapped item: the seventh flag of list "1" is cleared and list "3" stays as it
    // was.
    dressup().CatagorySelection(3);
    test::tap(item(1, 6));
    world.stepSeconds(1);
    advertLoads();
    dressup().WatchAdToUnlockItem();
    EXPECT_EQ(SettingsStore::current().getString("1"), "0,0,0,0,0,1,0,1,1,1,1,1,1,1");
    EXPECT_EQ(SettingsStore::current().getString("3"), FirstRun::DefaultLockLists[3]);
}

// The back key used to open the exit pop-up behind these two, where its buttons could not be
// reached; now it closes what is on top, and only then asks to leave.
TEST_F(DressupUnlock, BackKeyClosesThePopUpOnTopBeforeAskingToLeave) {
    // One frame lets the key press be seen, and 1.1 s lets the closing or opening animation end
    // before scales are compared.
    auto back = [&] {
        world.tapKey(Key::Escape);
        world.step();
        world.stepSeconds(1.1f);
    };
    tapLockedDress();
    // tapLockedDress() has already opened category 0, so these two calls are openings two and
    // three.
    dressup().CatagorySelection(1);
    dressup().CatagorySelection(2);  // the third opening: the rating prompt comes up too
    world.stepSeconds(1.1f);
    ASSERT_EQ(scaleOf("RatePrompt"), (Vec3{1, 1, 1}));
    ASSERT_EQ(scaleOf("UnlockPopUp"), (Vec3{1, 1, 1}));

    // Over the colouring the key is the colouring's.
    world.addScene("Pixelart", [](Scene&) { test::make("PixelartScreen"); });
    ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
    back();
    EXPECT_EQ(scaleOf("RatePrompt"), (Vec3{1, 1, 1}));
    world.scenes().unloadSceneAsync("Pixelart");
    world.step();

    // From here each press takes off one layer: the rating prompt, then the unlock pop-up, and
    // with both gone the exit pop-up appears.
    back();
    EXPECT_EQ(scaleOf("RatePrompt"), (Vec3{0, 0, 0}));
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{1, 1, 1}));
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{0, 0, 0}));
    back();
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{0, 0, 0}));
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{0, 0, 0}));
    // Closing the pop-up with the key earns nothing, so the dress stays locked.
    EXPECT_EQ(dresses(), FirstRun::DefaultLockLists[0]);
    back();
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{1, 1, 1}));
}

TEST_F(DressupUnlock, TheProbeAddressIsASetting) {
    SettingsStore::current().setString("ProbeUrl", "http://probe.example/ok");
    // Any page body will do; a 200 answer counts as being online.
    rig.http->response = {200, "<html>", ""};
    open();
    EXPECT_TRUE(dressup().CheckForInternet());
    EXPECT_EQ(rig.http->requested, (std::vector<std::string>{"http://probe.example/ok"}));
    // With no HTTP client registered the check answers false, the same as being offline.
    Services::reset<HttpClient>();
    EXPECT_FALSE(dressup().CheckForInternet());
}

TEST_F(DressupUnlock, ColouringLoadsThePixelArtSceneOverTheDressUp) {
    tapLockedDress();
    dressup().PixleArt();  // the colouring scene is not there yet
    // A scene that cannot be loaded is logged and the pop-up still closes. The main camera shows
    // that the dress-up scene was not torn down in the attempt.
    EXPECT_TRUE(world.logged("\"Pixelart\" could not be loaded"));
    world.stepSeconds(0.6f);
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{0, 0, 0}));
    EXPECT_NE(GameObject::find("Main Camera"), nullptr);

    world.addScene("Pixelart", [](Scene&) { test::make("PixelartScreen"); });
    dressup().PixleArt();
    EXPECT_TRUE(world.scenes().isLoaded("Pixelart"));
    // Both scenes are loaded because the colouring is added on top, which leaves the dress-up to
    // come back to.
    EXPECT_TRUE(world.scenes().isLoaded("MakeUp"));
}

TEST_F(DressupUnlock, RatingPromptOnTheThirdOpeningOfEachStayInDressUp) {
    // Reach dress-up from make-up, so that a way back and forth exists.
    GlobalValues::isDirectlyUsingDressUp = false;
    // Undoes what SetUp() chose, and has to happen before open() loads the scene.
    GlobalValues::selectedSceneToUse = 0;
    open();
    // One visit to dress-up: opens categories 1 to 4 and notes after each whether the prompt is
    // up. A prompt that shows is dismissed, so the next reading is not of the same one.
    auto stay = [&] {
        makeUp().GoingForDressUp();
        world.stepSeconds(1);
        std::vector<bool> shown;
        for (int opening = 1; opening <= 4; ++opening) {
            dressup().CatagorySelection(opening % 7);
            world.stepSeconds(1.05f);
            shown.push_back(scaleOf("RatePrompt") == Vec3{1, 1, 1});
            if (shown.back()) {
                dressup().NotRatingYet();
                world.stepSeconds(1.05f);
            }
        }
        return shown;
    };
    EXPECT_EQ(stay(), (std::vector<bool>{false, false, true, false}));
    makeUp().YesToExit();
    world.stepSeconds(1);
    // The count starts afresh with each visit. Had it run on, these would be openings 5 to 8, and
    // a prompt on every third would fall on the sixth, second in this list.
    EXPECT_EQ(stay(), (std::vector<bool>{false, false, true, false}));

    // Once rated, the third opening stays quiet too.
    SettingsStore::current().setInt("isRated", 1);
    makeUp().YesToExit();
    world.stepSeconds(1);
    EXPECT_EQ(stay(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(DressupUnlock, RatingIsRememberedEvenWhenTheLinkCannotOpen) {
    open();
    // Three openings in a row without a frame between them still count as three.
    for (int i = 0; i < 3; ++i) dressup().CatagorySelection(i);
    world.stepSeconds(1.05f);
    dressup().RateUs();
    EXPECT_EQ(SettingsStore::current().getInt("isRated"), 1);
    EXPECT_EQ(rig.links->opened, (std::vector<std::string>{GlobalValues::rateUs}));
    world.stepSeconds(1.05f);
    EXPECT_EQ(scaleOf("RatePrompt"), (Vec3{0, 0, 0}));

    // Cleared first, so that the 1 expected below can only come from the second RateUs(), which
    // runs without a link opener.
    SettingsStore::current().setInt("isRated", 0);
    Services::reset<UrlOpener>();
    dressup().RateUs();
    EXPECT_EQ(SettingsStore::current().getInt("isRated"), 1);
}

}  // namespace
}  // namespace glim
