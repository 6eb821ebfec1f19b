#pragma once

namespace game {

// Something the comet can carry (the suitcase, an astronaut); dropping detaches it.
class ICanBeCarried {
public:
    virtual ~ICanBeCarried() = default;
    virtual void Drop() = 0;
};

}  // namespace game
