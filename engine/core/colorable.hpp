#pragma once
// Small interfaces through which animators and effects change what is drawn without knowing
// the concrete renderer or widget.

#include "engine/math/types.hpp"

namespace engine {

// Anything with a colour tint: renderers and user-interface graphics.
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual const Color& GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

// Anything that shows one of an ordered list of frames (digits, candy colours).
class FrameIndexed {
public:
    virtual ~FrameIndexed() = default;
    virtual int frameIndex() const = 0;
    virtual void SetFrameIndex(int index) = 0;
};

}  // namespace engine
