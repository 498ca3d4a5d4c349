// The make-up painters, reached through their single instances.
#include "game/makeup/make_up_painters.h"

#include "engine/core/log.h"

namespace glim::make_up_painters {

void setReference(Brush brush, std::shared_ptr<Texture2D>) {
    log::warning("MakeUp: there is no painter for brush {}", static_cast<int>(brush));
}

void setPainting(Brush brush, bool) {
    log::warning("MakeUp: there is no painter for brush {}", static_cast<int>(brush));
}

}  // namespace glim::make_up_painters
