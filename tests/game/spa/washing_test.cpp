// Washing and drying: the tool drag handler's home and hold, the towel and the fifteen drops,
// the two foam passes of the last group, the shower's item-1 mode, and the hair looks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/event_system.h"
#include "spa_rig.h"

namespace glim {
namespace {

using test::obj;

struct WashingTest : test::SpaRig {
    static bool near(Vec3 a, Vec3 b) { return (a - b).length() < 1e-4f; }
    /// Shows group `g` as an exchange would.
    void enterGroup(int g) {
        for (int i = 0; i < 5; ++i) obj("Group" + std::to_string(i)).setActive(i == g);
        spa->canUsePanel = g;
    }
    /// Dries drops [from, to) with the towel, one movement each.
    void dry(int from, int to) {
        GameObject& towel = obj("Towel");
        for (int i = from; i < to; ++i) dragTo(towel, positionOf("Drop" + std::to_string(i)));
    }
    /// The towel holder slid in, as after a shower.
    void towelIn() {
        spa->DisableShower(&obj("MaskShower"));
        world.stepSeconds(0.6f);
    }
    /// Puts all eight foam spots on with the applicator, then one more movement.
    void applyFoam(GameObject& applicator) {
        pickUp(applicator);
        for (int i = 0; i < Spa::FoamSpots; ++i)
            dragTo(applicator, positionOf("Foams") + spotOffset(i));
        dragTo(applicator, {0, 0, 0});
    }
    static Vec3 spotOffset(int i) {
        return obj("Foams").child(i)->transform().position() - positionOf("Foams");
    }
    /// Washes every spot off with the foam shower and lets go right after the last one.
    void washFoam() {
        GameObject& shower = obj("FoamShower");
        pickUp(shower);
        const Vec3 nozzle = positionOf("Collider") - shower.transform().position();
        for (int i = 0; i < Spa::FoamSpots; ++i)
            dragTo(shower, obj("Foams").child(i)->transform().position() - nozzle);
        release(shower);
    }
};

TEST_F(WashingTest, AToolAlwaysFliesBackToWhereItWasFirstTakenUp) {
    enterGroup(4);
    GameObject& applicator = obj("Applicator0");
    spa->ActivateNextItem(0);
    pickUp(applicator);
    EXPECT_EQ(applicator.transform().localScale(), (Vec3{1.2f, 1.2f, 1.2f}));
    EXPECT_FALSE(pulsing(applicator));
    dragTo(applicator, {1, 1, 0});
    EXPECT_TRUE(near(positionOf("Applicator0"), {1, 1, 0}));
    EXPECT_FALSE(obj("Applicator0Mark2").activeSelf());
    world.stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(applicator.transform().localEulerAngles().z, -45);  // tilted while held
    EXPECT_EQ(applicator.transform().localScale(), (Vec3{1.2f, 1.2f, 1.2f}))
        << "held big, not shrunk back by the rest of its pulse";
    release(applicator);
    EXPECT_EQ(applicator.transform().localScale(), (Vec3{1, 1, 1}));
    world.stepSeconds(0.35f);
    EXPECT_EQ(positionOf("Applicator0"), (Vec3{-2, -4, 0}));
    EXPECT_TRUE(obj("Applicator0Mark2").activeSelf());
    world.stepSeconds(0.35f);
    EXPECT_NEAR(applicator.transform().localEulerAngles().z, 0, 1e-3f);  // straightened

    // Left somewhere else and taken up from there, it still goes to the first place.
    applicator.transform().setPosition({2, 2, 0});
    pickUp(applicator);
    release(applicator);
    world.stepSeconds(0.35f);
    EXPECT_EQ(positionOf("Applicator0"), (Vec3{-2, -4, 0}));
}

TEST_F(WashingTest, AToolIsNotTakenUpWhileItsTraySlides) {
    // Its home is remembered where it is first taken up: caught while the towel holder slides in
    // or the lower panel brings a group back, it would fly back beside its tray (even below the
    // screen) for the rest of the spa.
    struct Case {
        const char* tool;
        const char* tray;
        std::function<void()> startSlide;
    };
    for (const Case& c : {Case{"Towel", "TowelBG", [&] { spa->DisableShower(&obj("MaskShower")); }},
                          Case{"Tweezer", "LowerPanel", [&] {
                                   spa->canUsePanel = 2;
                                   spa->LowerPanelObjectsSelection();
                                   world.stepSeconds(0.35f);  // away; now on its way back
                               }}}) {
        SCOPED_TRACE(c.tool);
        GameObject& tool = obj(c.tool);
        GameObject& tray = obj(c.tray);
        const Vec3 onTray = tool.transform().position() - tray.transform().position();
        c.startSlide();
        world.stepSeconds(0.1f);
        pickUp(tool);
        dragTo(tool, {0, 0, 0});
        EXPECT_TRUE(near(tool.transform().position() - tray.transform().position(), onTray))
            << "taken up mid-slide";
        release(tool);
        world.stepSeconds(1);
        EXPECT_FALSE(Tween::isRunning(tray));

        // Once the tray stands, the tool is taken up and comes back onto it.
        pickUp(tool);
        dragTo(tool, {0, 0, 0});
        EXPECT_TRUE(near(tool.transform().position(), {0, 0, 0}));
        release(tool);
        world.stepSeconds(1);
        EXPECT_TRUE(near(tool.transform().position() - tray.transform().position(), onTray));
    }
}

TEST_F(WashingTest, FifteenDriedDropsEndTheGroupAndTheTowelIsPutAway) {
    towelIn();
    GameObject& towel = obj("Towel");
    pickUp(towel);
    EXPECT_FALSE(towel.getComponent<Image>()->enabled());
    EXPECT_TRUE(obj("TowelInUse").activeSelf());
    dry(0, 14);
    EXPECT_EQ(spa->dropsCleaned, 14);
    EXPECT_NEAR(spa->progressFill(), 14 * 0.067f, 1e-5f);
    EXPECT_FALSE(spa->dryerWorkDone);
    EXPECT_FALSE(eyesOpen());
    EXPECT_FALSE(obj("Drop3").getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(world.logged("Setting Pos"));

    // Let go, it flies home and shows itself again.
    release(towel);
    world.stepSeconds(0.35f);
    EXPECT_TRUE(towel.getComponent<Image>()->enabled());
    EXPECT_FALSE(obj("TowelInUse").activeSelf());
    EXPECT_TRUE(pulsing(towel));
    EXPECT_TRUE(world.logged("Got the towel"));

    // A dried drop touched again does not count again.
    pickUp(towel);
    dry(0, 1);
    EXPECT_EQ(spa->dropsCleaned, 14);
    const float holderX = positionOf("TowelBG").x;
    dry(14, 15);
    EXPECT_TRUE(spa->dryerWorkDone);
    EXPECT_FALSE(spa->useDrop);

    // The next movement sends the towel home for good, at rest: no pulse asks for it again.
    dragTo(towel, {0, 0, 0});
    EXPECT_FALSE(usable(towel));
    world.stepSeconds(0.4f);
    EXPECT_EQ(positionOf("Towel"), (Vec3{positionOf("TowelBG").x, 0, 0}));
    EXPECT_FALSE(pulsing(towel));
    EXPECT_EQ(towel.transform().localScale(), (Vec3{1, 1, 1}));
    world.stepSeconds(1.5f);
    EXPECT_FLOAT_EQ(positionOf("TowelBG").x, holderX + 3.5f);  // slid out after 1 s
    EXPECT_TRUE(obj("Flash").activeSelf());
    world.stepSeconds(1.2f);  // 2.5 s after the last drop
    EXPECT_EQ(spa->canUsePanel, 1);
}

TEST_F(WashingTest, DropsFormWhereTheWaterTouchesAndRunDown) {
    enterGroup(4);
    GameObject& drop = obj("Drop5");
    const Vec3 start = drop.transform().position();
    GameObject& water = obj("Collider");
    water.transform().setPosition(start);
    obj("FoamWater").setActive(true);
    world.step();
    EXPECT_TRUE(spa->useDrop);
    EXPECT_EQ(drop.getComponent<SpriteRenderer>()->sprite, spa->drop);
    EXPECT_EQ(drop.getComponent<SpriteRenderer>()->color, Color::white());
    world.stepSeconds(1.05f);
    EXPECT_FLOAT_EQ(drop.transform().localScale().x, 0.7f);
    // It runs down 0.15 over 0.5 to 1.5 s, then is hidden and put back where it formed.
    bool ranDown = false, putBack = false;
    for (int frame = 0; frame < 120; ++frame) {
        world.step();
        const Vec3 p = drop.transform().position();
        ranDown = ranDown || p.y < start.y - 0.14f;
        putBack = putBack || (ranDown && near(p, start) && drop.transform().localScale().x == 0);
    }
    EXPECT_TRUE(ranDown);
    EXPECT_TRUE(putBack);
}

TEST_F(WashingTest, TheLastGroupRunsTwoFoamPassesAndEndsTheSpa) {
    enterGroup(4);
    GameObject& shower = obj("FoamShower");

    // First pass: eight spots, with a tilt at every movement.
    applyFoam(obj("Applicator0"));
    EXPECT_EQ(spa->FaceFoamCount, 8);
    EXPECT_EQ(spa->progressFill(), 1);
    EXPECT_FALSE(usable(obj("Applicator0")));
    EXPECT_TRUE(usable(shower));
    EXPECT_EQ(obj("Foams").child(3)->name(), "Foam_3");
    world.stepSeconds(0.35f);
    EXPECT_EQ(spa->FoamCount, 1);
    EXPECT_TRUE(obj("Applicator0Mark4").activeSelf());

    washFoam();
    EXPECT_EQ(spa->FaceFoamCount, 0);
    EXPECT_EQ(spa->progressFill(), 0);
    EXPECT_EQ(obj("Dirt").getComponent<SpriteRenderer>()->color.a, 0);
    EXPECT_EQ(obj("Spot").getComponent<SpriteRenderer>()->color.a, 1);
    EXPECT_FALSE(usable(shower));
    EXPECT_EQ(spa->usedMaskBrushes, 1);
    world.stepSeconds(0.4f);  // DisableShower after 0.3 s: no done mark yet in this group
    EXPECT_TRUE(world.logged("Shower Disabled"));
    EXPECT_FALSE(obj("FoamShowerDone").activeSelf());
    EXPECT_TRUE(usable(obj("Towel")));
    world.stepSeconds(1.7f);  // the spots are put back for the second pass
    EXPECT_EQ(obj("Foams").child(0)->transform().localScale(), (Vec3{0.35f, 0.35f, 0}));
    EXPECT_EQ(obj("Foams").child(0)->getComponent<SpriteRenderer>()->color.a, 0);

    // Drying: the second applicator comes next.
    pickUp(obj("Towel"));
    dry(0, 15);
    EXPECT_TRUE(usable(obj("Applicator1")));
    world.stepSeconds(2.1f);
    EXPECT_FALSE(spa->dryerWorkDone);
    EXPECT_EQ(spa->dropsCleaned, 0);
    EXPECT_TRUE(obj("Drop0").getComponent<BoxCollider2D>()->enabled());

    // Second pass: this wash fades the spot layer, in eighths.
    applyFoam(obj("Applicator1"));
    world.stepSeconds(0.35f);
    EXPECT_EQ(spa->FoamCount, 2);
    GameObject& showerNow = obj("FoamShower");
    pickUp(showerNow);
    const Vec3 nozzle = positionOf("Collider") - showerNow.transform().position();
    dragTo(showerNow, obj("Foams").child(0)->transform().position() - nozzle);
    EXPECT_FLOAT_EQ(obj("Spot").getComponent<SpriteRenderer>()->color.a, 7 * 0.125f);
    for (int i = 1; i < Spa::FoamSpots; ++i)
        dragTo(showerNow, obj("Foams").child(i)->transform().position() - nozzle);
    dragTo(showerNow, {0, 0, 0});  // no foam left: this movement ends the wash
    EXPECT_FALSE(usable(showerNow));
    world.stepSeconds(0.4f);
    EXPECT_TRUE(obj("FoamShowerDone").activeSelf());
    world.stepSeconds(0.5f);  // the towel holder comes in

    pickUp(obj("Towel"));
    dry(0, 15);
    world.stepSeconds(1.5f);
    EXPECT_TRUE(obj("Flash").activeSelf());
    world.stepSeconds(2.2f);  // 0.5 s + 2 s, then the pop-up grows
    EXPECT_GT(scaleOf("RatePanel").x, 0.5f);
    EXPECT_EQ(spa->canUsePanel, 4);
}

TEST_F(WashingTest, FoamIsPutBackOnlyInTheLastGroup) {
    GameObject& spot = *obj("Foams").child(0);
    spot.transform().setLocalScale({0, 0, 0});
    spa->ResetFoam();
    EXPECT_EQ(spot.transform().localScale(), (Vec3{0, 0, 0}));
    enterGroup(4);
    spa->ResetFoam();
    EXPECT_EQ(spot.transform().localScale(), (Vec3{0.35f, 0.35f, 0}));
}

TEST_F(WashingTest, InModeTwoTheShowerRetiresItemOneOnceTheFillIsLow) {
    enterGroup(4);
    GameObject& shower = obj("FoamShower");
    shower.getComponent<ObjectMovement>()->setEnabled(true);
    spa->UsingObject = 2;
    spa->FaceFoamCount = 1;  // keeps the shower from ending on its first movement
    spa->setProgressFill(0.05f);
    obj("Applicator1").getComponent<ObjectMovement>()->setEnabled(true);
    pickUp(shower);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "There is no box collider on child"));
    dragTo(shower, positionOf("Drop2") - (positionOf("Collider") - shower.transform().position()));
    EXPECT_EQ(spa->UsingObject, 3);
    EXPECT_FALSE(usable(obj("Applicator1")));
    EXPECT_TRUE(obj("Applicator1Mark4").activeSelf());

