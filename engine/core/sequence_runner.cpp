/*
 * Keeps unfinished sequences in one list and resumes the innermost waiting frame of each when its
 * wait is ready. Stopping only marks an entry; Prune then destroys the marked frames and removes
 * them. While Tick has a sequence running, resuming_ holds its index and pruning is held back.
 */
#include "engine/core/sequence_runner.hpp"

#include <algorithm>

#include "engine/core/component.hpp"

namespace engine {

SequenceRunner::~SequenceRunner() {
    StopAll();
}

void SequenceRunner::Start(Component& owner, Sequence sequence, const Time& time) {
    if (!sequence.valid()) return;
    Sequence::Handle root = sequence.release();
    {
        SequenceClockScope clock(time);
        root.resume();
    }
    // release() handed the frame to the runner, so one that finished without waiting must be
    // destroyed here.
    if (root.done()) {
        root.destroy();
        return;
    }
    running_.push_back({Ref<Component>(&owner), root, false});
}

void SequenceRunner::Tick(const Time& time) {
    SequenceClockScope clock(time);
    // Entries added by a resume lie beyond count, and none is removed before the final Prune, so i
    // stays valid.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = running_[i];
        if (r.stopped) continue;
        if (!r.owner || !r.owner->gameObject().activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        Sequence::Handle waiting = Sequence::Innermost(r.root);
        if (!waiting.promise().wait.Ready(time)) continue;
        resuming_ = static_cast<int>(i);
        waiting.resume();
        resuming_ = -1;
        // The resume may have started sequences (reallocating the list): look the entry up again.
        if (running_[i].root.done()) running_[i].stopped = true;
    }
    Prune();
}

void SequenceRunner::StopOwnedBy(const Component& owner) {
    for (size_t i = 0; i < running_.size(); ++i) {
        Running& r = running_[i];
        if (r.owner.get() == &owner || !r.owner) r.stopped = true;
    }
    // During a resume the caller may be the very sequence being stopped; Tick prunes once it has
    // returned.
    if (resuming_ < 0) Prune();
}

void SequenceRunner::StopAll() {
    for (auto& r : running_)
        r.stopped = true;
    if (resuming_ < 0) Prune();
}

void SequenceRunner::Prune() {
    for (size_t i = 0; i < running_.size(); ++i) {
        Running& r = running_[i];
        if (r.stopped && static_cast<int>(i) != resuming_ && r.root) {
            r.root.destroy();
            r.root = {};
        }
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.root; }),
                   running_.end());
}

}  // namespace engine
