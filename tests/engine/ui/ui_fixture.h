// A headless UI world: an overlay canvas on the default 1080 x 1920 screen, elements placed by
// screen rectangle, pointer gestures over frames, and a handler that records what it receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"
#include "support/ui_element.h"

namespace glim::test {
inline namespace ui_fixture {  // keeps these helpers apart from other suites' rigs

/// Journals every pointer event as "<label>.<event>".
struct PointerLog : Behaviour,
                    PointerDownHandler,
                    PointerUpHandler,
                    PointerClickHandler,
                    BeginDragHandler,
                    DragHandler,
                    EndDragHandler {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::vector<PointerEventData> events;

    void add(const char* what, PointerEventData& e) {
        if (journal) journal->push_back(label + "." + what);
        events.push_back(e);
    }
    void onPointerDown(PointerEventData& e) override { add("down", e); }
    void onPointerUp(PointerEventData& e) override { add("up", e); }
    void onPointerClick(PointerEventData& e) override { add("click", e); }
    void onBeginDrag(PointerEventData& e) override { add("begin", e); }
    void onDrag(PointerEventData& e) override { add("drag", e); }
    void onEndDrag(PointerEventData& e) override { add("end", e); }
};

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        w.emptyScene();
        canvas = &makeCanvas("Canvas");
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    static GameObject& makeCanvas(const char* name, int sortingOrder = 0) {
        auto& g = GameObject::create(name);
        g.addComponent<RectTransform>();
        g.addComponent<Canvas>().sortingOrder = sortingOrder;
        return g;
    }

    /// An element covering the screen rectangle `r`, given from its parent's bottom-left corner.
    static GameObject& element(const char* name, GameObject* parent, Rect r) {
        return placedElement(name, parent, r);
    }
    static Image& image(const char* name, GameObject* parent, Rect r) {
        return element(name, parent, r).addComponent<Image>();
    }
    PointerLog& log(GameObject& g, std::string label) {
        auto& l = g.addComponent<PointerLog>();
        l.journal = &journal;
        l.label = std::move(label);
        return l;
    }

    EventSystem& events() { return EventSystem::get(); }
    void press(Vec2 p, int finger = 0) {
        w.input().feedPointerDown(finger, p);
        w.step();
    }
    void moveTo(Vec2 p, int finger = 0) {
        w.input().feedPointerMove(finger, p);
        w.step();
    }
    void release(Vec2 p, int finger = 0) {
        w.input().feedPointerUp(finger, p);
        w.step();
    }
    /// Down and up within one frame.
    void tap(Vec2 p) {
        w.input().feedPointerDown(0, p);
        w.input().feedPointerUp(0, p);
        w.step();
    }

    TestWorld w;
    GameObject* canvas = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace ui_fixture
}  // namespace glim::test
