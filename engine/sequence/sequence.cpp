/*
 * Connects coroutines to the frame clock. An awaiter stores its condition in the promise of the
 * sequence that waits, and Ready tests it against a later time. Nested sequences are linked
 * through parent and child, and control passes directly between them when one starts or ends. The
 * clock is kept per thread and is set only while a SequenceClockScope lives.
 */
#include "engine/sequence/sequence.hpp"

#include <exception>

#include "engine/log/log.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {
thread_local const Time* currentClock = nullptr;
}

const Time* CurrentSequenceClock() {
    return currentClock;
}
SequenceClockScope::SequenceClockScope(const Time& time) : previous_(currentClock) {
    currentClock = &time;
}
// Restores the earlier clock rather than null, so scopes can nest.
SequenceClockScope::~SequenceClockScope() {
    currentClock = previous_;
}

bool WaitCondition::Ready(const Time& time) const {
    // Tested first, so even Seconds(0) waits for a later frame, and a predicate is not called in
    // the frame its wait began.
    if (time.frameCount() <= frame) return false;
    switch (kind) {
        case Kind::None:
        case Kind::NextFrame:
            return true;
        case Kind::GameTime:
            return time.time() >= due;
        case Kind::RealTime:
            return time.unscaledTime() >= due;
        case Kind::Until:
            return predicate();
    }
    return true;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
    const Time* clock = currentClock;
    if (clock) {
        condition.frame = clock->frameCount();
        // Until here due holds a duration: Seconds(0.5f) begun at time 12 becomes due at 12.5.
        if (condition.kind == WaitCondition::Kind::GameTime) condition.due += clock->time();
        if (condition.kind == WaitCondition::Kind::RealTime) condition.due += clock->unscaledTime();
    }
    h.promise().wait = std::move(condition);
}

WaitAwaiter Seconds(float seconds) {
    return {{WaitCondition::Kind::GameTime, seconds, 0, {}}};
}
WaitAwaiter RealSeconds(float seconds) {
    return {{WaitCondition::Kind::RealTime, seconds, 0, {}}};
}
WaitAwaiter NextFrame() {
    return {{WaitCondition::Kind::NextFrame, 0, 0, {}}};
}
WaitAwaiter Until(std::function<bool()> predicate) {
    return {{WaitCondition::Kind::Until, 0, 0, std::move(predicate)}};
}

// Rethrows only to read the message. The exception ends here: the sequence goes on to its final
// suspend, and a parent awaiting it resumes as after a normal end.
void Sequence::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence failed with an unknown error");
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle parent = h.promise().parent;
    if (parent) {
        // Unlinked before the parent resumes, or Innermost would still lead to this finished
        // sequence.
        parent.promise().child = {};
        return parent;
    }
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle awaiting) noexcept {
    handle_.promise().parent = awaiting;
    awaiting.promise().child = handle_;
    // The nested sequence was created suspended; returning its handle starts it now, in place of
    // the awaiting one.
    return handle_;
}

Sequence::Handle Sequence::Innermost(Handle root) {
    Handle h = root;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

}  // namespace engine