    // In any other mode the shower leaves item 1 alone.
    log::clearCaptured();
    spa->UsingObject = 0;
    obj("Applicator1").getComponent<ObjectMovement>()->setEnabled(true);
    release(shower);
    pickUp(shower);
    dragTo(shower, positionOf("Drop7") - (positionOf("Collider") - shower.transform().position()));
    EXPECT_TRUE(usable(obj("Applicator1")));
    EXPECT_FALSE(log::contains("There is no box collider on child"));
}

TEST_F(WashingTest, TheTowelButtonWrapsTheHairAndOpensItemOne) {
    GameObject& button = spawn("TowelButton");
    inactive("TowelButtonMark", &button);
    button.addComponent<Image>();
    Spa::pulse(&button);
    world.stepSeconds(0.3f);
    EventSystem::get().setSelectedGameObject(&button);
    spa->TowelUsed();
    EXPECT_FALSE(obj("Hair").getComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(obj("HairLookA").activeSelf());
    EXPECT_TRUE(obj("HairLookB").getComponent<SpriteRenderer>()->enabled());
    EXPECT_TRUE(obj("TowelButtonMark").activeSelf());
    EXPECT_EQ(spa->CurrentItemNum, 1);
    EXPECT_TRUE(usable(obj("MaskShower")));
    spa->TowelUsed();  // only as the group's first action
    EXPECT_EQ(spa->CurrentItemNum, 1);

    // Pressed on its swing out, the button still comes to rest at its own size: left at the
    // large end of the pulse it would look held down.
    world.stepSeconds(1.5f);
    EXPECT_FALSE(Tween::isRunning(button));
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4f);

    spa->startRoutine(spa->HairChanging());
    world.stepSeconds(0.25f);
    EXPECT_EQ(obj("Hair").getComponent<SpriteRenderer>()->sprite->name(), "hairA");

    spa->EnableHairColliders();
    EXPECT_TRUE(obj("HairStrandA").getComponent<BoxCollider2D>()->enabled());
}

}  // namespace
}  // namespace glim
