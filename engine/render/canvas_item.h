// CanvasItem: one image or label a canvas draws, placed, culled and clipped for the frame, as
// the draw list hands it to a back end.
#pragma once

#include <string>

#include "engine/gfx/color.h"
#include "engine/gfx/frame_view.h"
#include "engine/gfx/rect.h"
#include "engine/ui/text.h"

namespace glim {

class Component;
class Sprite;

/// Where a canvas's items lie in DrawList::canvasItems: [first, first + count).
struct CanvasRange {
    int first = 0, count = 0;
};

/// One thing a canvas draws, in drawing order.
struct CanvasItem {
    enum class Kind {
        Quad,   ///< an image's rectangle (or its filled part)
        Fan,    ///< an image filled round its centre: a triangle fan
        Label,  ///< a line or block of text
        Marks,  ///< the marks beside a label grid's labels, for a block of its cells
    };
    Kind kind = Kind::Quad;
    /// The Image, Text or LabelGrid it comes from.
    const Component* source = nullptr;
    /// The part of the frame it may touch (its camera's, narrowed by the masks above it).
    FrameRect clip;
    Color color;
    /// Quad and Fan: the picture, or none for a plain colour.
    const Sprite* sprite = nullptr;
    /// Quad: corners in frame pixels (bottom left, bottom right, top right, top left of the
    /// picture) and their texture coordinates (origin bottom left).
    FramePoint corners[4];
    Vec2 uv[4];
    /// Fan: DrawList::fanVertices [first, first + count), the centre first, then the rim in order.
    int first = 0, count = 0;
    /// Marks: the grid's cells whose marks may show (columns x .. x + w, rows y .. y + h).
    FrameRect cells;
    /// Label: its text and style, its element's rectangle, and the map from that element's space
    /// to frame pixels (Marks: the grid's). The strings belong to the source and hold for the
    /// frame.
    const std::string* text = nullptr;
    const std::string* font = nullptr;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rect rect;
    ScreenMap map;
};

struct FanVertex {
    FramePoint position;
    Vec2 uv;  ///< origin bottom left
};

}  // namespace glim
