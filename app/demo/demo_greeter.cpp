// The demo button's reaction.
#include "app/demo/demo_greeter.h"

#include <string>

#include "engine/core/log.h"
#include "engine/fx/particle_system.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/text.h"

namespace glim::app {

// The count goes up first, so the first tap sees 1 and the second shows "Hello again! x2". A
// missing label is logged as a warning, a missing particle system is passed over silently, and the
// tap is counted and logged either way.
void DemoGreeter::Greet() {
    ++taps_;
    std::string line = taps_ == 1 ? "Hello, princess!" : "Hello again! x" + std::to_string(taps_);
    if (Text* t = message.get())
        t->text = line;
    else
        log::warning("DemoGreeter: no message label to write to");
    if (ParticleSystem* p = sparkles.get()) p->play();
    log::info("Greet {}", taps_);
}

void DemoGreeter::describe(TypeBuilder<DemoGreeter>& t) {
    t.field("message", &DemoGreeter::message)
        .field("sparkles", &DemoGreeter::sparkles)
        .method("Greet", &DemoGreeter::Greet);
}

GLIM_REGISTER(DemoGreeter);

}  // namespace glim::app
