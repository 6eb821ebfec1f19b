#pragma once

namespace game {

// Marks something that breaks on its first firm hit. A face on such an object (or above one)
// stays sad, once sad, for the rest of the course.
class IFragile {
public:
    virtual ~IFragile() = default;
};

}  // namespace game
