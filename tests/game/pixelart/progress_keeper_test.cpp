// Paint reaches the disk without the player leaving: shortly after it stops changing, spaced out
// while painting goes on, and when the game closes with the picture open (a stop signal, the
// window shut). The writes happen off the frame, in the order they were asked for.
#include <gtest/gtest.h>

#include <optional>

#include "engine/gfx/image_codec.h"
#include "game/pixelart/paint_history.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/progress_image.h"
#include "game/pixelart/progress_keeper.h"
#include "game/pixelart/progress_writer.h"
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
    int width = 4, height = 1;

    KeptProgress() {
        PaintHistory::clearAll();
        SettingsStore::current().setInt("InitialControlDemo", 1);
    }
    ~KeptProgress() override { PaintHistory::clearAll(); }

    /// Opens the picture (the row `px`, added the first time) as the scene file sets it up.
    void open(const std::vector<Color32>& px = {Red, Red, Blue, Blue}, int rows = 1) {
        if (!w) {
            width = static_cast<int>(px.size()) / rows;
            height = rows;
            rig.addPicture(0, 0, *test::pictureOf(width, height, px));
        }
        w.reset();
        w.emplace();
        w->open();
        keeper = &w->s.grid->gameObject().addComponent<ProgressKeeper>();
        history = &w->s.grid->gameObject().addComponent<PaintHistory>();
        w->world.step();
    }
    /// Lets the writes under way land, and the board hear back from them.
    void settle() {
        ProgressWriter::current().finish();
        if (w) w->world.step();
    }
    /// The layer on disk as it stands, or nothing.
    std::optional<std::vector<Color32>> onDiskNow() const {
        auto t = ProgressImage::read(rig.savedFile(0, 0), width, height);
        if (!t) return std::nullopt;
        return t->getPixels32();
    }
    /// The layer on disk once the writes asked for have landed.
    std::optional<std::vector<Color32>> onDisk() const {
        ProgressWriter::current().finish();
        return onDiskNow();
    }
    /// Cell `i` (row by row from the bottom) of the layer on disk.
    std::optional<Color32> cellOnDisk(int i) const {
        auto px = onDisk();
        if (!px) return std::nullopt;
        return (*px)[static_cast<std::size_t>(i)];
    }
    void tapCell(int i) { w->tapCell(i % width, i / width); }
    std::vector<int> orderOnDisk() const {
        ProgressWriter::current().finish();
        PaintOrder::open(PaintOrder::path(rig.root / "data", 0, 0), width, height);
        return PaintOrder::current().cells();
    }
};

TEST_F(KeptProgress, PaintIsWrittenOnceItHasBeenStillForAMoment) {
    open();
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
    w->world.stepSeconds(ProgressKeeper::SpacingSeconds + ProgressKeeper::QuietSeconds);
    EXPECT_EQ(onDisk(), (std::vector<Color32>{Red, White, White, White}));
    EXPECT_EQ(orderOnDisk(), (std::vector<int>{0}));
}

TEST_F(KeptProgress, WhilePaintingGoesOnWritesAreSpacedOutButNoneWaitsLong) {
    open(std::vector<Color32>(16, Red), 2);
    tapCell(0);
    ASSERT_EQ(w->layerPixel(0, 0), Red);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds + 0.1f);
    EXPECT_EQ(cellOnDisk(0), Red);

    // A pause soon after the last write: this paint waits for the spacing.
    tapCell(1);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds + 0.1f);
    EXPECT_EQ(cellOnDisk(1), White)
        << "written twice within " << ProgressKeeper::SpacingSeconds << " s";
    w->world.stepSeconds(ProgressKeeper::SpacingSeconds - ProgressKeeper::QuietSeconds);
    EXPECT_EQ(cellOnDisk(1), Red);

    // Taps in quick succession, never a pause: written anyway once the first has waited long.
    const int taps = static_cast<int>(ProgressKeeper::LongestSeconds) + 2;
    for (int i = 0; i < taps; ++i) {
        tapCell(2 + i);
        w->world.stepSeconds(ProgressKeeper::QuietSeconds / 2);
    }
    EXPECT_EQ(cellOnDisk(2), Red);
    EXPECT_EQ(cellOnDisk(1 + taps), White) << "the last tap was written before any pause";
}

TEST_F(KeptProgress, AFingerStillPaintingIsNotInterruptedForLong) {
    open();
    w->choose(1);
    w->tapCell(2, 0);
    // Held down on the board well past the quiet time: nothing is written under it.
    static_assert(ProgressKeeper::LongestSeconds - 1 > ProgressKeeper::QuietSeconds * 2);
    w->press(w->cellOnScreen(3, 0));
    w->world.stepSeconds(ProgressKeeper::LongestSeconds - 1);
    EXPECT_FALSE(onDisk());
    // ...but not for ever.
    w->world.stepSeconds(ProgressKeeper::LongestSeconds);
    EXPECT_EQ(cellOnDisk(2), Blue);
    w->release(w->cellOnScreen(3, 0));
}

