#pragma once
// Draws the UI over the finished 3D picture. The window layer calls DrawUi once a frame,
// after the scene is rendered and before it swaps buffers, with the drawable size; a
// current OpenGL 3.3 core context is needed. DrawUi also makes that size the UI's screen
// size, so touches are hit-tested against what is shown. ShutdownUiDrawing frees the GL
// objects; call it before the GL context goes.

namespace gw {

class Engine;

void DrawUi(Engine& engine, int width, int height);
void ShutdownUiDrawing();

}  // namespace gw
