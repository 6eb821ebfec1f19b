#pragma once
// Reading a song recipe and the instrument library its tracks play.

#include <map>
#include <string>

#include "soundsynth/json_node.hpp"
#include "soundsynth/song.hpp"

namespace soundsynth {

using Instruments = std::map<std::string, Instrument, std::less<>>;

// An object of named instruments, each {"layers": [...]}.
Instruments ReadInstruments(const Node& node);

// The song's keys (all but those every recipe has, which the caller reads).
Song ReadSong(const Node& node, const Instruments& instruments);

}  // namespace soundsynth
