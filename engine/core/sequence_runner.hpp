#pragma once
// Owns the running timed sequences and resumes each once its wait is due. Sequences belong
// to the component that started them and end when its object is deactivated or destroyed.

#include <vector>

#include "engine/object/ref.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {

class Component;
class Time;

class SequenceRunner {
public:
    ~SequenceRunner();
    // Runs the sequence at once until its first wait; keeps it if it did not finish.
    void Start(Component& owner, Sequence sequence, const Time& time);
    // Resumes every sequence whose wait is due, once. Sequences started meanwhile wait for
    // the next frame.
    void Tick(const Time& time);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    size_t count() const { return running_.size(); }

private:
    struct Running {
        Ref<Component> owner;
        Sequence::Handle root;
        bool stopped = false;
    };
    void Prune();
    std::vector<Running> running_;
    int resuming_ = -1;  // index being resumed; its frame is destroyed after the resume returns
};

}  // namespace engine
