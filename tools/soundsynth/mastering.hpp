#pragma once
// The last steps before a sound is written: loop folding, fades and loudness.

#include <cstddef>

#include "soundsynth/audio.hpp"

namespace soundsynth {

inline constexpr double kPeakCeilingDb = -1;  // headroom left above every sound

// Blends the frames past `loop_frames` into the start and drops them, so the end leads
// straight back into the start. The blend keeps the level steady whether the two ends are
// alike (a steady tone: a straight crossfade) or unrelated (noise: an equal-power one).
void FoldLoop(Audio& audio, std::size_t loop_frames);

// Straight fades from and to silence, so a sound never starts or stops with a click.
void FadeEnds(Audio& audio, double fade_in, double fade_out);

// Sets the loudness (see Loudness) to `target` LUFS, or lower if the peak would pass the
// ceiling.
void Normalize(Audio& audio, double target);

}  // namespace soundsynth
