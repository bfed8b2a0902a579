#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes in its frame
// order. A routine waits on game time (frozen at time scale 0), on the next frame or on
// the end of the frame, or on another routine awaited inside it. Stopping a routine, or
// destroying or deactivating its owner, destroys its frame: it never resumes.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace gw {

class Component;
struct TimeState;
struct RoutineSlot;

class Routine {
  public:
    struct promise_type {
        RoutineSlot* slot = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one until it finishes.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const;
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Waits on the unscaled clock, which runs on while the game is paused.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

  private:
    uint64_t id_ = 0;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame };

class RoutineScheduler;

struct RoutineSlot {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    Routine::Handle current;  // the innermost routine, the one to resume
    Component* owner = nullptr;
    uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    int suspendedFrame = 0;
    bool stopped = false;
    bool finished = false;
    bool running = false;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, like a call.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes routines whose seconds have passed or that wait for a later frame.
    void ResumeTimed();
    void ResumeEndOfFrame();
    // Frees the frames of finished and stopped routines; never inside a resume.
    void Collect();
    size_t count() const { return slots_.size(); }
    const TimeState& time() const { return time_; }

  private:
    void Resume(RoutineSlot& slot);

    const TimeState& time_;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    uint64_t nextId_ = 1;
};

}  // namespace gw
