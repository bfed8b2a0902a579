/*
 * Turns a frame's touches and keys into calls on controls. AfterLateUpdate builds the widget tree,
 * lets go of controls that stopped taking input, then hands out keys and last the touches. A
 * finger's record in fingers_ lives from Began to Ended or Canceled and ties it to the control it
 * pressed, while over_ holds one frame's answers for PointerOverUi. A question asked earlier in
 * the frame fills over_ through RefreshOver, which reads fingers_ but leaves it unchanged.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/ui/ui_screen.h"

namespace gw {
namespace {
// Last among the services: controls see the frame the game has just finished.
constexpr int kUiSystemOrder = 900;
[[maybe_unused]] const bool gRegistered = RegisterEngineSystem(
    kUiSystemOrder, [](Engine& engine) { return std::make_unique<UiSystem>(engine); });
}  // namespace

void UiSystem::AfterLateUpdate() {
    const int frame = engine_.time().frameCount;
    // Built even if RefreshOver did so earlier this frame, since the game may have changed the UI
    // in between.
    tree_.Build(engine_, UiScreen::width(), UiScreen::height());
    treeFrame_ = frame;
    ReleaseControlsThatLeft();
    // Handles throughout: a click may hide or destroy any control, its own included.
    const std::vector<Handle<UiControl>> keyed = takingInput_;
    for (const Handle<UiControl>& handle : keyed) {
        UiControl* c = handle.get();
        // Asked again for each control, because the OnKeys of one before it may have switched it
        // off.
        if (c && c->IsInteractable() && c->TakesKeysNow()) c->OnKeys(engine_.input());
    }
    // Answers RefreshOver gave earlier this frame go, as Dispatch adds one for each touch again.
    over_.clear();
    for (const Touch& touch : engine_.input().touches()) Dispatch(touch);
    // Later questions this frame reuse these answers. Worked out anew, a finger that just lifted
    // would have no record and be judged by where it lifted, not by where it went down.
    overFrame_ = frame;
}

bool UiSystem::PointerOverUi() {
    RefreshOver();
    return std::any_of(over_.begin(), over_.end(), [](const FingerOver& f) { return f.overUi; });
}

bool UiSystem::PointerOverUi(int fingerId) {
    RefreshOver();
    return std::any_of(over_.begin(), over_.end(),
                       [&](const FingerOver& f) { return f.id == fingerId && f.overUi; });
}

UiSystem::Finger* UiSystem::FindFinger(int id) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

bool UiSystem::OverUi(const Touch& touch) {
    // A new touch skips the lookup, as a record under its id could only be from an earlier press.
    if (touch.phase != TouchPhase::Began) {
        if (const Finger* f = FindFinger(touch.fingerId)) return f->overUi;
    }
    return tree_.HitTest(touch.position).overUi;
}

void UiSystem::RefreshOver() {
    const int frame = engine_.time().frameCount;
    if (overFrame_ == frame) return;
    if (treeFrame_ != frame) {
        tree_.Build(engine_, UiScreen::width(), UiScreen::height());
        treeFrame_ = frame;
    }
    over_.clear();
    for (const Touch& touch : engine_.input().touches()) {
        over_.push_back({touch.fingerId, OverUi(touch)});
    }
    overFrame_ = frame;
}

void UiSystem::ReleaseControlsThatLeft() {
    std::vector<UiControl*>& now = controlsNow_;
    now.clear();
    for (const Widget& w : tree_.widgets()) {
        if (w.control && w.control->IsInteractable()) now.push_back(w.control);
    }
    // Most frames the same controls take input as in the last: none left, and the fingers
    // only need to be checked against them.
    const bool same = std::equal(now.begin(), now.end(), takingInput_.begin(), takingInput_.end(),
                                 [](UiControl* c, const Handle<UiControl>& h) { return h == c; });
    if (same) {
        // Still needed here: a handler can switch on a control that is then pressed in the same
        // frame and off again by the next, so it never was in takingInput_.
        for (Finger& f : fingers_) {
            if (f.control && std::find(now.begin(), now.end(), f.control.get()) == now.end())
                f.control.reset();
        }
        return;
    }
    // A sorted copy serves the searches; `now` keeps drawing order, which the comparison above
    // relies on next frame.
    std::vector<UiControl*> sorted = now;
    std::sort(sorted.begin(), sorted.end());
    auto present = [&](UiControl* c) {
        return std::binary_search(sorted.begin(), sorted.end(), c);
    };
    for (const Handle<UiControl>& handle : takingInput_) {
        if (UiControl* c = handle.get(); c && !present(c)) c->CancelInput();
    }
    for (Finger& f : fingers_) {
        if (f.control && !present(f.control.get())) f.control.reset();
    }
    takingInput_.assign(now.begin(), now.end());
}

PointerEvent UiSystem::EventFor(const Touch& touch, int widget) const {
    const Widget& w = tree_.widgets()[static_cast<size_t>(widget)];
    return {touch.fingerId, touch.position, w.rect, w.scale, tree_.screenHeight()};
}

void UiSystem::Dispatch(const Touch& touch) {
    // Comes before the switch, which erases the record of a lifting finger.
    over_.push_back({touch.fingerId, OverUi(touch)});
    switch (touch.phase) {
        case TouchPhase::Began: {
            const Hit hit = tree_.HitTest(touch.position);
            Finger* finger = FindFinger(touch.fingerId);
            if (!finger) finger = &fingers_.emplace_back();
            *finger = Finger{touch.fingerId, {}, hit.overUi};
            // The record stays without a control, so a finger that went down on a plain panel is
            // still the UI's until it lifts.
            if (!hit.control || !hit.control->IsInteractable()) break;
            // One finger per control: a second one on a held stick is only swallowed.
            const bool held = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
                return f.control.get() == hit.control;
            });
            if (held) break;
            finger->control = hit.control;
            hit.control->OnPointerDown(EventFor(touch, hit.widget));
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            const Finger* finger = FindFinger(touch.fingerId);
            UiControl* c = finger ? finger->control.get() : nullptr;
            if (touch.phase != TouchPhase::Moved || !c || !c->IsInteractable()) break;
            // Looked up each time, since a widget's index may change with every build.
            if (const int w = tree_.IndexOf(c); w >= 0) c->OnPointerDrag(EventFor(touch, w));
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            Finger* finger = FindFinger(touch.fingerId);
            if (!finger) break;
            // The handle is copied out because erasing the record leaves `finger` dangling.
            // Erasing comes before the checks, so the record goes even if the control is gone.
            const Handle<UiControl> pressed = finger->control;
            fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
            UiControl* c = pressed.get();
            if (!c || !c->IsInteractable()) break;
            const int w = tree_.IndexOf(c);
            if (w < 0) break;
            // A canceled touch is never over its control, and neither is a lift where another
            // control or none takes the point; OnPointerUp still comes, with false.
            const bool overSelf =
                touch.phase == TouchPhase::Ended && tree_.HitTest(touch.position).control == c;
            c->OnPointerUp(EventFor(touch, w), overSelf);
            break;
        }
    }
}

}  // namespace gw
