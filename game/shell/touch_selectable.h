// TouchSelectable: an object's touch-selection flag, set and cleared by the game or by touch code.
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class TouchSelectable : public Behaviour {
  public:
    bool isSelected() const { return selected_; }
    void setSelected(bool on) { selected_ = on; }
    void Select() { selected_ = true; }
    void Deselect() { selected_ = false; }

    static void describe(TypeBuilder<TouchSelectable>& t);

  private:
    bool selected_ = false;
};

}  // namespace glim
