// FrameScreenCapture: the game's screen grabs, read from the frame the front end last drew.
#pragma once

#include "engine/services/screen_capture.h"

namespace glim::app {

class FrameTarget;

class FrameScreenCapture : public ScreenCapture {
  public:
    /// The target must outlive the capture's installation.
    explicit FrameScreenCapture(FrameTarget& target) : target_(target) {}
    std::shared_ptr<Texture2D> capture(RectInt area) override;

  private:
    FrameTarget& target_;
};

}  // namespace glim::app
