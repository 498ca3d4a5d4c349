// The time-lapse of a finished picture: a few seconds whatever its size, the saved animated
// WebP read back frame by frame, the replay on the board, and pictures whose order is known
// only in part.
#include <gtest/gtest.h>

#include "engine/services/gallery.h"
#include "engine/services/services.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/progress_image.h"
#include "game/pixelart/time_lapse.h"
#include "game/pixelart/time_lapse_reel.h"
#include "pixelart_rig.h"
#include "support/webp_animation.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255},
    Clear{0, 0, 0, 0};

/// Frame `f` (cells, rows from the bottom) scaled up as the saved file holds it, rows from the top.
std::vector<Color32> scaledTopDown(const std::vector<Color32>& f, int w, int h, int s) {
    std::vector<Color32> out;
    for (int y = h * s - 1; y >= 0; --y)
        for (int x = 0; x < w * s; ++x)
            out.push_back(f[static_cast<std::size_t>((y / s) * w + x / s)]);
    return out;
}

TEST(TimeLapseFrames, AFewSecondsWhateverThePictureSize) {
    struct Case {
        int side;
        std::size_t painted;
        int frames;
    };
    const Case cases[] = {{1, 1, 2},   {2, 3, 4},        {8, 40, 41},
                          {8, 41, 41}, {128, 16384, 41}, {256, 65536, 41}};
    for (const Case& c : cases) {
        const std::size_t cells = static_cast<std::size_t>(c.side) * c.side;
        std::vector<int> order;
        for (std::size_t i = 0; i < c.painted; ++i)
            order.push_back(static_cast<int>(cells - 1 - i));
        TimeLapseReel reel(std::vector<Color32>(cells, Red), c.side, c.side, order);
        SCOPED_TRACE(testing::Message() << c.side << " x " << c.side << ", " << c.painted);
        EXPECT_EQ(reel.frameCount(), c.frames);
        EXPECT_EQ(reel.totalMs(),
                  TimeLapseReel::StartMs + TimeLapseReel::PaintMs + TimeLapseReel::HoldMs);
        EXPECT_EQ(reel.paintedBy(0), 0u);
        EXPECT_EQ(reel.paintedBy(c.frames - 1), c.painted);
        for (int k = 1; k < reel.frameCount(); ++k) {
            EXPECT_GT(reel.paintedBy(k), reel.paintedBy(k - 1)) << "every frame paints";
            EXPECT_GE(reel.durationMs(k), 60);
        }
        EXPECT_EQ(reel.frame(c.frames - 1), std::vector<Color32>(cells, Red));
    }
    // No order at all (nothing painted while orders were kept): the picture as it is.
    TimeLapseReel still(std::vector<Color32>(4, Red), 2, 2, {});
    EXPECT_EQ(still.frameCount(), 1);
    EXPECT_EQ(still.frame(0), std::vector<Color32>(4, Red));
    // Cells outside the picture or given twice are passed over.
    TimeLapseReel odd(std::vector<Color32>(4, Red), 2, 2, {3, 9, -1, 3, 0});
    EXPECT_EQ(odd.frameCount(), 3);
    EXPECT_EQ(odd.frame(1), (std::vector<Color32>{White, Red, Red, Red}));
}

TEST(TimeLapseFrames, TheSavedFileHoldsTheSameFramesEndingOnTheFinishedPicture) {
    // 5 x 3 with a clear corner; two cells painted before orders were kept (1 and 14).
    const std::vector<Color32> finished = {Red, Blue, Red, Blue, Red, Blue, Red,  Blue,
                                           Red, Blue, Red, Blue, Red, Blue, Clear};
    const std::vector<int> order = {0, 2, 4, 6, 8, 10, 12, 3, 5, 7, 9, 11, 13};
    TimeLapseReel reel(finished, 5, 3, order);
    ASSERT_EQ(reel.frameCount(), 14);
    EXPECT_EQ(reel.frame(0)[1], Blue) << "painted before the order was kept";
    EXPECT_EQ(reel.frame(0)[14], Clear);
    EXPECT_EQ(reel.frame(0)[0], White);

    auto file = test::decodeWebPAnimation(reel.encodeWebP(TimeLapse::Effort));
    ASSERT_TRUE(file);
    const int s = reel.savedScale();
    EXPECT_EQ(s, 102);
    EXPECT_EQ(file->width, 5 * s);
    EXPECT_EQ(file->height, 3 * s);
    EXPECT_EQ(file->loopCount, 0) << "loops for ever";
    ASSERT_EQ(file->frames.size(), 14u);
    int end = 0;
    for (int k = 0; k < reel.frameCount(); ++k) {
        end += reel.durationMs(k);
        EXPECT_EQ(file->endsMs[static_cast<std::size_t>(k)], end) << k;
        EXPECT_EQ(file->frames[static_cast<std::size_t>(k)], scaledTopDown(reel.frame(k), 5, 3, s))
            << "frame " << k;
    }
    EXPECT_EQ(file->frames.back(), scaledTopDown(finished, 5, 3, s));
    // The file's top right is cell (4, 2), the clear corner; its bottom right is cell (4, 0).
    EXPECT_EQ(file->at(13, file->width - 1, 0), Clear);
    EXPECT_EQ(file->at(13, file->width - 1, file->height - 1), Red);
}

