#pragma once
// A list of subscribers called synchronously, in subscription order. A subscriber is a pair
// (target, member function); two pairs are equal when both parts are, so a subscriber built
// afresh in the unsubscribing code matches the one that subscribed. Subscribe and unsubscribe
// replace the list with a new one by compare-and-swap; a broadcast reads the list once, so
// changes made by a subscriber while it is called apply to later broadcasts only.
// Subscribers whose target (a scene object or component) has died are skipped.
// SubscribeScoped makes the same subscription and returns a handle that ends it.

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/object/ref.hpp"

namespace engine {

template <class... Args>
class Event {
public:
    template <class T>
    using Method = void (T::*)(Args...);

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Subscribe(T* target, Method<T> method) {
        Subscriber s = MakeSubscriber(target, method);
        if constexpr (std::is_base_of_v<Object, T>) s.life = target->lifetime();
        state_->Replace([&](List& list) { list.push_back(s); });
    }

    // Removes the last occurrence of an equal subscriber; nothing happens if there is none.
    // The target is not touched, so a dead one may be named.
    template <class T>
    void Unsubscribe(T* target, Method<T> method) {
        state_->RemoveLast(MakeSubscriber(target, method));
    }

    // Subscribes as Subscribe does; the handle unsubscribes as Unsubscribe does when it goes.
    template <class T>
    [[nodiscard]] Subscription SubscribeScoped(T* target, Method<T> method) {
        Subscribe(target, method);
        return Subscription([state = std::weak_ptr<State>(state_), key = MakeSubscriber(target, method)] {
            if (auto alive = state.lock()) alive->RemoveLast(key);
        });
    }

    void Broadcast(Args... args) const {
        std::shared_ptr<const List> list = state_->list.load();
        if (!list || list->empty()) return;
        for (const Subscriber& s : *list)
            if (!s.life || s.life->alive) s.invoke(s.target, s.method, args...);
    }

    size_t subscriberCount() const {
        auto list = state_->list.load();
        return list ? list->size() : 0;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Subscriber {
        void* target;
        std::type_index type;
        MethodBytes method;
        std::shared_ptr<Lifetime> life;
        void (*invoke)(void* target, const MethodBytes& method, Args... args);
        bool Matches(const Subscriber& o) const {
            return target == o.target && type == o.type && method == o.method;
        }
    };
    using List = std::vector<Subscriber>;

    template <class T>
    static Subscriber MakeSubscriber(T* target, Method<T> method) {
        static_assert(sizeof(Method<T>) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(method));
        return {static_cast<void*>(target), typeid(T), bytes, nullptr,
                [](void* t, const MethodBytes& m, Args... args) {
                    Method<T> method;
                    std::memcpy(&method, m.data(), sizeof(method));
                    (static_cast<T*>(t)->*method)(args...);
                }};
    }

    // The list, shared with the handles of scoped subscriptions so that they outlive it safely.
    struct State {
        std::atomic<std::shared_ptr<const List>> list;

        template <class F>
        void Replace(F&& edit) {
            std::shared_ptr<const List> current = list.load();
            for (;;) {
                auto next = std::make_shared<List>();
                // Entries of dead targets are dropped whenever the list is rebuilt.
                if (current)
                    for (const Subscriber& s : *current)
                        if (!s.life || s.life->alive) next->push_back(s);
                edit(*next);
                std::shared_ptr<const List> replacement = std::move(next);
                if (list.compare_exchange_weak(current, replacement)) return;
            }
        }
        void RemoveLast(const Subscriber& key) {
            Replace([&](List& l) {
                for (auto it = l.rbegin(); it != l.rend(); ++it)
                    if (it->Matches(key)) {
                        l.erase(std::next(it).base());
                        return;
                    }
            });
        }
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
