#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    for (auto& a : animators_)
        if (a == &animator) a.reset();
}

void AnimationSystem::LateFrame() {
    // Events may switch animators on and off: walk by index, compact afterwards.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].get()) a->Tick();
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
