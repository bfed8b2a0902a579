/*
 * Keeps a flat list of widgets in drawing order and finds the one under a point. Build gathers the
 * outermost canvases, then either walks the scene afresh or, if its structure is unchanged, has
 * Place recompute rectangles and catching in the kept list. widgets_ and sources_ run in parallel,
 * one index meaning the same object in both, and a parent's index is lower than its children's.
 * HitTest reads the list backwards to meet the topmost widget first, using the rectangles of the
 * last Build.
 */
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
bool Catches(const Graphic* g) {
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

std::vector<Canvas*> CanvasesOf(const Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Enabled()) {
        // A nested canvas is reached by the outer one's walk, so listing it here too would add its
        // widgets twice. Inside that walk it takes its parent's scale, and its own sortingOrder
        // plays no part.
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
    return canvases;
}

}  // namespace

void WidgetTree::Build(Engine& engine, int screenWidth, int screenHeight) {
    screenHeight_ = static_cast<float>(screenHeight);
    const Rect screen{{0.0f, 0.0f},
                      {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}};
    std::vector<Canvas*> canvases = CanvasesOf(engine);
    // The kept object and component pointers are reused only while the change count stands still.
    // Comparing the sorted lists also catches a sortingOrder change that swaps two canvases.
    const bool unchanged = walked_ && engine_ == &engine &&
                           walkedAt_ == GameObject::StructureChanges() && canvases == canvases_;
    if (unchanged) {
        Place(screen, screenWidth, screenHeight);
        return;
    }
    canvases_ = std::move(canvases);
    engine_ = &engine;
    Walk(screen, screenWidth, screenHeight);
    walkedAt_ = GameObject::StructureChanges();
    walked_ = true;
}

void WidgetTree::Walk(const Rect& screen, int screenWidth, int screenHeight) {
    widgets_.clear();
    sources_.clear();
    for (Canvas* canvas : canvases_) {
        GameObject& root = canvas->gameObject();
        const int index = Add(root, screen, canvas->ScaleFor(screenWidth, screenHeight), -1);
        sources_[static_cast<size_t>(index)].canvas = canvas;
        AddChildren(root, index);
    }
}

void WidgetTree::AddChildren(GameObject& object, int parentIndex) {
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        // Leaves out the whole subtree, since the children of a skipped object are not visited.
        if (!Shown(o)) continue;
        // Copies: Add may grow the list under a reference.
        const Rect parentRect = widgets_[parentIndex].rect;
        const float scale = widgets_[parentIndex].scale;
        const UIRect* layout = o.GetComponent<UIRect>();
        const Rect rect = layout ? layout->Place(parentRect, scale) : parentRect;
        // Depth first: a child's whole subtree is listed before its next sibling, which therefore
        // lies on top of all of it.
        AddChildren(o, Add(o, rect, scale, parentIndex));
    }
}

int WidgetTree::Add(GameObject& object, const Rect& rect, float scale, int parentIndex) {
    Source source;
    // A canvas's own UIRect is ignored, because its widget is the whole screen both here and in
    // Place.
    source.layout = parentIndex < 0 ? nullptr : object.GetComponent<UIRect>();
    source.panel = object.GetComponent<Panel>();
    source.image = object.GetComponent<UiImage>();
    source.text = object.GetComponent<Text>();
    Widget w;
    w.object = &object;
    w.rect = rect;
    w.scale = scale;
    w.parent = parentIndex;
    if (UiControl* control = object.GetComponent<UiControl>(); control && control->enabled()) {
        w.control = control;
    }
    // An enabled control catches touches without any graphic, and also while it is not
    // interactable, so they do not fall through to what lies behind.
    w.raycastTarget =
        w.control || Catches(source.panel) || Catches(source.image) || Catches(source.text);
    widgets_.push_back(w);
    sources_.push_back(source);
    return static_cast<int>(widgets_.size()) - 1;
}

void WidgetTree::Place(const Rect& screen, int screenWidth, int screenHeight) {
    // Parents come before their children, so each parent is placed already.
    for (size_t i = 0; i < widgets_.size(); ++i) {
        Widget& w = widgets_[i];
        const Source& source = sources_[i];
        if (w.parent < 0) {
            w.rect = screen;
            w.scale = source.canvas->ScaleFor(screenWidth, screenHeight);
        } else {
            const Widget& parent = widgets_[static_cast<size_t>(w.parent)];
            w.scale = parent.scale;
            w.rect = source.layout ? source.layout->Place(parent.rect, parent.scale) : parent.rect;
        }
        // Asked again at each placement, or a graphic whose raycastTarget was switched would keep
        // its old answer until the next walk.
        w.raycastTarget =
            w.control || Catches(source.panel) || Catches(source.image) || Catches(source.text);
    }
}

Hit WidgetTree::HitTest(glm::vec2 point) const {
    // A first pass looks only for a capturing control, so an open one wins even over widgets drawn
    // above it.
    for (int i = static_cast<int>(widgets_.size()) - 1; i >= 0; --i) {
        UiControl* c = widgets_[i].control;
        if (c && c->CapturesScreen() && c->IsInteractable()) return {true, i, c};
    }
    for (int i = static_cast<int>(widgets_.size()) - 1; i >= 0; --i) {
        if (!widgets_[i].raycastTarget || !widgets_[i].rect.Contains(point)) continue;
        // Climbs from the caught widget to its nearest control. With a label at index 7 whose
        // parent is a button at 5, the hit is widget 5, so events carry the button's rectangle and
        // not the label's.
        for (int at = i; at >= 0; at = widgets_[at].parent) {
            if (widgets_[at].control) return {true, at, widgets_[at].control};
        }
        // The search ends at the topmost catching widget: a plain panel with no control above it
        // in the tree swallows the touch, even if a button lies underneath.
        return {true, -1, nullptr};
    }
    return {};
}

// The control must not be null, as null would match the first widget that has no control.
int WidgetTree::IndexOf(const UiControl* control) const {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        if (widgets_[i].control == control) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace gw
