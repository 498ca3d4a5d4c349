// The eight item handlers: a locked item opens the unlock pop-up; an unlocked one cross-fades onto
// the model with the list's buttons disabled until the change ends.
#include <gtest/gtest.h>

#include "game/dressup/dressup.h"
#include "game/makeup/make_up_rig.h"

namespace glim {
namespace {

using test::alphaOf;
using test::object;

// The two globals outlive a single test, so they are set afresh each time, after the base class
// has done its own set-up.
struct DressupItems : test::MakeUpScene {
    void SetUp() override {
        MakeUpScene::SetUp();
        GlobalValues::isDirectlyUsingDressUp = true;
        GlobalValues::selectedSceneToUse = 1;
    }
    static std::shared_ptr<Sprite> spriteOf(std::string_view path) {
        return object(path).getComponent<SpriteRenderer>()->sprite;
    }
    // If every button agrees, "all" and "any" are equal. With three on and one off, all is false
    // and any is true, which is recorded as a failure, since a list must be switched as a whole.
    bool listEnabled(int category) {
        bool all = true, any = false;
        for (int j = 0; j < test::CategoryItems[category]; ++j) {
            bool on = item(category, j).getComponent<Button>()->interactable();
            all = all && on;
            any = any || on;
        }
        EXPECT_EQ(all, any) << "list " << category << " is partly enabled";
        return all;
    }
};

// One row for each handler: which button to press, which numbers are unlocked and locked, and the
// two layers of the change. The new picture fades in on the incoming layer and ends up on the
// current one.
struct Member {
    const char* handler;
    int list;  // the item list whose button is pressed
    int unlocked, locked;
    const char* prefix;
    const char* current;
    const char* incoming;
    const char* tapSound;  // object whose source plays at the tap; nullptr for none
    // Gives the alpha expected part of the way: after 0.25 seconds a rate of 2 has reached 0.5 and
    // a rate of 1 has reached 0.25.
    float fadeInPerSecond;
};

// The first row's incoming layer is the third row's current one. Dresses and bottoms share it,
// which is why changing between them has tests of its own.
const Member members[] = {
    {"DressSelected", 0, 5, 3, "DressUp/Dresses/", "Model/Dress", "Model/Dress/Bottom",
     "ItemChange", 2},
    {"TopSelected", 4, 2, 7, "DressUp/Crown/", "Model/Crown", "Model/Crown/IncomingCrown", nullptr,
     1},
    {"BottomSelected", 1, 4, 9, "DressUp/Bottoms/", "Model/Dress/Bottom",
     "Model/Dress/Bottom/IncomingBottom", nullptr, 2},
    {"HairSelected", 3, 1, 11, "DressUp/Hairs/", "Model/Hair", "Model/Hair/IncomingHair",
     "ItemChange", 2},
    {"ShoesSelected", 2, 2, 3, "DressUp/Shoes/", "Model/Shoes", "Model/Shoes/IncomingShoes",
     "ShoeSFX", 2},
    {"SelectedNeckless", 5, 0, 6, "DressUp/Necklace/", "Model/Necklace",
     "Model/Necklace/IncomingNecklace", "ItemChange", 1},
    // No list holds earrings; the handler works from whatever list its button sits in.
    {"SelectedEarRings", 5, 3, 8, "Earrings/", "Model/Earrings", "Model/Earrings/IncomingEarrings",
     "ItemChange", 1},
    {"SelectedBag", 6, 4, 5, "DressUp/Bags/", "Model/Bag", "Model/Bag/IncomingBag", "ItemChange",
     1},
};

/// Presses item n of a list with the handler under test (the list's own buttons call theirs).
void press(Dressup& d, GameObject& button, const char* handler, int n) {
    // The handlers learn from the event system which button was pressed, so it has to be selected
    // before the call. A failed ASSERT here leaves this helper, not the test that called it.
    EventSystem::get().setSelectedGameObject(&button);
    ASSERT_TRUE(callMethod(d, handler, n));
}

TEST_F(DressupItems, LockedItemOpensThePopUpAndLeavesTheModelAlone) {
    for (const Member& m : members) {
        SCOPED_TRACE(m.handler);
        open();
        auto before = spriteOf(m.incoming);
        // A value that is no item number, so the check below can't pass on what an earlier row
        // left behind.
        GlobalValues::selectedItem = -1;
        press(dressup(), item(m.list, m.locked), m.handler, m.locked);
        EXPECT_EQ(GlobalValues::selectedItem, m.locked);
        // Long enough for the pop-up to grow to full size; by then a change of clothes would show
        // on the layer as well.
        world.stepSeconds(0.6f);
        EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{1, 1, 1}));
        EXPECT_EQ(spriteOf(m.incoming), before);
        EXPECT_EQ(alphaOf(m.incoming), 0);
        EXPECT_TRUE(listEnabled(m.list));
        EXPECT_EQ(test::playsOf("Main Camera", "Sounds/sparkle"), 0);
    }
}

