// soundsynth: renders sound recipes into sound files.
//   soundsynth --instruments FILE --out DIR [--measure] RECIPE...
// Each recipe becomes DIR/<name>.wav, or DIR/<name>.ogg for music (or one file per variant). --measure prints
// each sound's length, peak, loudness and brightness.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "soundsynth/measure.hpp"
#include "soundsynth/recipe.hpp"
#include "soundsynth/sound_file.hpp"
#include "soundsynth/synth.hpp"

namespace {

// Filled by ParseOptions. An empty path means the option was not given, which the final check
// there relies on.
struct Options {
    std::filesystem::path instruments;
    std::filesystem::path out;
    bool measure = false;
    std::vector<std::filesystem::path> recipes;
};

// Returns false if the arguments can't be used; options may then be partly filled. Flags and
// recipes may come in any order, and a repeated path option replaces the earlier one.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--measure") {
            options.measure = true;
        } else if ((arg == "--instruments" || arg == "--out") && i + 1 < argc) {
            (arg == "--out" ? options.out : options.instruments) = argv[++i];
        } else if (arg.starts_with("--")) {
            // An --instruments or --out in last place, with no value after it, also ends up here.
            return false;
        } else {
            options.recipes.emplace_back(arg);
        }
    }
    return !options.instruments.empty() && !options.out.empty() && !options.recipes.empty();
}

void PrintMeasurements(const soundsynth::Sound& sound) {
    const soundsynth::Audio& audio = sound.audio;
    // The cast keeps the division from dropping fractions of a second if the rate is an integer.
    std::printf("%-20s %7.3f s  %d ch  peak %6.1f dBFS  loudness %6.1f LUFS  brightness %6.0f Hz\n",
                sound.name.c_str(), static_cast<double>(audio.frames()) / soundsynth::kSampleRate,
                audio.channels, soundsynth::PeakDb(audio), soundsynth::Loudness(audio),
                soundsynth::Brightness(audio));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Bad usage exits with 2 and a failure while working with 1, so scripts can tell them apart.
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soundsynth --instruments FILE --out DIR [--measure] RECIPE...\n");
        return 2;
    }
    try {
        // The instruments are loaded once and shared by every recipe. This comes before the output
        // directory is made, so an exception here leaves no new directory behind.
        soundsynth::Instruments instruments = soundsynth::LoadInstruments(options.instruments);
        std::filesystem::create_directories(options.out);
        for (const std::filesystem::path& path : options.recipes) {
            soundsynth::Recipe recipe = soundsynth::LoadRecipe(path, instruments);
            soundsynth::SoundFormat format = soundsynth::FormatOf(recipe);
            // Each sound is written before the next is handled, so files already written stay in
            // place if a later recipe throws and ends the run.
            for (const soundsynth::Sound& sound : soundsynth::Render(recipe)) {
                soundsynth::WriteSound(options.out / (sound.name + soundsynth::Extension(format)),
                                       sound.audio, format);
                if (options.measure) PrintMeasurements(sound);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundsynth: %s\n", e.what());
        return 1;
    }
    return 0;
}
