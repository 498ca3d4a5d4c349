// CanvasCollector: walks a canvas as laid out and lists what it draws for one view: each element
// placed from its parent without matrices while everything above is flat, images as quads or
// fans in frame pixels, labels with their element's rectangle, children clipped by a mask, and
// only the children and label-grid cells that can reach the view.
#pragma once

#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/gfx/frame_view.h"
#include "engine/gfx/rect.h"
#include "engine/render/canvas_item.h"
#include "engine/render/child_index.h"

namespace glim {

class Canvas;
class Component;
class GameObject;
class Image;
class LabelGrid;
class Text;
struct DrawList;

class CanvasCollector {
  public:
    /// Appends to `list` what `canvas` draws through `view` within `clip`, in drawing order.
    CanvasRange collect(Canvas& canvas, const Projector& view, const FrameRect& clip,
                        DrawList& list);
    /// After a frame's canvases: forgets the indexes of elements not walked in it.
    void endFrame();
    /// Off: every element, label and cell is listed, even off screen.
    void setCulling(bool on) { culling_ = on; }

  private:
    /// Where an element sits: a map from its local space to frame pixels, and whether everything
    /// above is flat (turned about z only, orthographic view).
    struct Place {
        ScreenMap map;
        bool flat = true;
    };
    void walk(GameObject& g, const Rect& parentRect, const Place& parent, FrameRect clip,
              bool isRoot);
    void addImage(const Image& img, const ScreenMap& map, const FrameRect& clip);
    void addLabel(const Component& source, const std::string& text, const std::string& font,
                  int fontSize, TextAnchor alignment, const Rect& rect, const ScreenMap& map,
                  const FrameRect& clip, Color color);
    void addLabelGrid(const LabelGrid& grid, const Place& at, const FrameRect& clip);

    enum class Kind { Other, Rect, Mask, ImageGraphic, TextGraphic, Grid };
    Kind kindOf(const Component& c);

    /// Where the children of an element with many children lie.
    struct ChildCache {
        std::uint64_t revision = 0;
        bool valid = false;
        std::uint64_t lastUsed = 0;
        Rect parentRect;
        ChildIndex index;
    };
    const ChildIndex* childIndexFor(GameObject& g, const Rect& childParent);
    std::optional<Rect> childBounds(GameObject& child, const Rect& parentRect);

    DrawList* list_ = nullptr;
    const Projector* view_ = nullptr;
    bool culling_ = true;
    std::uint64_t frame_ = 0;
    std::vector<Component*> graphics_;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
    std::size_t lastKind_ = 0;
    // Keys are object ids (index and generation), never reused by another object.
    std::unordered_map<std::uint64_t, ChildCache> childIndexes_;
};

}  // namespace glim
