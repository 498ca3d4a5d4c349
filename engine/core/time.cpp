// Time: static access to the running runtime's clock.
#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace glim {

// Forwards every call to Runtime::current() and stores nothing itself, so a runtime must be
// current. The two running totals are cast to float, whose steps grow coarser the longer the run
// lasts.
float Time::deltaTime() { return Runtime::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::current().unscaledDeltaTime(); }
float Time::time() { return static_cast<float>(Runtime::current().time()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::current().realtime()); }
float Time::timeScale() { return Runtime::current().timeScale(); }
void Time::setTimeScale(float scale) { Runtime::current().setTimeScale(scale); }
int Time::frameCount() { return Runtime::current().frameCount(); }

}  // namespace glim
