// The paint order: what painting records, what an undo takes out, the file beside the saved
// layer across a leave and a re-open, and files that are damaged or come from an older build.
#include <gtest/gtest.h>

#include <functional>

#include "game/pixelart/paint_order.h"
#include "game/pixelart/progress_image.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

std::string readText(const std::filesystem::path& file) {
    std::vector<std::uint8_t> b = test::readBytes(file);
    return {b.begin(), b.end()};
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    test::writeBytes(file, {text.begin(), text.end()});
}

struct PaintingOrder : ::testing::Test {
    PixelartRig rig;
    // These leave by the back key at once, which would first close the first visit's controls
    // panel.
    PaintingOrder() { SettingsStore::current().setInt("InitialControlDemo", 1); }
    /// 4 x 2: red, blue, red, blue / blue, red, blue, red (bottom row first).
    void withBoard() {
        rig.addPicture(0, 0, *test::pictureOf(4, 2, {Red, Blue, Red, Blue, Blue, Red, Blue, Red}));
    }
    /// Progress saved with these layer pixels (4 x 2, bottom row first).
    void withSavedLayer(const std::vector<Color32>& pixels) {
        test::writeBytes(ProgressImage::path(rig.root / "data", 0, 0),
                         test::pictureOf(4, 2, pixels)->encodeToPNG());
    }
    std::filesystem::path orderFile() const { return PaintOrder::path(rig.root / "data", 0, 0); }
    static std::vector<int> recorded() { return PaintOrder::current().cells(); }
    static void leave(PixelartWorld& w) {
        w.world.tapKey(Key::Escape);
        w.world.step(3);
    }
};

TEST_F(PaintingOrder, CellsAreRecordedAsTheyArePaintedAndSurviveALeaveAndAReopen) {
    withBoard();
    {
        PixelartWorld w;
        w.open();
        w.tapCell(2, 0);
        w.tapCell(0, 0);
        w.choose(1);
        w.tapCell(3, 0);
        w.tapCell(3, 0);  // already painted: not again
        w.tapCell(0, 1);
        w.choose(0);
        w.tapCell(2, 1);  // a cell of another number: not painted
        EXPECT_EQ(recorded(), (std::vector<int>{2, 0, 3, 4}));
        leave(w);
    }
    ASSERT_TRUE(std::filesystem::exists(orderFile()));
    EXPECT_EQ(readText(orderFile()), "glimmerly paint order 1\nsize 4 2\ncells 4\n2 0 3 4\n");
    PixelartRig::resetShared();
    {
        PixelartWorld w;
        w.open();
        EXPECT_EQ(recorded(), (std::vector<int>{2, 0, 3, 4}));
        w.choose(1);
        w.tapCell(2, 1);
        EXPECT_EQ(recorded(), (std::vector<int>{2, 0, 3, 4, 6}));
        leave(w);
    }
    EXPECT_EQ(PaintOrder::parse(readText(orderFile()), 4, 2)->cells(),
              (std::vector<int>{2, 0, 3, 4, 6}));
}

TEST_F(PaintingOrder, AnUndoneCellLeavesTheOrderAndGoesToTheEndWhenPaintedAgain) {
    PaintOrder order(16, 16);
    for (int c : {5, 9, 3}) order.record(c);
    order.forget(9);
    order.forget(200);  // not in it
    order.forget(-1);
    EXPECT_EQ(order.cells(), (std::vector<int>{5, 3}));
    order.record(9);
    order.record(5);  // painted again after an undo it missed: moves to the end
    EXPECT_EQ(order.cells(), (std::vector<int>{3, 9, 5}));
    EXPECT_EQ(order.size(), 3u);
    // Undoing most of a long stroke one cell at a time keeps what is left in its order.
    PaintOrder stroke(16, 16);
    for (int c = 0; c < 256; ++c) stroke.record(c);
    for (int c = 0; c < 250; ++c) stroke.forget(c);
    stroke.record(0);
    EXPECT_EQ(stroke.cells(), (std::vector<int>{250, 251, 252, 253, 254, 255, 0}));
    stroke.record(256);  // outside the picture
    EXPECT_EQ(stroke.size(), 7u);
}

