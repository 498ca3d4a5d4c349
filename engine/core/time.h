// Game time (scaled) and real time of the running frame.
#pragma once

namespace glim {

struct Time {
    /// Seconds of game time of this frame (frame time x time scale).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Game seconds since start.
    static float time();
    /// Real seconds since start (not scaled; fixed steps in headless runs).
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
};

}  // namespace glim
