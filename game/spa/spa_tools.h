// Small helpers the spa controller and its tools share: eyes, tool looks, handlers, colliders.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace glim {

class ObjectMovement;

namespace spa_tools {

/// Through the scene's EyesBlink, when there is one.
void openEyes();
void closeEyes();

/// Shows or hides the tool's UI image (its component is switched on or off).
void setImageShown(GameObject* tool, bool shown);
/// Sets the tool's UI image colour to white with this alpha.
void setImageAlpha(GameObject* tool, float alpha);
/// Activates or deactivates child `index`, when there is one.
void setChildActive(GameObject* obj, int index, bool active);

/// The drag handler on the object or below it (inactive ones too); nullptr when none.
ObjectMovement* dragHandlerIn(GameObject* obj);
/// Switches the drag handler on the object or below it on or off, when there is one.
void setDragHandlerEnabled(GameObject* obj, bool on);
/// Switches the object's own 2D box collider on or off; false when it has none.
bool setBoxCollider2DEnabled(GameObject* obj, bool on);
/// Any 2D collider of the object.
void setCollider2DEnabled(GameObject* obj, bool on);

/// Tweens the object's world position to `home`, linear, calling `onComplete` on `callbackTarget`
/// (the object itself when null) when it arrives.
void moveHome(GameObject& obj, Vec3 home, float time, const std::string& onComplete = {},
              GameObject* callbackTarget = nullptr);

/// Switches off the looping of every tween of the object, so a pulse ends at its current swing.
void endLooping(GameObject& obj);
/// Ends the object's pulse where it is, so that a scale set next stays.
void endPulse(GameObject& obj);
/// Ends the object's pulse by easing it back to its rest size (scale 1) in a fifth of a second:
/// a pulse merely left to end its swing may stop at its large end and look held down.
void settleAtRestSize(GameObject& obj);

}  // namespace spa_tools
}  // namespace glim
