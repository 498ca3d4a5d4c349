// Dragable: shows an object's selection marker (its child 1) while the object is touch-selected.
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class Dragable : public Behaviour {
  public:
    void lateUpdate() override;

    static void describe(TypeBuilder<Dragable>& t);

  private:
    bool warned_ = false;
};

}  // namespace glim
