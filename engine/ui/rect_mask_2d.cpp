// RectMask2D registration; Graphic does the clipping.
#include "engine/ui/rect_mask_2d.h"

#include "engine/meta/type_registry.h"

namespace glim {

void RectMask2D::describe(TypeBuilder<RectMask2D>&) {}

GLIM_REGISTER(RectMask2D);

}  // namespace glim
