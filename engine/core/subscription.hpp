#pragma once
// A subscription that ends itself: Event::SubscribeScoped returns one, and it unsubscribes when
// it is destroyed, reset or given another subscription. A component keeps it as a member, so
// what it subscribed to when it started ends when it is destroyed. An event that is gone
// first (one on an object destroyed before the subscriber) is not touched.

#include <functional>
#include <utility>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    // Unsubscribes now; an empty subscription does nothing.
    void reset() {
        if (auto end = std::exchange(end_, nullptr)) end();
    }
    explicit operator bool() const { return static_cast<bool>(end_); }

private:
    std::function<void()> end_;
};

}  // namespace engine
