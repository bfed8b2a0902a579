#pragma once
// Paints laid-out widgets into an ImGui draw list: panels, images and sprites, labels, and
// the default look of controls without a picture of their own. Open dropdown lists are
// painted last, over everything. Needs an ImGui frame but no GPU: the draw list is data.

#include <imgui.h>

namespace gw {

class WidgetTree;

void PaintWidgets(const WidgetTree& tree, ImDrawList& drawList, const ImFont& font);

}  // namespace gw
