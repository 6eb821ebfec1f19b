#pragma once
// The listener hears from the main camera (the object tagged "MainCamera"). Its volume scales
// every sound except those of sources that ignore it (the music).

namespace engine {

struct AudioListener {
    static inline float volume = 1;  // 0 to 1
};

}  // namespace engine
