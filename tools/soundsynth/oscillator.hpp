#pragma once
// Periodic waves, band-limited where it matters (polyBLEP on the saw's and square's jumps)
// so that high notes do not alias into harsh tones.

namespace soundsynth {

enum class Wave { kSine, kTriangle, kSaw, kSquare, kNoise };

// One sample of `wave` (not noise) at `phase` in cycles [0, 1), which advances `step` cycles
// a sample.
float WaveSample(Wave wave, double phase, double step);

}  // namespace soundsynth
