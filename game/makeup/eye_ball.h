// EyeBall: a lens that touches one of the model's eyes goes into it.
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class EyeBall : public Behaviour {
  public:
    void onTriggerEnter2D(Collider2D& other) override;

    static void describe(TypeBuilder<EyeBall>& t);
};

}  // namespace glim
