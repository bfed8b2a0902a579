#include "platform/ui/widget_tree.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace gw {
namespace {

bool Shown(const GameObject& object) {
    return object.activeInHierarchy() && !object.isBeingDestroyed();
}

template <class Graphic>
bool Catches(const GameObject& object) {
    const Graphic* g = object.GetComponent<Graphic>();
    return g && g->enabled() && g->raycastTarget;
}

// A canvas inside another enabled canvas is part of the outer one.
bool InsideAnotherCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
        const Canvas* outer = t->gameObject().GetComponent<Canvas>();
        if (outer && outer->enabled()) return true;
    }
    return false;
}

}  // namespace

void WidgetTree::Build(Engine& engine, int screenWidth, int screenHeight) {
    widgets_.clear();
    screenHeight_ = static_cast<float>(screenHeight);
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (&canvas->engine() == &engine && Shown(canvas->gameObject()) &&
            !InsideAnotherCanvas(*canvas)) {
            canvases.push_back(canvas);
        }
    }
    // Higher orders on top; at one order, the later in the scene on top.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    const Rect screen{{0.0f, 0.0f},
                      {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        const int index = Add(root, screen, canvas->ScaleFor(screenWidth, screenHeight), -1);
        AddChildren(root, index);
    }
}

void WidgetTree::AddChildren(GameObject& object, int parentIndex) {
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        if (!Shown(o)) continue;
        // Copies: Add may grow the list under a reference.
        const Rect parentRect = widgets_[parentIndex].rect;
        const float scale = widgets_[parentIndex].scale;
        const UIRect* layout = o.GetComponent<UIRect>();
        const Rect rect = layout ? layout->Place(parentRect, scale) : parentRect;
        AddChildren(o, Add(o, rect, scale, parentIndex));
    }
}

int WidgetTree::Add(GameObject& object, const Rect& rect, float scale, int parentIndex) {
    Widget w;
    w.object = &object;
    w.rect = rect;
    w.scale = scale;
    w.parent = parentIndex;
    if (UiControl* control = object.GetComponent<UiControl>(); control && control->enabled()) {
        w.control = control;
    }
    w.raycastTarget =
        w.control || Catches<Panel>(object) || Catches<UiImage>(object) || Catches<Text>(object);
    widgets_.push_back(w);
    return static_cast<int>(widgets_.size()) - 1;
}

Hit WidgetTree::HitTest(glm::vec2 point) const {
    for (int i = static_cast<int>(widgets_.size()) - 1; i >= 0; --i) {
        UiControl* c = widgets_[i].control;
        if (c && c->CapturesScreen() && c->IsInteractable()) return {true, i, c};
    }
    for (int i = static_cast<int>(widgets_.size()) - 1; i >= 0; --i) {
        if (!widgets_[i].raycastTarget || !widgets_[i].rect.Contains(point)) continue;
        for (int at = i; at >= 0; at = widgets_[at].parent) {
            if (widgets_[at].control) return {true, at, widgets_[at].control};
        }
        return {true, -1, nullptr};
    }
    return {};
}

int WidgetTree::IndexOf(const UiControl* control) const {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i].control == control) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace gw
