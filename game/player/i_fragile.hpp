#pragma once

namespace game {

// Something that breaks on its first firm hit. A face on such an object (or above one) stays
// sad, once sad, for the rest of the course.
class IFragile {
public:
    virtual ~IFragile() = default;
    virtual bool IsBroken() const = 0;
};

}  // namespace game
