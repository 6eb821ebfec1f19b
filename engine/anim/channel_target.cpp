/*
 * Ties an animation channel to a live object once, then moves single floats between the two. Bind
 * resolves the child path and any interface pointer up front; Read and Write first go through
 * Reachable, so a raw interface pointer is used only while the part behind it still exists.
 * Position, scale and colour are fetched whole, changed in one component and set back, so channels
 * driving the other components keep their values.
 */
#include "engine/anim/channel_target.hpp"

#include <cmath>

namespace engine {

namespace {

// The first component of the object with that interface, and a reference to it as a component.
template <class Part>
Part* FindPart(GameObject& object, Ref<Component>& owner) {
    Part* part = object.GetComponent<Part>();
    // The interface pointer cannot tell when its object dies, so the same part is also held as a
    // component reference that can. With no such part, both are null.
    owner = Ref<Component>(dynamic_cast<Component*>(part));
    return part;
}

float ColorComponent(const Color& c, int i) {
    const float values[] = {c.r, c.g, c.b, c.a};
    return values[i];
}

}  // namespace

std::optional<ChannelTarget> ChannelTarget::Bind(GameObject& root, const AnimationChannel& channel) {
    GameObject* object = &root;
    if (!channel.path.empty()) {
        Transform* child = root.transform().Find(channel.path);
        if (!child) return std::nullopt;
        object = &child->gameObject();
    }
    // Only the channel's address is kept, so the channel must outlive the target.
    ChannelTarget target(channel, *object);
    if (channel.property == AnimatedProperty::Color) {
        target.colorable_ = FindPart<Colorable>(*object, target.part_);
        if (!target.colorable_) return std::nullopt;
    } else if (channel.property == AnimatedProperty::Frame) {
        target.frames_ = FindPart<FrameIndexed>(*object, target.part_);
        if (!target.frames_) return std::nullopt;
    }
    return target;
}

GameObject* ChannelTarget::Reachable() const {
    // Transform and active channels have no part, so an empty part_ means gone only when an
    // interface pointer was bound.
    bool partGone = (colorable_ || frames_) && !part_;
    return partGone ? nullptr : object_.get();
}

float ChannelTarget::Read() const {
    GameObject* object = Reachable();
    if (!object) return 0;
    const Transform& t = object->transform();
    int i = channel_->component;
    switch (channel_->property) {
        case AnimatedProperty::Position:
            return t.localPosition()[i];
        case AnimatedProperty::Scale:
            return t.localScale()[i];
        case AnimatedProperty::Rotation:
            return ZAngle(t.localRotation());
        case AnimatedProperty::Color:
            return ColorComponent(colorable_->GetColor(), i);
        case AnimatedProperty::Active:
            return object->activeSelf() ? 1.0f : 0.0f;
        case AnimatedProperty::Frame:
            return static_cast<float>(frames_->frameIndex());
    }
    return 0;
}

void ChannelTarget::Write(float value) const {
    GameObject* object = Reachable();
    if (!object) return;
    Transform& t = object->transform();
    int i = channel_->component;
    switch (channel_->property) {
        case AnimatedProperty::Position: {
            Vec3 p = t.localPosition();
            p[i] = value;
            t.SetLocalPosition(p);
            break;
        }
        case AnimatedProperty::Scale: {
            Vec3 s = t.localScale();
            s[i] = value;
            t.SetLocalScale(s);
            break;
        }
        case AnimatedProperty::Rotation:
            t.SetLocalRotation(ZRotation(value));
            break;
        case AnimatedProperty::Color: {
            Color c = colorable_->GetColor();
            float* values[] = {&c.r, &c.g, &c.b, &c.a};
            *values[i] = value;
            colorable_->SetColor(c);
            break;
        }
        case AnimatedProperty::Active:
            // A blended value switches at one half: 0.4 is off, 0.5 is on. SetActive is called
            // only when the state changes, not on each write.
            if (object->activeSelf() != (value >= 0.5f)) object->SetActive(value >= 0.5f);
            break;
        case AnimatedProperty::Frame: {
            int frame = static_cast<int>(std::lround(value));
            // Rounds to the nearest frame, halves away from zero: 2.4 gives 2, 2.5 gives 3. An
            // unchanged index is not set again.
            if (frames_->frameIndex() != frame) frames_->SetFrameIndex(frame);
            break;
        }
    }
}

}  // namespace engine
