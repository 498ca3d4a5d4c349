// Registers the rig's stand-in for the dress-up controller.
#include "pixelart_rig.h"

namespace glim::test {
GLIM_REGISTER(DressupProbe);
}  // namespace glim::test