TEST_F(KeptProgress, PaintNotYetWrittenIsOnDiskWhenTheGameHasClosed) {
    open();
    w->tapCell(0, 0);
    w->world.step();
    ASSERT_FALSE(onDisk());
    w.reset();  // the runtime goes, as when a stop signal or the window's close ends the game
    EXPECT_EQ(onDiskNow(), (std::vector<Color32>{Red, White, White, White}));
    EXPECT_EQ(orderOnDisk(), (std::vector<int>{0}));

    // A write still under way when the game closes has landed by the time it has closed.
    open();
    w->tapCell(1, 0);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds + 0.1f);
    w.reset();
    EXPECT_EQ(onDiskNow(), (std::vector<Color32>{Red, Red, White, White}));
}

TEST_F(KeptProgress, NothingIsWrittenForAPictureOnlyLookedAt) {
    open();
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 3);
    w.reset();
    EXPECT_FALSE(std::filesystem::exists(rig.savedFile(0, 0)));
}

TEST_F(KeptProgress, AFailedWriteKeepsThePaintAndIsTriedAgain) {
    open();
    // The picture's folder is taken by a file: the write fails.
    test::writeBytes(rig.root / "data" / "0", {'x'});
    w->tapCell(0, 0);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds * 1.5f);
    settle();
    EXPECT_TRUE(log::contains(LogLevel::Warning, "the paint could not be written"));
    EXPECT_EQ(w->layerPixel(0, 0), Red);
    std::filesystem::remove(rig.root / "data" / "0");
    w->world.stepSeconds(ProgressKeeper::RetrySeconds + 0.5f);
    EXPECT_EQ(onDisk(), (std::vector<Color32>{Red, White, White, White}));
}

TEST_F(KeptProgress, UndoKeepsWorkingAfterAWriteAndAReopen) {
    open();
    w->tapCell(0, 0);
    w->tapCell(1, 0);
    // The write is handed over, and the player takes a tap back and leaves at once: what they
    // leave is what is on disk, not the write before it.
    w->world.stepSeconds(ProgressKeeper::QuietSeconds + 0.1f);
    history->Undo();
    w->world.tapKey(Key::Escape);
    w->world.step(3);
    ASSERT_FALSE(w->world.scenes().isLoaded("Pixelart"));
    EXPECT_EQ(onDiskNow(), (std::vector<Color32>{Red, White, White, White}));

    open();
    EXPECT_EQ(w->layerPixel(0, 0), Red);
    EXPECT_EQ(w->layerPixel(1, 0), White);
    EXPECT_FALSE(log::contains(LogLevel::Warning, "undo steps are dropped"));
    ASSERT_EQ(history->steps(), 1u);
    history->Undo();
    EXPECT_EQ(w->layerPixel(0, 0), White);
    w->world.stepSeconds(ProgressKeeper::QuietSeconds + 0.1f);
    EXPECT_EQ(onDisk(), (std::vector<Color32>(4, White)));
    EXPECT_EQ(orderOnDisk(), (std::vector<int>{}));
}

TEST(ProgressWriter, SavesLandInTheOrderTheyWereAskedFor) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("glim-progress-writer-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "0" / "0grey.png";
    ProgressWriter& writer = ProgressWriter::current();
    std::uint64_t last = 0;
    for (std::uint8_t i = 0; i < 40; ++i) {
        ProgressWriter::Save save{
            file, {Color32{i, 0, 0, 255}, White}, 2, 1, dir / "order.txt", std::to_string(i)};
        // The newest is waited for, as leaving the picture does.
        if (i == 39)
            EXPECT_TRUE(writer.wait(writer.submit(std::move(save))));
        else
            last = writer.submit(std::move(save));
    }
    EXPECT_EQ(writer.take(last), std::optional<bool>(true))
        << "an earlier save was still under way after the last one";
    auto png = test::readBytes(file);
    auto image = image_codec::decode(png, "test", 16);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels.at(0), (Color32{39, 0, 0, 255}));
    EXPECT_EQ(test::readBytes(dir / "order.txt"), (std::vector<std::uint8_t>{'3', '9'}));

    // A folder that cannot be made: the layer is not written, and the save says so.
    test::writeBytes(dir / "taken", {'x'});
    EXPECT_FALSE(writer.wait(
        writer.submit({dir / "taken" / "0grey.png", {White}, 1, 1, dir / "taken" / "o.txt", "0"})));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace glim