TEST_F(DressupItems, UnlockedItemCrossFadesOntoItsLayer) {
    for (const Member& m : members) {
        SCOPED_TRACE(m.handler);
        open();
        // Opening the scene or an earlier row may have played sounds, and the counts below must
        // cover this tap alone.
        Audio::silent()->clearEvents();
        auto sprite = Sprite::load(m.prefix + std::to_string(m.unlocked));
        // Without this stop a missing picture would be null on both sides of the later comparisons
        // and pass them.
        ASSERT_TRUE(sprite);
        press(dressup(), item(m.list, m.unlocked), m.handler, m.unlocked);
        EXPECT_EQ(spriteOf(m.incoming), sprite);
        EXPECT_EQ(dressup().objParent.get(), item(m.list, 0).parent());
        EXPECT_FALSE(listEnabled(m.list));
        for (int j = 0; j < test::CategoryItems[m.list]; ++j) {
            // The chosen button shrinks to 0.85 and all its neighbours stand at full size, so one
            // list never shows two marks.
            float s = j == m.unlocked ? 0.85f : 1.0f;
            EXPECT_EQ(item(m.list, j).transform().localScale(), (Vec3{s, s, s})) << j;
        }
        if (m.tapSound) {
            EXPECT_EQ(test::playsOf(m.tapSound, "Sounds/pop"), 1);
        }
        EXPECT_EQ(test::playsOf("Main Camera", "Sounds/sparkle"), 1);
        EXPECT_EQ(makeUp().canLipsAnimat, 1);

        world.stepSeconds(0.25f);
        // The tolerance of 0.04 allows for the fade being moved on in whole frames.
        EXPECT_NEAR(alphaOf(m.incoming), 0.25f * m.fadeInPerSecond, 0.04f);
        EXPECT_FALSE(listEnabled(m.list));

        // Makes 1.1 seconds in all, past the end of the change: the picture has moved to the
        // current layer and the incoming one is clear for the next choice.
        world.stepSeconds(0.85f);
        EXPECT_EQ(spriteOf(m.current), sprite);
        EXPECT_EQ(alphaOf(m.current), 1);
        EXPECT_EQ(alphaOf(m.incoming), 0);
        EXPECT_TRUE(object(m.current).getComponent<SpriteRenderer>()->enabled());
        EXPECT_TRUE(listEnabled(m.list));
        // The pressed button keeps its mark until the next item of the list.
        EXPECT_EQ(item(m.list, m.unlocked).transform().localScale(), (Vec3{0.85f, 0.85f, 0.85f}));
    }
}

TEST_F(DressupItems, ChoosingADressAfterABottom) {
    open();
    press(dressup(), item(1, 2), "BottomSelected", 2);
    world.stepSeconds(1.1f);
    // The starting point this test needs: the bottom is worn and the dress layer has faded out.
    ASSERT_EQ(alphaOf("Model/Dress"), 0);
    ASSERT_EQ(alphaOf("Model/Dress/Bottom"), 1);

    press(dressup(), item(0, 1), "DressSelected", 1);
    auto dress = Sprite::load("DressUp/Dresses/1");
    // The bottom picture goes at once: its layer now carries the incoming dress.
    EXPECT_EQ(spriteOf("Model/Dress/Bottom"), dress);
    float highest = 0;
    // The alpha is sampled on each frame, because a brief flash of the old dress would be gone
    // again by the final check.
    for (int frame = 0; frame < 60; ++frame) {
        world.step();
        highest = std::max(highest, alphaOf("Model/Dress"));
    }
    EXPECT_EQ(highest, 0);  // the faded-out dress layer never comes back mid-change
    world.stepSeconds(0.1f);
    EXPECT_EQ(spriteOf("Model/Dress"), dress);
    EXPECT_EQ(alphaOf("Model/Dress"), 1);
    EXPECT_EQ(alphaOf("Model/Dress/Bottom"), 0);
}

TEST_F(DressupItems, ChoosingABottomWhileADressIsWorn) {
    open();
    press(dressup(), item(1, 3), "BottomSelected", 3);
    world.stepSeconds(0.3f);
    // The worn dress fades by about 1 a second, so 0.7 is left after 0.3 seconds, while the
    // incoming bottom and top rise at 2 a second and stand near 0.6.
    EXPECT_LT(alphaOf("Model/Dress"), 0.8f);
    EXPECT_GT(alphaOf("Model/Dress"), 0.6f);
    EXPECT_GT(alphaOf("Model/Dress/Bottom/IncomingBottom"), 0.5f);
    EXPECT_GT(alphaOf("Model/Dress/Top/IncomingTop"), 0.5f);
    world.stepSeconds(0.3f);
    // At 0.6 seconds the top has already settled on its own layer, although the dress is still
    // fading.
    EXPECT_EQ(alphaOf("Model/Dress/Top"), 1);
    EXPECT_EQ(alphaOf("Model/Dress/Top/IncomingTop"), 0);
    world.stepSeconds(0.5f);
    EXPECT_EQ(alphaOf("Model/Dress"), 0);
    EXPECT_EQ(alphaOf("Model/Dress/SecondLayer"), 0);
    EXPECT_EQ(spriteOf("Model/Dress/Bottom"), Sprite::load("DressUp/Bottoms/3"));
    EXPECT_EQ(alphaOf("Model/Dress/Bottom"), 1);
    EXPECT_EQ(alphaOf("Model/Dress/Bottom/IncomingBottom"), 0);
}

