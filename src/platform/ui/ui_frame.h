#pragma once
// One ImGui context for the UI, with its font: builds a frame's draw data from the widgets.
// The draw data is plain memory, so this runs headless; a GPU backend only renders it.
// The font is DejaVu Sans when the system has it, else ImGui's own font, either drawn at
// each label's size (its font size times the canvas scale).

#include "platform/ui/widget_tree.h"

struct ImDrawData;
struct ImFont;
struct ImGuiContext;

namespace gw {

class Engine;

class UiFrame {
  public:
    // Leaves whichever ImGui context was current as it was.
    UiFrame();
    ~UiFrame();
    UiFrame(const UiFrame&) = delete;
    UiFrame& operator=(const UiFrame&) = delete;

    // Lays out and paints every active widget for a screen of this size; valid until the
    // next call. The context stays current afterwards, for the backend that renders it.
    ImDrawData* Build(Engine& engine, int width, int height);
    void MakeCurrent() const;
    bool hasSystemFont() const { return systemFont_; }
    // The font the labels are drawn with, for measuring them.
    const ImFont& font() const { return *font_; }

  private:
    ImGuiContext* context_ = nullptr;
    WidgetTree tree_;  // kept from frame to frame: it is walked again only after changes
    ImFont* font_ = nullptr;
    bool systemFont_ = false;
};

}  // namespace gw
