#pragma once
// Runs a stateful effect (reverb, echo) over a buffer. Over a loop it runs twice, the first
// pass only filling the effect's memory, so that the tail heard at the loop's start is the
// one its end leaves behind and the loop joins without a seam.

#include <cstddef>

namespace soundsynth {

// Calls `step(frame, keep)` for every frame; `keep` is false on the warming pass.
template <typename Step>
void ForEachFrame(std::size_t frames, bool loop, Step&& step) {
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < frames; ++i)
            step(i, pass == 1);
}

}  // namespace soundsynth