TEST_F(DressupItems, HairEndsOnTheHeadWhateverItsEarlierPlacement) {
    open();
    // An unusual size and position, to show that the end result is set outright and not worked out
    // from where the layer was.
    object("Model/Hair/IncomingHair").transform().setLocalScale({2, 2, 1});
    object("Model/Hair/IncomingHair").transform().setLocalPosition({1, 1, 0});
    press(dressup(), item(3, 4), "HairSelected", 4);
    world.stepSeconds(1.1f);
    EXPECT_EQ(object("Model/Hair").transform().localPosition(), (Vec3{-0.26f, 13.82f, 0}));
    EXPECT_EQ(object("Model/Hair").transform().localScale(), (Vec3{1.9f, 1.9f, 0}));
    // The incoming layer hangs below the hair, so zero offset and unit scale put it exactly over
    // its parent.
    EXPECT_EQ(object("Model/Hair/IncomingHair").transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(object("Model/Hair/IncomingHair").transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(DressupItems, ChangesInTwoListsRunSideBySideAndTheLockedPopUpStillOpens) {
    open();
    press(dressup(), item(0, 0), "DressSelected", 0);
    world.stepSeconds(0.3f);
    press(dressup(), item(6, 1), "SelectedBag", 1);
    press(dressup(), item(3, 8), "HairSelected", 8);  // locked
    EXPECT_EQ(GlobalValues::selectedItem, 8);
    // The clock stands at 1.05 seconds: the dress change is over, but the bag was started at 0.3
    // and is only 0.75 seconds in. Another 0.3 brings the bag to 1.05 and frees its list too.
    world.stepSeconds(0.75f);
    EXPECT_TRUE(listEnabled(0));
    EXPECT_FALSE(listEnabled(6));
    world.stepSeconds(0.3f);
    EXPECT_TRUE(listEnabled(6));
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{1, 1, 1}));
}

TEST_F(DressupItems, TapSoundsIgnoreTheSoundSettingButTheCameraSoundDoesNot) {
    // Set before the scene opens, so that the scene starts with the sound off and mutes its
    // sources.
    SettingsStore::current().setInt("Sound", 0);
    open();
    press(dressup(), item(0, 0), "DressSelected", 0);
    press(dressup(), item(2, 0), "ShoesSelected", 0);
    EXPECT_EQ(test::playsOf("ItemChange", "Sounds/pop"), 1);
    EXPECT_EQ(test::playsOf("ShoeSFX", "Sounds/pop"), 1);
    EXPECT_EQ(test::playsOf("Main Camera", "Sounds/sparkle"), 0);
    // They play, but silently: with the sound off the scene mutes them.
    for (auto& e : Audio::silent()->plays()) EXPECT_TRUE(e.mute) << e.object;
}

TEST_F(DressupItems, WithoutAPressedButtonNothingIsDressed) {
    open();
    // The handler finds the list through the pressed button. With none it must stop before it
    // touches the model or the pop-up, and leave a message in the log.
    EventSystem::get().setSelectedGameObject(nullptr);
    dressup().DressSelected(3);  // locked: the lock cannot be checked without the button
    world.stepSeconds(1.2f);
    EXPECT_EQ(spriteOf("Model/Dress"), Sprite::load("DressUp/Dresses/0"));
    EXPECT_EQ(scaleOf("UnlockPopUp"), (Vec3{0, 0, 0}));
    EXPECT_TRUE(world.logged("without a pressed item button"));
}

TEST_F(DressupItems, MissingPictureLeavesTheLayerEmptyAndTheButtonsUsable) {
    open();
    // The pressed button serves to find the list, while the number 20 chooses the picture.
    press(dressup(), item(4, 1), "TopSelected", 20);  // no button 20, no picture 20
    world.stepSeconds(1.1f);
    EXPECT_EQ(spriteOf("Model/Crown"), nullptr);
    EXPECT_TRUE(listEnabled(4));
    // The mark goes to the button with the chosen number. There is no button 20, so the one that
    // was pressed keeps its full size.
    EXPECT_EQ(item(4, 1).transform().localScale(), (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace glim
