#pragma once
// Timed sequences: C++20 coroutines that wait for game time, real time, a frame, a condition
// or another sequence. A sequence is started on a component (Component::StartSequence), runs
// at once until its first wait, and is resumed by the SequenceRunner in the first frame in
// which its wait is due (never in the frame it began waiting). It ends with its owner's
// object being deactivated or destroyed; it keeps running while the owner is disabled.
//
//   Sequence Blink() {
//       co_await Seconds(0.5f);          // game time (stands still at time scale 0)
//       co_await RealSeconds(1);         // real time
//       co_await NextFrame();
//       co_await Until([this] { return ready; });
//       co_await OtherSequence();        // nested: waits until it ends
//   }

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class Time;

struct WaitCondition {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::None;
    double due = 0;                   // GameTime / RealTime: the clock value to reach
    long long frame = 0;              // frame in which the wait began
    std::function<bool()> predicate;  // Until

    bool Ready(const Time& time) const;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        WaitCondition wait;
        Handle child;   // the nested sequence this one awaits
        Handle parent;  // the sequence awaiting this one
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it at once until its first wait; the awaiter resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() noexcept {}

    // The deepest sequence in the chain of nested awaits, which is the one actually waiting.
    static Handle Innermost(Handle root);

private:
    Handle handle_;
};

// The clock that awaiters read when they begin to wait; set by the runner around resumes.
const Time* CurrentSequenceClock();
class SequenceClockScope {
public:
    explicit SequenceClockScope(const Time& time);
    ~SequenceClockScope();

private:
    const Time* previous_;
};

// Awaitables.
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
WaitAwaiter Seconds(float seconds);      // game time
WaitAwaiter RealSeconds(float seconds);  // real (unscaled) time
WaitAwaiter NextFrame();
WaitAwaiter Until(std::function<bool()> predicate);

}  // namespace engine
