// EyesBlink: the spa model blinks now and then; the spa tools hold her eyes closed and open them.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace glim {

template <class T>
class TypeBuilder;

class EyesBlink : public Behaviour {
  public:
    /// Seconds between the automatic blink checks.
    static constexpr float BlinkInterval = 7.0f;
    /// Seconds the eyes stay closed in a blink.
    static constexpr float BlinkTime = 0.2f;

    /// Shown while the eyes are open.
    std::vector<Ref<GameObject>> openEyeItems;
    /// Their sprite renderers are on while the eyes are closed; element i pairs with
    /// openEyeItems[i].
    std::vector<Ref<GameObject>> closeEyeItems;
    /// Open and blinking; false holds the eyes closed.
    bool canEyeBlink = true;
    /// The first one created while no other is live.
    static Ref<EyesBlink> Instance;

    static EyesBlink* GetInstance();

    void awake() override;
    void start() override;
    /// Blinks once, or holds the eyes closed.
    void BlinkEyeStart();
    Routine BlinkEye();
    void OpanEyes();
    void CloseEyes();
    /// True: the eyes stay open and stop blinking. False: the automatic blinks start again.
    void DontBlickEyes(bool isUsingLens);

    /// Open-eye objects active (true) or closed-eye sprites shown (false).
    void showEyes(bool open);

    static void describe(TypeBuilder<EyesBlink>& t);

  private:
    void scheduleBlinks();
};

}  // namespace glim
