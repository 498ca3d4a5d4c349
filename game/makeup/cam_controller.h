// CamController: moves the main camera to a framing given as text ("x,y,size").
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;

class CamController : public Behaviour {
  public:
    /// The first one created while no other is live.
    static Ref<CamController> Instance;

    /// Target of the main camera, world units.
    float xPos = 0;
    float yPos = 0;
    /// Target orthographic size of the main camera.
    float camSize = 5;
    /// The pieces of the last framing text.
    std::vector<std::string> camValues;

    void awake() override;

    static CamController* GetInstance();
    /// "x,y,size": tweens the main camera there over 1 s. A text that is not three numbers is
    /// refused with a warning and nothing moves.
    void SetCam(std::string values);
    /// Per-step callback of the size tween.
    void GetValue(float value);

    static void describe(TypeBuilder<CamController>& t);
};

}  // namespace glim
