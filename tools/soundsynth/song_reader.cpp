/*
 * Builds a Song and the instrument library from JSON nodes, checking values as it goes and
 * reporting a problem through the node it belongs to. The order in ReadSong matters: meter and bar
 * count come before the chords and tracks that must fit them, and reverb and delay before the
 * tracks that may send to them. Patterns and progressions have to fit a whole number of times into
 * the span they fill, so that no repeat is cut short at its end.
 */
#include "soundsynth/song_reader.hpp"

#include <cmath>
#include <stdexcept>

#include "soundsynth/layer_reader.hpp"

namespace soundsynth {

namespace {

// True when `part` fits into `whole` a whole number of times: 4 into 16 does, 3 into 16 does not.
// The tolerance allows for lengths that a double cannot hold exactly. A zero part gives infinity
// and then NaN, which fails the comparison, so an empty pattern is turned down.
bool Divides(double part, double whole) {
    double count = whole / part;
    return std::abs(count - std::round(count)) < 1e-9;
}

// A string of notes, or an array of them (one a phrase, say) played one after another.
Pattern ReadPattern(const Node& node) {
    std::string text;
    if (node.IsString()) {
        text = node.String();
    } else {
        for (const Node& part : node.Items())
            text += part.String() + " ";
    }
    try {
        return ParsePattern(text);
    } catch (const std::invalid_argument& e) {
        // The parser sees only text, so its message is passed on through the node, which knows the
        // place in the file.
        node.Fail(e.what());
    }
}

// Chords borrow the note syntax, with the lengths read as bars instead of beats. Only plain scale
// steps without an octave shift are accepted.
std::vector<ProgressionChord> ReadProgression(const Node& node, int song_bars) {
    Pattern pattern = ReadPattern(node);
    std::vector<ProgressionChord> progression;
    for (const PatternNote& note : pattern.notes) {
        if (note.pitch.kind != Pitch::Kind::kStep || note.pitch.octave != 0)
            node.Fail("chords are scale degrees 1-7, each with its length in bars (\"1:2 6:2\")");
        // Steps count from 0 and degrees from 1, so step 5 becomes degree 6.
        progression.push_back({note.pitch.value + 1, note.beats});
    }
    if (!Divides(pattern.beats, song_bars))
        node.Fail("the progression lasts " + Describe(pattern.beats) +
                  " bars, which does not divide the song's " + std::to_string(song_bars));
    return progression;
}

std::vector<BarRange> ReadBars(const Node& node, const Song& song, double pattern_beats) {
    std::vector<BarRange> ranges;
    for (const Node& item : node.Items()) {
        std::vector<Node> pair = item.Items();
        if (pair.size() != 2) item.Fail("expected [from, to] in bars");
        // Bars count from 0 and `to` is exclusive, so [0, song.bars] is the whole song.
        BarRange range{pair[0].Integer(0, song.bars - 1), pair[1].Integer(1, song.bars)};
        // Needed apart from the check below, which an empty range would pass, zero being a
        // multiple of anything.
        if (range.to <= range.from) item.Fail("a range must end after it starts");
        // Bars become beats first: [4, 8] in a meter of 4 is 16 beats, which a pattern of 8 fits
        // and one of 6 does not.
        if (!Divides(pattern_beats, (range.to - range.from) * song.meter))
            item.Fail("the notes last " + Describe(pattern_beats) +
                      " beats, which does not divide this range");
        ranges.push_back(range);
    }
    return ranges;
}

Track ReadTrack(const Node& node, const Song& song, const Instruments& instruments) {
    node.ExpectKeys({"instrument", "notes", "bars", "octave", "gain", "pan", "reverb", "delay", "humanize"});
    Track track;
    Node instrument = node["instrument"];
    auto found = instruments.find(instrument.String());
    if (found == instruments.end()) instrument.Fail("unknown instrument '" + instrument.String() + "'");
    // A copy, so the song does not depend on the library after reading.
    track.instrument = found->second;
    track.pattern = ReadPattern(node["notes"]);
    // Without "bars" the ranges stay empty, which PlayTrack takes as the whole song, so the
    // pattern is measured against that instead.
    if (auto bars = node.Find("bars")) {
        track.bars = ReadBars(*bars, song, track.pattern.beats);
    } else if (!Divides(track.pattern.beats, song.bars * song.meter)) {
        node["notes"].Fail("the notes last " + Describe(track.pattern.beats) +
                           " beats, which does not divide the song");
    }
    track.octave = node.Integer("octave", track.octave, 0, 8);
    track.gain = ReadDecibels(node, "gain", -80, 24);
    track.pan = node.Number("pan", 0, -1, 1);
    track.reverb = node.Number("reverb", 0, 0, 1);
    track.delay = node.Number("delay", 0, 0, 1);
    track.humanize = node.Number("humanize", 0, 0, 24);
    // A level above 0 can only come from a key that is present, so the error can point at it. The
    // delay check relies on the same.
    if (track.reverb > 0 && !song.reverb) node["reverb"].Fail("the song has no reverb to send to");
    if (track.delay > 0 && !song.delay) node["delay"].Fail("the song has no delay to send to");
    return track;
}

DelaySpec ReadDelay(const Node& node) {
    node.ExpectKeys({"beats", "feedback", "mix"});
    DelaySpec delay;
    delay.beats = node.Number("beats", delay.beats, 0.125, 8);
    // Kept below 1 so that the echoes die away.
    delay.feedback = node.Number("feedback", delay.feedback, 0, 0.95);
    delay.mix = node.Number("mix", delay.mix, 0, 2);
    return delay;
}

}  // namespace

Instruments ReadInstruments(const Node& node) {
    Instruments instruments;
    for (const auto& [name, instrument] : node.Members()) {
        instrument.ExpectKeys({"layers"});
        instruments.emplace(name, Instrument{ReadLayers(instrument["layers"], LayerUse::kInstrument)});
    }
    return instruments;
}

Song ReadSong(const Node& node, const Instruments& instruments) {
    Song song;
    song.tempo = node["tempo"].Number(20, 400);
    Node key = node["key"];
    std::optional<int> tonic = ParseTonic(key.String());
    if (!tonic) key.Fail("expected a key such as C, F# or Bb");
    song.key.tonic = *tonic;
    if (auto mode = node.Find("mode"))
        song.key.mode = mode->Choice<Mode>({{"major", Mode::kMajor},
                                            {"dorian", Mode::kDorian},
                                            {"phrygian", Mode::kPhrygian},
                                            {"lydian", Mode::kLydian},
                                            {"mixolydian", Mode::kMixolydian},
                                            {"minor", Mode::kMinor}});
    song.meter = node.Integer("meter", song.meter, 1, 16);
    song.bars = node["bars"].Integer(1, 1000);
    song.progression = ReadProgression(node["chords"], song.bars);
    if (auto reverb = node.Find("reverb")) song.reverb = ReadReverb(*reverb);
    if (auto delay = node.Find("delay")) song.delay = ReadDelay(*delay);
    song.loop = node.Bool("loop", song.loop);
    if (auto tail = node.Find("tail")) {
        // The loop flag must already be read here. Even a tail of 0 is refused in a looping song.
        if (song.loop) tail->Fail("a looping song has no tail");
        song.tail = tail->Number(0, 60);
    }
    song.channels = node.Integer("channels", song.channels, 1, 2);
    for (const Node& track : node["tracks"].Items())
        song.tracks.push_back(ReadTrack(track, song, instruments));
    if (song.tracks.empty()) node["tracks"].Fail("expected at least one track");
    return song;
}

}  // namespace soundsynth
