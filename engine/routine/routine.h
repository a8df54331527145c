/*
 * Declares the coroutine type behind timed sequences and the values they can wait on. A Routine
 * holds its coroutine frame by a handle that moves from one Routine to the next and is not copied.
 * Wait and its siblings build a WaitAwaiter that describes the wait; its await_suspend is then
 * given the handle of the coroutine that paused.
 */
#pragma once
// Timed sequences as C++20 coroutines. A routine is started on a behaviour and runs until it
// returns or its behaviour's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

struct RoutineTask;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body does not start at the call: a routine that is neither started nor awaited runs
        // none of its code.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            // Suspending at the end keeps the frame alive, so `done()` can still be asked; the
            // frame must then be destroyed through its handle.
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // co_await another routine runs it to its end inside this one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    // Gives the handle up without destroying the frame, which becomes the caller's to destroy.
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    // Takes a Routine handle, so these waits can be awaited only inside a Routine.
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, std::move(predicate)};
}
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }

}  // namespace engine
