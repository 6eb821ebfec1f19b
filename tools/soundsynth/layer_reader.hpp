#pragma once
// Reading layers and the parts that effects and songs share.

#include "soundsynth/json_node.hpp"
#include "soundsynth/layer.hpp"
#include "soundsynth/reverb.hpp"

namespace soundsynth {

enum class LayerUse { kEffect, kInstrument };

Layer ReadLayer(const Node& node, LayerUse use);
std::vector<Layer> ReadLayers(const Node& node, LayerUse use);  // a non-empty array
ReverbSpec ReadReverb(const Node& node);

// A level in dB (a key that may be missing) as a factor.
double ReadDecibels(const Node& node, std::string_view key, double min, double max);

}  // namespace soundsynth
