/*
 * Finds layout mistakes on a built screen and returns each as a line of text; an empty list means
 * none were found. LayoutFaults makes a Checker for one call: its constructor builds the widget
 * tree for the given screen size and looks up the scope's top widget, then Run checks text and
 * controls and, where the scope asks, opacity and centring. Widgets are handled by their index in
 * the tree's list, with a later index taken as drawn later. Overlap and Inside allow a pixel of
 * slack, so rounding alone is no fault.
 */
#include "screen_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/widget_tree.h"
#include "platform/window/ad_views.h"

namespace gw::test {
namespace {

// Below this an image is a tint or a highlight, not something that hides what lies under it.
constexpr float kCoveringAlpha = 0.5f;
constexpr float kSlack = 1.0f;  // pixels of rounding

// The frame is a function static: built at the first call and kept until exit, so the font has a
// living owner.
const ImFont& LabelFont() {
    static const UiFrame frame;
    return frame.font();
}

// A missing component and a disabled one both give null, so callers treat them alike.
template <class T>
const T* Enabled(const GameObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The colour of what the widget paints behind its content, if it paints anything.
const Color* Background(const GameObject& object) {
    if (const Panel* panel = Enabled<Panel>(object)) return &panel->color;
    if (const UiImage* image = Enabled<UiImage>(object)) return &image->color;
    return nullptr;
}

// A panel covers at any alpha; an image at alpha 0.4 covers nothing, at 0.5 it does.
bool Covers(const GameObject& object) {
    if (Enabled<Panel>(object)) return true;
    const UiImage* image = Enabled<UiImage>(object);
    return image && image->color.a >= kCoveringAlpha;
}

std::string Describe(const Rect& r) {
    // The cast drops the fraction, so half a pixel is added first: 99.6 prints as 100.
    auto n = [](float v) { return std::to_string(static_cast<int>(v + 0.5f)); };
    return n(r.width()) + "x" + n(r.height()) + " at " + n(r.min.x) + "," + n(r.min.y);
}

class Checker {
  public:
    Checker(Engine& engine, glm::ivec2 screen, const LayoutScope& scope)
        : screen_{{0.0f, 0.0f}, glm::vec2(screen)},
          banner_(BannerRect(screen, BannerPosition::TopCenter)),
          scope_(scope) {
        tree_.Build(engine, screen.x, screen.y);
        for (std::size_t i = 0; i < widgets().size(); ++i) {
            if (widgets()[i].object->path() == scope.top) top_ = static_cast<int>(i);
        }
    }

    std::vector<std::string> Run() {
        // With top_ still -1, InScope would accept the whole tree, so a named top that isn't found
        // ends the check here.
        if (!scope_.top.empty() && top_ < 0) return {scope_.top + " is not shown"};
        // CheckOpaque indexes the list with top_, so an opaque scope has to name its top.
        if (scope_.opaque) CheckOpaque();
        if (!scope_.centred.empty()) CheckCentred();
        std::vector<int> controls;
        for (int i = 0; i < count(); ++i) {
            if (!InScope(i)) continue;
            if (IsControl(i)) controls.push_back(i);
            CheckText(i);
        }
        for (std::size_t a = 0; a < controls.size(); ++a) {
            const int i = controls[a];
            const Rect& r = widgets()[i].rect;
            if (Overlap(r, banner_)) Fault(Path(i) + " lies under the banner");
            if (const int k = CoveredBy(i, r); k >= 0) Fault(Path(i) + " lies under " + Path(k));
            // Starting at a + 1 reports a pair once; nested controls share space on purpose and
            // are passed over.
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                const int j = controls[b];
                if (Related(i, j) || !Overlap(r, widgets()[j].rect)) continue;
                Fault(Path(i) + " and " + Path(j) + " overlap");
            }
        }
        return faults_;
    }

  private:
    const std::vector<Widget>& widgets() const { return tree_.widgets(); }
    int count() const { return static_cast<int>(widgets().size()); }
    std::string Path(int i) const { return widgets()[i].object->path(); }
    void Fault(std::string line) { faults_.push_back(std::move(line)); }

    // The walk starts at the parent, so a widget is not below itself; InScope therefore tests for
    // the top separately.
    bool Below(int i, int ancestor) const {
        for (int p = widgets()[i].parent; p >= 0; p = widgets()[p].parent) {
            if (p == ancestor) return true;
        }
        return false;
    }
    bool Related(int i, int j) const { return Below(i, j) || Below(j, i); }
    bool InScope(int i) const { return top_ < 0 || i == top_ || Below(i, top_); }

    // A control that fills the screen (the view's drag area) lies under everything by design.
    bool IsControl(int i) const {
        const Widget& w = widgets()[i];
        return w.control && !Inside(screen_, w.rect);
    }

    // The nearest enclosing widget that paints a panel; -1 for none.
    int PanelAround(int i) const {
        for (int p = widgets()[i].parent; p >= 0; p = widgets()[p].parent) {
            if (Enabled<Panel>(*widgets()[p].object)) return p;
        }
        return -1;
    }

    // The first widget drawn later, over this box, that hides it; -1 for none.
    int CoveredBy(int i, const Rect& box) const {
        // The widget's own descendants are its content, so they don't count as hiding it.
        for (int k = i + 1; k < count(); ++k) {
            if (Below(k, i) || !InScope(k)) continue;
            if (Covers(*widgets()[k].object) && Overlap(box, widgets()[k].rect)) return k;
        }
        return -1;
    }

    void CheckText(int i) {
        const Widget& w = widgets()[i];
        const Text* text = Enabled<Text>(*w.object);
        if (!text || text->text.empty() || text->color.a <= 0.0f) return;
        const float size = static_cast<float>(text->fontSize) * w.scale;
        // Wrapping to the box's width comes first, so the bounds measured are those of the wrapped
        // lines.
        const std::vector<TextLine> lines = WrapText(LabelFont(), text->text, size, w.rect.width());
        const Rect bounds = TextBounds(lines, size, text->alignment, w.rect);
        const std::string name = "\"" + text->text + "\" of " + Path(i);
        if (bounds.width() > w.rect.width() + kSlack ||
            bounds.height() > w.rect.height() + kSlack) {
            Fault(name + " does not fit: it needs " + Describe(bounds) + ", its box is " +
                  Describe(w.rect));
        }
        if (!Inside(bounds, screen_)) Fault(name + " runs off the screen");
        // The text's bounds are tested, not its box: a box may reach past the card while its words
        // stay inside.
        if (const int card = PanelAround(i); card >= 0 && !Inside(bounds, widgets()[card].rect)) {
            Fault(name + " runs out of " + Path(card));
        }
        if (Overlap(bounds, banner_)) Fault(name + " lies under the banner");
        if (const int k = CoveredBy(i, bounds); k >= 0) Fault(name + " lies under " + Path(k));
    }

    void CheckOpaque() {
        const Widget& top = widgets()[top_];
        const Color* background = Background(*top.object);
        if (!background || background->a < 1.0f) {
            Fault(scope_.top + " lets the screen behind it show through");
        }
        // Among widgets drawn before the top, only one partly under it is a fault. With the top
        // spanning x 100 to 300, a widget from 250 to 350 on the same rows overlaps by 50 but ends
        // past 301, so it is reported.
        for (int i = 0; i < top_; ++i) {
            if (Below(top_, i) || !Background(*widgets()[i].object)) continue;
            const Rect& r = widgets()[i].rect;
            if (Overlap(r, top.rect) && !Inside(r, top.rect)) {
                Fault(Path(i) + " shows beside " + scope_.top);
            }
        }
    }

    void CheckCentred() {
        for (const Widget& w : widgets()) {
            if (w.object->path() != scope_.centred) continue;
            const glm::vec2 off = w.rect.center() - screen_.center();
            // A centre 1 pixel off passes, 2 pixels off is a fault; only the first widget with
            // this path is judged.
            if (std::abs(off.x) > kSlack || std::abs(off.y) > kSlack) {
                Fault(scope_.centred + " sits off the middle of the screen: " + Describe(w.rect));
            }
            return;
        }
        Fault(scope_.centred + " is not shown");
    }

    WidgetTree tree_;
    Rect screen_;
    Rect banner_;
    LayoutScope scope_;
    // Stays -1 when the scope names no top, which puts every widget in scope.
    int top_ = -1;
    std::vector<std::string> faults_;
};

}  // namespace

// The shared width and height must both exceed the slack: a box ending at x 100 and one starting
// at 99 don't overlap, one starting at 98 can. Boxes apart give a negative extent, hence false.
bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

std::vector<std::string> LayoutFaults(Engine& engine, glm::ivec2 screen, const LayoutScope& scope) {
    return Checker(engine, screen, scope).Run();
}

}  // namespace gw::test
