/*
 * Turns JSON text into a Recipe ready to render. The loading functions read a file and hand its
 * text to the parsing ones, with the path kept for error messages. ParseRecipe branches on "type"
 * for the sound itself, then reads loudness and seed the same way for both kinds. Instruments have
 * to be loaded first, since a song's tracks look theirs up by name.
 */
#include "soundsynth/recipe.hpp"

#include <fstream>
#include <sstream>

#include "soundsynth/layer_reader.hpp"

namespace soundsynth {

namespace {

// Targets in LUFS for recipes that give no loudness of their own.
constexpr double kEffectLoudness = -18;
constexpr double kSongLoudness = -20;

std::vector<Variant> ReadVariants(const Node& node) {
    std::vector<Variant> variants;
    for (const Node& item : node.Items()) {
        item.ExpectKeys({"transpose", "stretch", "seed"});
        Variant variant;
        variant.transpose = item.Number("transpose", 0, -48, 48);
        variant.stretch = item.Number("stretch", 1, 0.1, 10);
        // The default seed is the variant's place counted from 1, so the first gets 1 and the
        // second 2, and variants that differ in nothing else still sound different. Seeds given by
        // hand may repeat.
        variant.seed =
            static_cast<uint64_t>(item.Integer("seed", static_cast<int>(variants.size()) + 1, 0, 1 << 30));
        variants.push_back(variant);
    }
    if (variants.empty()) node.Fail("expected at least one variant");
    return variants;
}

Effect ReadEffect(const Node& node) {
    // The list also holds the keys that ParseRecipe reads itself: type, loudness, seed and
    // variants. A new key must be added here as well as read.
    node.ExpectKeys(
        {"type", "loudness", "seed", "variants", "layers", "length", "loop", "crossfade", "reverb"});
    Effect effect;
    effect.layers = ReadLayers(node["layers"], LayerUse::kEffect);
    if (auto length = node.Find("length")) effect.length = length->Number(0.001, 600);
    effect.loop = node.Bool("loop", false);
    // Has to come before the crossfade check, which dereferences the length.
    if (effect.loop && !effect.length) node.Fail("a loop needs a length");
    effect.crossfade = node.Number("crossfade", effect.crossfade, 0.001, 10);
    // A loop of 4 seconds allows a crossfade of up to 2. Without a loop the two are not compared.
    if (effect.loop && effect.crossfade > *effect.length / 2)
        node["crossfade"].Fail("longer than half the loop");
    if (auto reverb = node.Find("reverb")) effect.reverb = ReadReverb(*reverb);
    return effect;
}

Song ReadSongRecipe(const Node& node, const Instruments& instruments) {
    node.ExpectKeys({"type", "loudness", "seed", "tempo", "key", "mode", "meter", "bars", "chords", "tracks",
                     "reverb", "delay", "loop", "tail", "channels"});
    return ReadSong(node, instruments);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open shows up here, as it leaves `in` in a failed state. An empty file marks only
    // `text` as failed, so it comes back as an empty string.
    if (!in) throw RecipeError(path.string(), "", "cannot read the file");
    return text.str();
}

}  // namespace

Instruments ParseInstruments(std::string_view text, const std::string& file) {
    nlohmann::json json = ParseJson(text, file);
    return ReadInstruments(Node(json, file));
}

Recipe ParseRecipe(std::string_view text, const std::string& file, const Instruments& instruments) {
    nlohmann::json json = ParseJson(text, file);
    Node node(json, file);
    Recipe recipe;
    // Only the last extension goes: "door.json" gives "door" and "door.old.json" gives "door.old".
    recipe.name = std::filesystem::path(file).stem().string();
    enum class Type { kEffect, kSong };
    Type type = node["type"].Choice<Type>({{"effect", Type::kEffect}, {"song", Type::kSong}});
    if (type == Type::kSong) {
        recipe.sound = ReadSongRecipe(node, instruments);
    } else {
        recipe.sound = ReadEffect(node);
        // Left empty when the key is absent, which Render takes as a single sound under the
        // recipe's plain name.
        if (auto variants = node.Find("variants")) recipe.variants = ReadVariants(*variants);
    }
    recipe.loudness = node.Number("loudness", type == Type::kSong ? kSongLoudness : kEffectLoudness, -60, 0);
    recipe.seed = static_cast<uint64_t>(node.Integer("seed", 1, 0, 1 << 30));
    return recipe;
}

Instruments LoadInstruments(const std::filesystem::path& path) {
    return ParseInstruments(ReadFile(path), path.string());
}

Recipe LoadRecipe(const std::filesystem::path& path, const Instruments& instruments) {
    return ParseRecipe(ReadFile(path), path.string(), instruments);
}

}  // namespace soundsynth
