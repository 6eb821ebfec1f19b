/*
 * Parses a note pattern in one pass from left to right. ParsePattern cuts the text at spaces,
 * splits each token at its colon and places each note where the one before it ended. ParsePitch
 * strips the octave marks and leaves the rest to ParseBase. Errors go through Fail, which names
 * the token and its position.
 */
#include "soundsynth/notes.hpp"

#include <charconv>
#include <stdexcept>
#include <string>

namespace soundsynth {

namespace {

// The index counts from 0, but the message counts from 1.
[[noreturn]] void Fail(int index, std::string_view token, const std::string& problem) {
    throw std::invalid_argument("note " + std::to_string(index + 1) + " '" + std::string(token) +
                                "': " + problem);
}

double ParseBeats(int index, std::string_view token, std::string_view text) {
    double beats = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), beats);
    // from_chars stops at the first character it can't use, so the end check refuses "2x". Writing
    // !(beats > 0) also refuses NaN, which beats <= 0 would let through.
    if (error != std::errc() || end != text.data() + text.size() || !(beats > 0))
        Fail(index, token, "the length after ':' must be a positive number of beats");
    return beats;
}

// The pitch without its octave marks.
Pitch ParseBase(int index, std::string_view token, std::string_view text) {
    using Kind = Pitch::Kind;
    if (text == ".") return {Kind::kRest, 0, 0};
    if (text == "x") return {Kind::kStep, 0, 0};
    if (text == "C") return {Kind::kChord, 3, 0};
    if (text == "C7") return {Kind::kChord, 4, 0};
    // Steps are stored from 0, so "5" becomes 4; chord tones work the same way.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') return {Kind::kStep, text[0] - '1', 0};
    if (text.size() == 2 && text[0] == 'c' && text[1] >= '1' && text[1] <= '4')
        return {Kind::kChordTone, text[1] - '1', 0};
    Fail(index, token, "expected ., x, a scale step 1-7, a chord tone c1-c4 or a chord C or C7");
}

// Marks are taken off the end one by one and added up: "5,," gives step 4 with octave -2.
Pitch ParsePitch(int index, std::string_view token, std::string_view text) {
    int octave = 0;
    while (!text.empty() && (text.back() == '\'' || text.back() == ',')) {
        octave += text.back() == '\'' ? 1 : -1;
        text.remove_suffix(1);
    }
    Pitch pitch = ParseBase(index, token, text);
    if (octave != 0 && pitch.kind == Pitch::Kind::kRest) Fail(index, token, "a rest has no octave");
    pitch.octave = octave;
    return pitch;
}

}  // namespace

Pattern ParsePattern(std::string_view text) {
    Pattern pattern;
    // Kept outside the loop so that a token without a length reuses the last one.
    double beats = 1;
    int index = 0;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        // For the last token find returns npos, and min turns that into the end of the text.
        std::size_t end = std::min(text.find(' ', at), text.size());
        std::string_view token = text.substr(at, end - at);
        std::size_t colon = token.find(':');
        if (colon != std::string_view::npos) beats = ParseBeats(index, token, token.substr(colon + 1));
        // The running total is this note's start, so it is read before it grows. "1:2 5 .:0.5"
        // gives starts of 0, 2 and 4 and a total of 4.5.
        pattern.notes.push_back({pattern.beats, beats, ParsePitch(index, token, token.substr(0, colon))});
        pattern.beats += beats;
        at = end;
        ++index;
    }
    if (pattern.notes.empty()) throw std::invalid_argument("no notes");
    return pattern;
}

}  // namespace soundsynth
