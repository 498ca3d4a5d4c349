// Paint reaches the disk without the player leaving: shortly after it stops changing, and when
// the game closes with the picture open (a stop signal, the window shut).
#include <gtest/gtest.h>

#include <optional>

#include "game/pixelart/paint_history.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/progress_image.h"
#include "game/pixelart/progress_keeper.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

struct KeptProgress : ::testing::Test {
    PixelartRig rig;
    std::optional<PixelartWorld> w;
    ProgressKeeper* keeper = nullptr;
    PaintHistory* history = nullptr;

    KeptProgress() {
        PaintHistory::clearAll();
        SettingsStore::current().setInt("InitialControlDemo", 1);
        rig.addPicture(0, 0, *test::pictureOf(4, 1, {Red, Red, Blue, Blue}));
        w.emplace();
        w->open();
        keeper = &w->s.grid->gameObject().addComponent<ProgressKeeper>();
        history = &w->s.grid->gameObject().addComponent<PaintHistory>();
        w->world.step();
    }
    ~KeptProgress() override { PaintHistory::clearAll(); }

    /// The layer on disk, or nothing.
    std::optional<std::vector<Color32>> onDisk() const {
        auto t = ProgressImage::read(rig.savedFile(0, 0), 4, 1);
        if (!t) return std::nullopt;
        return t->getPixels32();
    }
    std::vector<int> orderOnDisk() const {
        PaintOrder::open(PaintOrder::path(rig.root / "data", 0, 0), 4, 1);
        return PaintOrder::current().cells();
    }
};

TEST_F(KeptProgress, PaintIsWrittenOnceItHasBeenStillForAMoment) {
    w->tapCell(0, 0);
    w->tapCell(1, 0);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds / 2);
    EXPECT_FALSE(onDisk()) << "written while the player was still tapping";
    w->world.stepSeconds(ProgressKeeper::QuietSeconds);
    EXPECT_EQ(onDisk(), (std::vector<Color32>{Red, Red, White, White}));
    EXPECT_EQ(orderOnDisk(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(w->world.scenes().isLoaded("Pixelart"));

    // An undo is paint changing too.
    history->Undo();
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 1.5f);
    EXPECT_EQ(onDisk(), (std::vector<Color32>{Red, White, White, White}));
    EXPECT_EQ(orderOnDisk(), (std::vector<int>{0}));
}

TEST_F(KeptProgress, AFingerStillPaintingIsNotInterrupted) {
    w->choose(1);
    w->tapCell(2, 0);
    // Held down on the board well past the quiet time: nothing is written under it.
    w->press(w->cellOnScreen(3, 0));
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 3);
    EXPECT_FALSE(onDisk());
    w->release(w->cellOnScreen(3, 0));
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 1.5f);
    EXPECT_TRUE(onDisk());
}

TEST_F(KeptProgress, PaintNotYetWrittenIsWrittenWhenTheGameCloses) {
    w->tapCell(0, 0);
    w->world.step();
    ASSERT_FALSE(onDisk());
    w.reset();  // the runtime goes, as when a stop signal or the window's close ends the game
    EXPECT_EQ(onDisk(), (std::vector<Color32>{Red, White, White, White}));
    EXPECT_EQ(orderOnDisk(), (std::vector<int>{0}));
}

TEST_F(KeptProgress, NothingIsWrittenForAPictureOnlyLookedAt) {
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 3);
    w.reset();
    EXPECT_FALSE(std::filesystem::exists(rig.savedFile(0, 0)));
}

TEST_F(KeptProgress, AFailedWriteKeepsThePaintAndIsTriedAgain) {
    // The picture's folder is taken by a file: the write fails.
    test::writeBytes(rig.root / "data" / "0", {'x'});
    w->tapCell(0, 0);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 1.5f);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "the paint could not be written"));
    EXPECT_EQ(w->layerPixel(0, 0), Red);
    std::filesystem::remove(rig.root / "data" / "0");
    w->world.stepSeconds(ProgressKeeper::QuietSeconds + ProgressKeeper::RetrySeconds + 0.5f);
    EXPECT_EQ(onDisk(), (std::vector<Color32>{Red, White, White, White}));
}

}  // namespace
}  // namespace glim
