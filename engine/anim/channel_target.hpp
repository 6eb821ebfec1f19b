#pragma once
// Where one animation channel reads and writes: the transform, colour, active flag or frame
// index of the animated object or of a child found by path. A target whose object or
// component has been destroyed is left alone.

#include <optional>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/colorable.hpp"
#include "engine/core/component.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class ChannelTarget {
public:
    // Nothing when the path leads nowhere or the object lacks the animated part.
    static std::optional<ChannelTarget> Bind(GameObject& root, const AnimationChannel& channel);

    const AnimationChannel& channel() const { return *channel_; }
    float Read() const;
    void Write(float value) const;

private:
    ChannelTarget(const AnimationChannel& channel, GameObject& object)
        : channel_(&channel), object_(&object) {}
    // The object to animate; null once it or the animated component is gone.
    GameObject* Reachable() const;

    const AnimationChannel* channel_;
    Ref<GameObject> object_;
    Ref<Component> part_;  // the component behind colorable_ or frames_
    Colorable* colorable_ = nullptr;
    FrameIndexed* frames_ = nullptr;
};

}  // namespace engine
