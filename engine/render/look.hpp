#pragma once
// A fingerprint of what renderers draw: the numbers that decide it, hashed. A drawing kept
// in a texture is reused for as long as the fingerprint of what went into it stays the same.

#include <cstdint>
#include <cstring>

#include "engine/math/types.hpp"

namespace engine {

class Look {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xff;
            hash_ *= 1099511628211ull;  // FNV-1a
        }
    }
    void Add(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<std::uint64_t>(v)); }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(const Color& c) {
        Add(c.r);
        Add(c.g);
        Add(c.b);
        Add(c.a);
    }

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