TEST_F(PaintingOrder, DamagedTextIsRefusedWithItsReason) {
    const std::string head = "glimmerly paint order 1\nsize 4 2\n";
    struct Case {
        const char* name;
        std::string text;
        const char* why;  ///< part of the reason; nullptr: the text is sound
    };
    const Case cases[] = {
        {"sound", head + "cells 3\n6 0\n7\n", nullptr},
        {"sound, none painted", head + "cells 0\n", nullptr},
        {"another format", "PNG\nsize 4 2\ncells 0\n", "does not start"},
        {"empty", "", "does not start"},
        {"another picture size", "glimmerly paint order 1\nsize 8 2\ncells 0\n", "8 x 2"},
        {"no size", "glimmerly paint order 1\ncells 0\n", "no picture size"},
        {"a cell outside", head + "cells 2\n1 8\n", "outside"},
        {"a negative cell", head + "cells 1\n-1\n", "outside"},
        {"a cell twice", head + "cells 2\n3 3\n", "twice"},
        {"cut short", head + "cells 3\n1 2\n", "missing"},
        {"a count beyond the picture", head + "cells 9\n0 1 2 3 4 5 6 7\n", "no cell count"},
        {"more after the cells", head + "cells 1\n1 2\n", "goes on"},
        {"a number with a tail", head + "cells 1\n1x\n", "outside"},
        {"a huge number", head + "cells 1\n99999999999999999999\n", "outside"},
    };
    for (const Case& c : cases) {
        std::string why;
        std::optional<PaintOrder> order = PaintOrder::parse(c.text, 4, 2, &why);
        EXPECT_EQ(order.has_value(), c.why == nullptr) << c.name << ": " << why;
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
    // What is written reads back as it was.
    PaintOrder order(4, 2);
    for (int c : {7, 1, 4}) order.record(c);
    EXPECT_EQ(PaintOrder::parse(order.encode(), 4, 2)->cells(), order.cells());
}

TEST_F(PaintingOrder, ADamagedFileIsIgnoredWithALogLineAndTheNextLeaveWritesAGoodOne) {
    withBoard();
    // Progress with two cells painted, and an order file that does not belong to it.
    withSavedLayer({Red, White, Red, White, White, White, White, White});
    writeText(orderFile(), "glimmerly paint order 1\nsize 4 2\ncells 2\n2 2\n");
    PixelartWorld w;
    w.open();
    EXPECT_TRUE(log::contains(LogLevel::Warning, "0order.txt has cell 2 twice; ignored"));
    EXPECT_EQ(textwritten::correctColors, 2) << "the painted cells are kept";
    EXPECT_EQ(recorded(), std::vector<int>{});
    w.choose(1);
    w.tapCell(1, 0);
    EXPECT_EQ(recorded(), std::vector<int>{1});
    leave(w);
    EXPECT_EQ(PaintOrder::parse(readText(orderFile()), 4, 2)->cells(), std::vector<int>{1});
}

TEST_F(PaintingOrder, ProgressFromBeforeOrdersWereKeptOpensWithAnEmptyOrderSilently) {
    withBoard();
    withSavedLayer({Red, White, Red, White, White, White, White, White});
    PaintOrder::current().record(3);  // a picture open before must not leak into this one
    PixelartWorld w;
    w.open();
    EXPECT_EQ(textwritten::correctColors, 2);
    EXPECT_EQ(recorded(), std::vector<int>{});
    EXPECT_FALSE(log::contains(LogLevel::Warning, "order"));
    w.tapCell(1, 1);
    EXPECT_EQ(recorded(), std::vector<int>{5});
}

TEST_F(PaintingOrder, CellsTheSavedLayerLacksAreLeftOutOfTheNextSave) {
    withBoard();
    // The order says 0 and 2 were painted, but only 2 is on the layer (an earlier layer).
    withSavedLayer({White, White, Red, White, White, White, White, White});
    writeText(orderFile(), "glimmerly paint order 1\nsize 4 2\ncells 2\n0 2\n");
    PixelartWorld w;
    w.open();
    w.tapCell(3, 1);
    leave(w);
    EXPECT_EQ(PaintOrder::parse(readText(orderFile()), 4, 2)->cells(), (std::vector<int>{2, 7}));
}

TEST_F(PaintingOrder, AFailedLayerSaveWritesNoOrderEither) {
    namespace fs = std::filesystem;
    withBoard();
    fs::create_directories(rig.root / "outside");
    fs::create_directory_symlink(rig.root / "outside", rig.root / "data" / "0");
    PixelartWorld w;
    w.open();
    w.tapCell(0, 0);
    leave(w);
    EXPECT_FALSE(fs::exists(rig.root / "outside" / "0order.txt"));
    EXPECT_FALSE(fs::exists(rig.root / "outside" / "0grey.png"));
}

// What stands in the order file's place is never followed out of the data folder nor read when
// far too large; the next leave writes a real file there.
TEST_F(PaintingOrder, AFolderALinkOutOrAHugeFileInItsPlaceIsNotRead) {
    namespace fs = std::filesystem;
    const std::string theirs = "glimmerly paint order 1\nsize 4 2\ncells 1\n0\n";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(orderFile() / "x"); }, "is not a file"},
        {"a link out",
         [&] {
             fs::create_directories(orderFile().parent_path());
             fs::create_symlink(rig.root / "outside.txt", orderFile());
         },
         "leads outside"},
        {"a huge file",
         [&] {
             writeText(orderFile(), theirs);
             fs::resize_file(orderFile(), 1u << 20);
         },
         "bytes, more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelartRig::resetShared();
        log::clearCaptured();
        fs::remove_all(rig.root / "data" / "0");
        writeText(rig.root / "outside.txt", theirs);
        withBoard();
        c.setUp();
        PixelartWorld w;
        w.open();
        EXPECT_TRUE(log::contains(LogLevel::Warning, c.why));
        EXPECT_EQ(recorded(), std::vector<int>{});
        w.tapCell(2, 0);
        leave(w);
        EXPECT_EQ(readText(rig.root / "outside.txt"), theirs) << "outside was changed";
        EXPECT_EQ(fs::symlink_status(orderFile()).type(), fs::file_type::regular);
        EXPECT_EQ(PaintOrder::parse(readText(orderFile()), 4, 2)->cells(), std::vector<int>{2});
    }
}

}  // namespace
}  // namespace glim