struct TimeLapseOnTheBoard : ::testing::Test {
    PixelartRig rig;
    std::shared_ptr<RecordingGallery> gallery = std::make_shared<RecordingGallery>();
    TimeLapseOnTheBoard() {
        Services::set<Gallery>(gallery);
        // Back must leave at once, not close the first visit's controls panel.
        SettingsStore::current().setInt("InitialControlDemo", 1);
    }
    ~TimeLapseOnTheBoard() override { Services::reset<Gallery>(); }

    /// 3 x 2: red, blue, red / blue, red, clear (bottom row first).
    void withBoard() {
        rig.addPicture(0, 0, *test::pictureOf(3, 2, {Red, Blue, Red, Blue, Red, Clear}));
    }
    static TimeLapse& timeLapseOn(PixelartWorld& w) {
        auto& t = w.s.grid->gameObject().addComponent<TimeLapse>();
        t.ImageBoard = w.s.board;
        return t;
    }
    /// Paints every cell: red ones right to left, then blue.
    static void finish(PixelartWorld& w) {
        w.tapCell(1, 1);
        w.tapCell(2, 0);
        w.tapCell(0, 0);
        w.choose(1);
        w.tapCell(0, 1);
        w.tapCell(1, 0);
    }
    std::vector<Color32> shown(PixelartWorld& w) const {
        return w.s.layer->sprite->texture()->getPixels32();
    }
    /// Steps until the time-lapse has played (and saved) or `seconds` of game time pass.
    static void playOut(PixelartWorld& w, TimeLapse& t, float seconds = 10) {
        for (float at = 0; t.isPlaying() && at < seconds; at += 1 / 60.0f) w.world.step();
    }
};

TEST_F(TimeLapseOnTheBoard, PlaysTheOrderOnTheBoardThenSavesTheSameFramesToTheGallery) {
    withBoard();
    PixelartWorld w;
    w.open();
    TimeLapse& t = timeLapseOn(w);
    w.tapCell(1, 1);
    t.PlayTimeLapse();  // before "Well done!": nothing
    EXPECT_FALSE(t.isPlaying());
    w.tapCell(2, 0);
    w.tapCell(0, 0);
    w.choose(1);
    w.tapCell(0, 1);
    w.tapCell(1, 0);
    ASSERT_TRUE(w.s.complete->activeSelf());
    const std::vector<Color32> finished = shown(w);
    const std::shared_ptr<const Sprite> layer = w.s.layer->sprite;
    auto reel = t.reel();
    ASSERT_EQ(reel->frameCount(), 6);

    t.PlayTimeLapse();
    ASSERT_TRUE(t.isPlaying());
    EXPECT_NE(w.s.layer->sprite, layer);
    // Frame by frame, as long as each lasts, the board shows what the file holds.
    std::vector<std::vector<Color32>> seen;
    for (int step = 0; t.isPlaying() && step < 600; ++step) {
        if (seen.empty() || shown(w) != seen.back()) seen.push_back(shown(w));
        w.world.step();
    }
    std::vector<std::vector<Color32>> frames;
    for (int k = 0; k < reel->frameCount(); ++k) frames.push_back(reel->frame(k));
    EXPECT_EQ(seen, frames);
    EXPECT_EQ(seen.front(), (std::vector<Color32>(6, White)));
    EXPECT_EQ(w.s.layer->sprite, layer) << "the paint layer is back";
    EXPECT_EQ(shown(w), finished);

    ASSERT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(gallery->saved[0].album, "Velvetique");
    EXPECT_EQ(gallery->saved[0].fileName.rfind("timelapse_", 0), 0u);
    EXPECT_TRUE(gallery->saved[0].fileName.ends_with(".webp"));
    auto file = test::decodeWebPAnimation(gallery->saved[0].bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frames.size(), 6u);
    EXPECT_EQ(file->frames.back(), scaledTopDown(finished, 3, 2, reel->savedScale()));
    EXPECT_TRUE(log::contains("TimeLapse: saved timelapse_"));

    // Again: it plays again, and the gallery keeps the one file.
    t.PlayTimeLapse();
    EXPECT_TRUE(t.isPlaying());
    t.PlayTimeLapse();  // a press while it plays
    playOut(w, t);
    EXPECT_EQ(gallery->saved.size(), 1u);
}

