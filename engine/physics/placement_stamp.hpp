#pragma once
// Change detection for placements without comparing them. A stamp mixes, for each transform
// from the given one up to (not including) `stop`, its address and its version. Versions grow
// with every local change and reparenting changes the chain, so an unchanged stamp means an
// unchanged placement relative to `stop` (relative to the world when it is null).

#include <cstdint>

#include "engine/core/transform.hpp"

namespace engine {

inline std::uint64_t PlacementStamp(const Transform& from, const Transform* stop = nullptr) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;  // FNV-1a
    std::uint64_t stamp = 0xcbf29ce484222325ull;
    for (const Transform* t = &from; t && t != stop; t = t->parent()) {
        stamp = (stamp ^ reinterpret_cast<std::uintptr_t>(t)) * kPrime;
        stamp = (stamp ^ t->version()) * kPrime;
    }
    return stamp;
}

}  // namespace engine
