// The cell painter: it paints only a shown cell of the selected number, counts it once, and
// raises its two events in order before the pixel is written.
#include <gtest/gtest.h>

#include "engine/ui/label_grid.h"
#include "game/common/event_manager.h"
#include "game/pixelart/drawing.h"
#include "game/pixelart/textwritten.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

/// Records the hub's events, and what the paint layer and counts looked like at each.
class EventLog : public Behaviour {
  public:
    // Entries are in call order, so comparing the whole vector checks both which handlers ran and
    // their sequence.
    std::vector<std::string> events;
    Texture2D* layer = nullptr;
    void correct() {
        // The count is read inside the handler, and " painted" is added only if cell (3, 2) is
        // already opaque red at that moment. An entry of plain "CorrectColor@1" therefore proves
        // that the event came before the pixel write. With a null layer the suffix is left out.
        events.push_back(
            "CorrectColor@" + std::to_string(textwritten::correctColors) +
            (layer && layer->getPixel32(3, 2) == Color32(255, 0, 0, 255) ? " painted" : ""));
    }
    void single(const std::string& key) { events.push_back("SingleColorComplete(" + key + ")"); }
};

struct Painter : ::testing::Test {
    test::TestWorld world;
    std::shared_ptr<Texture2D> layer = Texture2D::create(10, 4, Color::white());
    EventLog* log = nullptr;
    LabelGrid* cells = nullptr;

    Painter() {
        world.emptyScene();
        // The reset has to come before the assignments below, which fill state that lives outside
        // the fixture and is shared between tests.
        test::PixelartRig::resetShared();
        // Labels for every cell, all "5" but cell (3, 2), which reads "4".
        cells = &test::object("Labels").addComponent<LabelGrid>();
        cells->reset(10, 4, 1, 0, 0);
        // Cells are numbered row by row, ten to a row, so 23 is 2 * 10 + 3, the cell (3, 2).
        for (int i = 0; i < 40; ++i) cells->setNumber(static_cast<std::size_t>(i), i == 23 ? 4 : 5);
        textwritten::Cells = cells;
        textwritten::FinalTxtIndex = 4;
        textwritten::FinalColor = Color::red();
        // The counts match the labels: one cell of "4" and 39 of "5" make the 40 cells of the 10
        // by 4 layer.
        textwritten::textTable = {{"4", 1}, {"5", 39}};
        log = &test::object("Log").addComponent<EventLog>();
        log->layer = layer.get();
        EventManager::SingleColorComplete.subscribe(
            EventManager::ColorButtonAction::of<&EventLog::single>(*log));
        EventManager::CorrectColor.subscribe(
            EventManager::EventAction::of<&EventLog::correct>(*log));
    }
    ~Painter() override {
        // The handlers point at the log component, so they are taken off here, while the world
        // that holds it still exists; members are destroyed only after this body ends.
        EventManager::SingleColorComplete.unsubscribe(
            EventManager::ColorButtonAction::of<&EventLog::single>(*log));
        EventManager::CorrectColor.unsubscribe(
            EventManager::EventAction::of<&EventLog::correct>(*log));
        test::PixelartRig::resetShared();
    }
    void paint(float x, float y) {
        Drawing::PaintOutBoundryPatterns(*layer, nullptr, {x, y}, {x, y}, 1, 1);
    }
    struct Label {
        LabelGrid* cells;
        std::size_t n;
        bool enabled() const { return cells->shown(n); }
        void setEnabled(bool on) { cells->setShown(n, on); }
    };
    Label labelAt(int x, int y) { return {cells, static_cast<std::size_t>(y * 10 + x)}; }
};

TEST_F(Painter, ANewlyCorrectCellIsCountedAnnouncedHiddenAndPainted) {
    paint(3, 2);
    EXPECT_EQ(textwritten::correctColors, 1);
    EXPECT_EQ(textwritten::textTable["4"], 0);
    // The handlers see the new count before the pixel is written.
    EXPECT_EQ(log->events, (std::vector<std::string>{"SingleColorComplete(4)", "CorrectColor@1"}));
    EXPECT_FALSE(labelAt(3, 2).enabled());
    EXPECT_EQ(layer->getPixel32(3, 2), Color32(255, 0, 0, 255));
    EXPECT_EQ(layer->getPixel32(4, 2), Color32(255, 255, 255, 255));
}

TEST_F(Painter, PaintingTheSameCellAgainCountsNothingButRaisesCorrectColorAgain) {
    paint(3, 2);
    // Black is opaque, so the cell can still be painted. It also keeps the second event's entry
    // free of " painted", which the red left by the first call would have added.
    layer->setPixel32(3, 2, {0, 0, 0, 255});
    paint(3, 2);
    EXPECT_EQ(textwritten::correctColors, 1);
    EXPECT_EQ(textwritten::textTable["4"], 0);
    EXPECT_EQ(log->events, (std::vector<std::string>{"SingleColorComplete(4)", "CorrectColor@1",
                                                     "CorrectColor@1"}));
    EXPECT_EQ(layer->getPixel32(3, 2), Color32(255, 0, 0, 255));
}

TEST_F(Painter, AnotherNumberOrAnUnderHalfOpaquePixelIsLeftAlone) {
    paint(4, 2);  // label "5", selected 4
    // The label here is the selected number, so only the alpha can cause the refusal: 127 is just
    // below half of 255.
    layer->setPixel32(3, 2, {0, 0, 0, 127});
    paint(3, 2);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(textwritten::correctColors, 0);
    EXPECT_TRUE(labelAt(3, 2).enabled());
    EXPECT_EQ(layer->getPixel32(4, 2), Color32(255, 255, 255, 255));
    EXPECT_EQ(layer->getPixel32(3, 2), Color32(0, 0, 0, 127));
}

}  // namespace
}  // namespace glim
