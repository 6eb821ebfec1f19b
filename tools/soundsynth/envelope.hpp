#pragma once
// The amplitude envelope of a layer: a straight attack from silence, then an exponential
// decay towards the sustain level while the note is held, then an exponential release.
// Decay and release times are the time to fall by 60 dB, like a room's ring time.

#include <cstddef>
#include <span>

namespace soundsynth {

struct Adsr {
    double attack = 0.005;
    double decay = 0.2;
    double sustain = 0;
    double release = 0.05;
};

// Seconds from the start until the envelope has died away, for a note held `gate` seconds.
double EnvelopeLength(const Adsr& adsr, double gate);

// Steps through an envelope, a block of samples at a time.
class Envelope {
public:
    Envelope(const Adsr& adsr, double gate);
    // Multiplies the next samples by the envelope.
    void Apply(std::span<float> samples);

private:
    double sustain_;
    double decay_factor_;
    double release_factor_;
    std::size_t attack_frames_;
    std::size_t gate_frames_;
    std::size_t frame_ = 0;
    double distance_ = 1;  // from the sustain level, as a fraction of (1 - sustain)
    double level_ = 0;
};

}  // namespace soundsynth
