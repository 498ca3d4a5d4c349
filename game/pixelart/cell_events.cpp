// The cell events' subscriber lists.
#include "game/pixelart/cell_events.h"

namespace glim {

HubEvent<std::size_t, Color32> CellEvents::Painted;
HubEvent<std::size_t> CellEvents::Unpainted;

}  // namespace glim