TEST_F(TimeLapseOnTheBoard, LeavingHalfwaySavesTheLayerItselfAndStillTheTimeLapse) {
    withBoard();
    PixelartWorld w;
    w.open();
    TimeLapse& t = timeLapseOn(w);
    finish(w);
    const std::vector<Color32> finished = shown(w);
    t.PlayTimeLapse();
    w.world.step(40);  // a few frames of painting in
    ASSERT_NE(shown(w), finished);
    w.world.tapKey(Key::Escape);
    w.world.step(3);
    auto saved = ProgressImage::read(rig.savedFile(0, 0), 3, 2);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getPixels32(), finished);
    ASSERT_EQ(gallery->saved.size(), 1u);
    auto file = test::decodeWebPAnimation(gallery->saved[0].bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frames.size(), 6u);
}

TEST_F(TimeLapseOnTheBoard, AGalleryThatRefusesIsSaidAndThePressAfterTriesAgain) {
    withBoard();
    PixelartWorld w;
    w.open();
    TimeLapse& t = timeLapseOn(w);
    GameObject& note = test::object("Note", w.s.complete);
    t.SavedNote = note.addComponent<Text>();
    note.setActive(false);
    finish(w);
    gallery->refuse = true;
    t.PlayTimeLapse();
    playOut(w, t);
    EXPECT_TRUE(note.activeSelf());
    EXPECT_EQ(note.getComponent<Text>()->text, TimeLapse::NotSavedText);
    gallery->refuse = false;
    t.PlayTimeLapse();
    playOut(w, t);
    EXPECT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(note.getComponent<Text>()->text, TimeLapse::SavedText);
}

// A damaged order file: the player still gets a time-lapse; what was painted before this visit
// shows from its first frame, the rest in the order painted now.
TEST_F(TimeLapseOnTheBoard, WithADamagedOrderTheCellsPaintedBeforeShowFromTheStart) {
    withBoard();
    test::writeBytes(ProgressImage::path(rig.root / "data", 0, 0),
                     test::pictureOf(3, 2, {Red, White, Red, White, White, White})->encodeToPNG());
    const std::string junk = "glimmerly paint order 1\nsize 3 2\ncells 2\n0 0 0 0\n";
    test::writeBytes(PaintOrder::path(rig.root / "data", 0, 0), {junk.begin(), junk.end()});
    PixelartWorld w;
    w.open();
    EXPECT_TRUE(log::contains(LogLevel::Warning, "0order.txt"));
    TimeLapse& t = timeLapseOn(w);
    w.tapCell(1, 1);
    w.choose(1);
    w.tapCell(1, 0);
    w.tapCell(0, 1);
    ASSERT_TRUE(w.s.complete->activeSelf());
    auto reel = t.reel();
    ASSERT_EQ(reel->frameCount(), 4);
    EXPECT_EQ(reel->frame(0), (std::vector<Color32>{Red, White, Red, White, White, White}));
    EXPECT_EQ(reel->frame(1), (std::vector<Color32>{Red, White, Red, White, Red, White}));
    t.PlayTimeLapse();
    playOut(w, t);
    ASSERT_EQ(gallery->saved.size(), 1u);
    auto file = test::decodeWebPAnimation(gallery->saved[0].bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frames.size(), 4u);
}

}  // namespace
}  // namespace glim
