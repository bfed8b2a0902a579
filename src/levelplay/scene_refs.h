#pragma once
// Null-safe steps on the references a level scene may leave empty: a missing panel, label
// or vehicle is skipped and the rest of the step goes on.

#include <string>

#include "platform/core/handle.h"

namespace gw {

class Engine;
class GameObject;
class Text;

void SetActive(const Handle<GameObject>& object, bool active);
void SetText(const Handle<Text>& label, const std::string& text);
// Shows or hides the object that carries the label.
void SetLabelObjectActive(const Handle<Text>& label, bool active);
// Makes the rigid body of the active object tagged "Player" kinematic: the vehicle stops.
void FreezePlayerVehicle(Engine& engine);

}  // namespace gw
