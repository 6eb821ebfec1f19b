/*
 * Writes a 44-byte header and then the samples into one string, with sizes worked out from the
 * frame count beforehand.
 */
#pragma once
// A short sine tone as the bytes of a 16-bit PCM WAV file, for audio tests.

#include <cmath>
#include <cstdint>
#include <string>

namespace testing_support {

inline std::string SineWav(float seconds, int rate = 22050, int channels = 1, float hertz = 440) {
    // Appends the lowest bytes of v, least significant first, as WAV requires.
    auto put = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string s = "RIFF";
    // The size leaves out the first 8 bytes of the file: one second in mono at 22050 has 44100
    // data bytes, so 44136 is written.
    put(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);  // PCM
    put(s, static_cast<uint32_t>(channels), 2);
    put(s, static_cast<uint32_t>(rate), 4);
    put(s, static_cast<uint32_t>(rate * channels * 2), 4);
    put(s, static_cast<uint32_t>(channels * 2), 2);
    put(s, 16, 2);
    s += "data";
    put(s, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        double v = 12000 * std::sin(2 * M_PI * hertz * i / rate);
        // Every channel gets the same sample. Negative ones keep their two's complement bytes: -2
        // is stored as fe ff.
        for (int c = 0; c < channels; ++c)
            put(s, static_cast<uint32_t>(static_cast<int16_t>(v)), 2);
    }
    return s;
}

}  // namespace testing_support
