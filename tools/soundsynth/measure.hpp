#pragma once
// What a sound measures as: how high its peaks go, how loud it sounds and how bright it is.
// The tool prints these for recipe authors; the tests hold every sound to them.

#include "soundsynth/audio.hpp"

namespace soundsynth {

// The highest sample, in dB of full scale (-inf for silence).
double PeakDb(const Audio& audio);

// The loudest 400 ms, in LUFS: the mean square of the K-weighted signal (a high shelf for
// the ear's presence boost and a bass cut), summed over channels. A sound shorter than the
// window counts as that sound followed by silence, so short clicks measure quieter, as they
// sound.
double Loudness(const Audio& audio);

// The RMS frequency in Hz: where the energy of the spectrum sits, taken from how fast the
// signal moves against how large it is. Dull thuds are low, hisses high.
double Brightness(const Audio& audio);

}  // namespace soundsynth
