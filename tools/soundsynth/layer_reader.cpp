/*
 * Turns parsed JSON nodes into Layer and ReverbSpec values. ReadLayers passes each array item to
 * ReadLayer, which hands nested objects to small helpers, one per part. Each object is first
 * checked against its list of accepted keys, then its values are read with a range. Keys with a
 * fallback may be left out and keep a default. Decibels become factors and filter cutoffs become
 * base-2 logarithms here, so later code sees converted values only.
 */
#include "soundsynth/layer_reader.hpp"

#include <cmath>

namespace soundsynth {

namespace {

// A number, or [[time, value], ...] with times that never go back.
Curve ReadCurve(const Node& node, double min, double max, double (*convert)(double)) {
    // The limits apply before convert runs, so they are in the recipe's units: a cutoff is checked
    // in hertz, not in octaves.
    if (node.IsNumber()) return Curve(convert(node.Number(min, max)));
    std::vector<Breakpoint> points;
    for (const Node& item : node.Items()) {
        std::vector<Node> pair = item.Items();
        // Fail must not return, because pair[0] and pair[1] are read straight after this check.
        if (pair.size() != 2) item.Fail("expected [time, value]");
        double time = pair[0].Number(0, 600);
        // Equal times pass, so [[1, 0], [1, 5]] is accepted; only a smaller time than the last
        // point's is refused.
        if (!points.empty() && time < points.back().time) pair[0].Fail("times must not go back");
        points.push_back({time, convert(pair[1].Number(min, max))});
    }
    // An empty array gets this far without entering the loop, so it needs its own check.
    if (points.empty()) node.Fail("expected a number or at least one [time, value]");
    return Curve(std::move(points));
}

double AsIs(double value) {
    return value;
}

// A missing key gives a default Curve rather than an error, which is how a layer without "pitch"
// is read.
Curve ReadCurve(const Node& node, std::string_view key, double min, double max) {
    std::optional<Node> child = node.Find(key);
    return child ? ReadCurve(*child, min, max, AsIs) : Curve();
}

// Each fallback is the value Adsr starts with, so defaults live in that struct alone. Decay and
// release have a floor of 0.001 and can't be zero; attack can.
Adsr ReadAdsr(const Node& node) {
    node.ExpectKeys({"attack", "decay", "sustain", "release"});
    Adsr adsr;
    adsr.attack = node.Number("attack", adsr.attack, 0, 30);
    adsr.decay = node.Number("decay", adsr.decay, 0.001, 60);
    adsr.sustain = node.Number("sustain", adsr.sustain, 0, 1);
    adsr.release = node.Number("release", adsr.release, 0.001, 60);
    return adsr;
}

// The caller sets the limits because the depth's unit depends on the use: cents for vibrato, a 0
// to 1 share for tremolo. Neither key has a fallback here.
Modulation ReadModulation(const Node& node, double max_rate, double max_depth) {
    node.ExpectKeys({"rate", "depth"});
    return {node["rate"].Number(0, max_rate), node["depth"].Number(0, max_depth)};
}

Fm ReadFm(const Node& node) {
    node.ExpectKeys({"ratio", "index"});
    return {node["ratio"].Number(0.01, 32), ReadCurve(node["index"], 0, 50, AsIs)};
}

Unison ReadUnison(const Node& node) {
    node.ExpectKeys({"voices", "detune"});
    return {node["voices"].Integer(1, 16), node["detune"].Number(0, 100)};
}

FilterSpec ReadFilter(const Node& node) {
    node.ExpectKeys({"type", "cutoff", "q"});
    FilterSpec filter;
    filter.type = node["type"].Choice<FilterType>({{"lowpass", FilterType::kLowpass},
                                                   {"highpass", FilterType::kHighpass},
                                                   {"bandpass", FilterType::kBandpass}});
    // The curve holds log2 of the frequency, so whoever reads it must raise 2 to its value. Points
    // at 100 and 400 Hz become about 6.64 and 8.64, two octaves apart. The lower limit of 10 keeps
    // the logarithm defined.
    filter.cutoff = ReadCurve(node["cutoff"], 10, 22000, [](double hz) { return std::log2(hz); });
    filter.q = node.Number("q", filter.q, 0.1, 30);
    return filter;
}

Grains ReadGrains(const Node& node) {
    node.ExpectKeys({"count", "within", "pitch", "gain"});
    Grains grains;
    // Count and within have no fallback, while pitch and gain default to 0, which repeats the
    // layer without variation in either.
    grains.count = node["count"].Integer(1, 1000);
    grains.within = node["within"].Number(0, 600);
    grains.pitch = node.Number("pitch", 0, 0, 48);
    grains.gain = node.Number("gain", 0, 0, 60);
    return grains;
}

}  // namespace

double ReadDecibels(const Node& node, std::string_view key, double min, double max) {
    // Dividing by 20 gives an amplitude factor: 6 dB is about 2, -80 dB is 0.0001. A missing key
    // reads as 0 dB, which is a factor of 1.
    return std::pow(10, node.Number(key, 0, min, max) / 20);
}

Layer ReadLayer(const Node& node, LayerUse use) {
    node.ExpectKeys({"wave", "freq", "pitch", "fm", "unison", "vibrato", "tremolo", "amp", "start", "length",
                     "gain", "drive", "filters", "grains"});
    Layer layer;
    // The wave is read before the frequency, because whether "freq" is needed depends on it.
    layer.wave = node.Has("wave") ? node["wave"].Choice<Wave>({{"sine", Wave::kSine},
                                                               {"triangle", Wave::kTriangle},
                                                               {"saw", Wave::kSaw},
                                                               {"square", Wave::kSquare},
                                                               {"noise", Wave::kNoise}})
                                  : Wave::kSine;
    // In an instrument the frequency is a multiple of the note's and defaults to 1. In an effect
    // it is in hertz with no fallback, except for noise, which keeps the Layer default.
    if (use == LayerUse::kInstrument) {
        layer.freq = node.Number("freq", 1, 0.01, 32);
    } else if (layer.wave != Wave::kNoise) {
        layer.freq = node["freq"].Number(1, 20000);
    }
    layer.pitch = ReadCurve(node, "pitch", -96, 96);
    if (auto fm = node.Find("fm")) layer.fm = ReadFm(*fm);
    if (auto unison = node.Find("unison")) layer.unison = ReadUnison(*unison);
    if (auto vibrato = node.Find("vibrato")) layer.vibrato = ReadModulation(*vibrato, 40, 2400);
    if (auto tremolo = node.Find("tremolo")) layer.tremolo = ReadModulation(*tremolo, 200, 1);
    if (auto amp = node.Find("amp")) layer.amp = ReadAdsr(*amp);
    layer.start = node.Number("start", 0, 0, 600);
    // Length stays unset when the key is missing, which differs from 0: a layer without one is
    // held for the note's gate.
    if (auto length = node.Find("length")) layer.length = length->Number(0, 600);
    layer.gain = ReadDecibels(node, "gain", -80, 24);
    // The range starts at 0 dB, so the drive factor is never below 1, the clean setting; 48 dB is
    // a factor of about 251.
    layer.drive = ReadDecibels(node, "drive", 0, 48);
    if (auto filters = node.Find("filters"))
        for (const Node& filter : filters->Items())
            layer.filters.push_back(ReadFilter(filter));
    if (auto grains = node.Find("grains")) layer.grains = ReadGrains(*grains);
    return layer;
}

std::vector<Layer> ReadLayers(const Node& node, LayerUse use) {
    std::vector<Layer> layers;
    for (const Node& layer : node.Items())
        layers.push_back(ReadLayer(layer, use));
    if (layers.empty()) node.Fail("expected at least one layer");
    return layers;
}

// Missing keys keep the values ReverbSpec starts with, as in ReadAdsr.
ReverbSpec ReadReverb(const Node& node) {
    node.ExpectKeys({"decay", "damp", "mix"});
    ReverbSpec reverb;
    reverb.decay = node.Number("decay", reverb.decay, 0.1, 30);
    reverb.damp = node.Number("damp", reverb.damp, 0, 0.95);
    reverb.mix = node.Number("mix", reverb.mix, 0, 2);
    return reverb;
}

}  // namespace soundsynth
