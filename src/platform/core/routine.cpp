/*
 * Drives coroutines from a frame loop by way of one heap-allocated slot per started routine. An
 * awaiter writes what it waits for into the slot and suspends; ResumeTimed and ResumeEndOfFrame
 * later scan the slots and resume the innermost frame of those that are due. Nested routines share
 * their root's slot, and its current handle moves down when a child is awaited and back up when
 * the child ends. Stopping or finishing only sets a flag, and the frame lives on until Collect or
 * the scheduler's destructor destroys it.
 */
#include "platform/core/routine.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/log/log.h"

namespace gw {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // The next wait must resume the parent, so current moves up before control does. Returning
        // the parent's handle continues it straight away, within the same pass and without nesting
        // another resume call.
        p.slot->current = p.parent;
        return p.parent;
    }
    // With no parent this is the root, and the no-op handle gives control back to the resume call
    // in the scheduler.
    if (p.slot) p.slot->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the new one is taken. Without the self check,
        // assigning a routine to itself would leave a handle to a destroyed frame.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineSlot* slot = parent.promise().slot;
    // The child's own waits look up the slot through its promise, so it must be set before the
    // child first runs.
    child.promise().slot = slot;
    child.promise().parent = parent;
    if (slot) slot->current = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    // An error in a child surfaces at the parent's co_await, where it can be caught. Uncaught, it
    // climbs in the same way to the root, and Resume logs it. The child is empty here if an empty
    // Routine was awaited.
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

namespace {
void Suspend(Routine::Handle h, WaitKind kind, double wakeAt) {
    RoutineSlot* slot = h.promise().slot;
    if (!slot) return;
    slot->wait = kind;
    slot->wakeAt = wakeAt;
    // ResumeTimed skips a slot until the frame number has passed this one, so even a wait of 0
    // seconds that begins in frame 7 ends in frame 8 at the earliest.
    slot->suspendedFrame = slot->scheduler->time().frameCount;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineSlot* slot = h.promise().slot;
    // The deadline is fixed when the wait begins: at time 10, a wait of 0.5 is due from 10.5 on.
    if (slot) Suspend(h, WaitKind::Seconds, slot->scheduler->time().time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineSlot* slot = h.promise().slot;
    if (slot) Suspend(h, WaitKind::RealSeconds, slot->scheduler->time().unscaledTime + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::NextFrame, 0);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::EndOfFrame, 0);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& slot : slots_) {
        if (slot->root) slot->root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    // Ownership passes from the Routine to the slot, so the parameter's destructor finds an empty
    // handle and leaves the frame alone.
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    auto slot = std::make_unique<RoutineSlot>();
    slot->scheduler = this;
    slot->root = handle;
    slot->current = handle;
    slot->owner = owner;
    slot->id = nextId_++;
    handle.promise().slot = slot.get();
    RoutineSlot& ref = *slot;
    slots_.push_back(std::move(slot));
    // The slot is already in the list, as the routine may start others while it runs. That can
    // reallocate the vector, but ref stays valid because the slot itself is on the heap.
    Resume(ref);
    return RoutineHandle(ref.id);
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
    if (slot.stopped || slot.finished) return;
    // Cleared first, so that whatever is set after the resume comes from the wait just reached.
    slot.wait = WaitKind::None;
    slot.running = true;
    slot.current.resume();
    slot.running = false;
    if (slot.finished) {
        if (auto error = slot.root.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("a routine ended with an error: ") + e.what());
            } catch (...) {
                Log::Error("a routine ended with an unknown error");
            }
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& slot : slots_) {
        // A routine may stop itself: it then runs on to its next suspension and is not resumed
        // again.
        if (slot->id == handle.id()) slot->stopped = true;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& slot : slots_) {
        if (slot->owner == owner) slot->stopped = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& slot) {
        return slot->id == handle.id() && !slot->stopped && !slot->finished;
    });
}

void RoutineScheduler::ResumeTimed() {
    const int frame = time_.frameCount;
    // A tiny tolerance so that 200 steps of 0.02 s count as 4 s.
    constexpr double kTolerance = 1e-7;
    const size_t count = slots_.size();  // routines started here wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *slots_[i];
        if (slot.stopped || slot.finished || slot.suspendedFrame >= frame) continue;
        bool due = false;
        switch (slot.wait) {
            case WaitKind::Seconds:
                due = time_.time + kTolerance >= slot.wakeAt;
                break;
            case WaitKind::RealSeconds:
                due = time_.unscaledTime + kTolerance >= slot.wakeAt;
                break;
            case WaitKind::NextFrame:
                due = true;
                break;
            default:
                break;
        }
        if (due) Resume(slot);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        // A routine that waits for the end of the frame again during this pass has had its turn,
        // so it resumes in the next pass.
        RoutineSlot& slot = *slots_[i];
        if (slot.wait == WaitKind::EndOfFrame) Resume(slot);
    }
}

void RoutineScheduler::Collect() {
    std::erase_if(slots_, [](const std::unique_ptr<RoutineSlot>& slot) {
        // A coroutine frame may be destroyed only while suspended, so a running one is kept for a
        // later call.
        if (slot->running || !(slot->stopped || slot->finished)) return false;
        slot->root.destroy();
        return true;
    });
}

}  // namespace gw
