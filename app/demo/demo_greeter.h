// DemoGreeter: the demo scene's button handler: each tap changes the message and bursts sparkles.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {
template <class T>
class TypeBuilder;
class Text;
class ParticleSystem;
}  // namespace glim

namespace glim::app {

class DemoGreeter : public Behaviour {
  public:
    Ref<Text> message;
    Ref<ParticleSystem> sparkles;

    /// Bound to the button's onClick.
    void Greet();
    int taps() const { return taps_; }

    static void describe(TypeBuilder<DemoGreeter>& t);

  private:
    int taps_ = 0;
};

}  // namespace glim::app
