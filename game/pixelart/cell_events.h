// CellEvents: what happens to single cells of the board, for whoever keeps track of them (the
// undo history, the cell finder, the paint order).
#pragma once

#include <cstddef>

#include "engine/gfx/color.h"
#include "game/common/event_manager.h"

namespace glim {

struct CellEvents {
    CellEvents() = delete;

    /// A cell became correct by paint: its index (row-major, row 0 the bottom row, as in
    /// textwritten::Cells) and the paint-layer pixel it had before. Raised before the number's
    /// count events, so the last cell is known before the picture shows as finished.
    static HubEvent<std::size_t, Color32> Painted;
    /// An undo took a cell's paint back: its number shows again and it needs paint. Raised once
    /// per cell, the most recently painted first.
    static HubEvent<std::size_t> Unpainted;

    /// Subscribes a listener's two handlers to both events (on), or takes them off (off).
    template <auto OnPainted, auto OnUnpainted, class T>
    static void follow(T& listener, bool on) {
        auto painted = EventSubscriber<std::size_t, Color32>::template of<OnPainted>(listener);
        auto unpainted = EventSubscriber<std::size_t>::template of<OnUnpainted>(listener);
        if (on) {
            Painted.subscribe(painted);
            Unpainted.subscribe(unpainted);
        } else {
            Painted.unsubscribe(painted);
            Unpainted.unsubscribe(unpainted);
        }
    }
};

}  // namespace glim
