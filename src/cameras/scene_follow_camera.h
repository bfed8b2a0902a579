#pragma once
// The follow camera that the camera presets and sliders of a level drive: the one on the
// main camera when that carries one (a level holds more follow cameras, such as the view
// from above, and the player's main view is the one meant), otherwise the first in the
// scene. Null when the scene has none.

namespace gw {

class Engine;
class FollowCamera;

FollowCamera* FindSceneFollowCamera(const Engine& engine);

}  // namespace gw
