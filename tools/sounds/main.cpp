// sounds <output-dir>
// Writes the feedback sounds: atari.wav, a bright rising three-note chime for a right answer,
// and hazure.wav, a short low buzz that sags in pitch for a wrong one. The correct popup stays
// up 1.2 s and the wrong one 0.7 s, so each sound, silence included, ends before its popup does.

#include "synth.h"
#include "wavefile.h"

#include <cstdio>
#include <filesystem>

namespace {

// Modes of a struck metal bar (1 : 2.76 : 5.40) with an octave for warmth; the high modes die first.
constexpr synth::BellPartial bellPartials[] = {
    {1.00, 1.00, 0.30},
    {2.00, 0.22, 0.16},
    {2.76, 0.30, 0.10},
    {5.40, 0.10, 0.05},
};

// C6, E6, G6: a major arpeggio upwards.
constexpr synth::BellStrike chimeStrikes[] = {
    {0.00, 1046.50, 0.80, 0.6},
    {0.11, 1318.51, 0.85, 0.7},
    {0.22, 1567.98, 1.00, 1.0},
};

constexpr synth::ChimeRecipe atari = {
    .strikes = chimeStrikes,
    .partials = bellPartials,
    .attackSeconds = 0.006,
    .toneSeconds = 1.05,
    .fadeOutSeconds = 0.25,
    .silenceSeconds = 0.07,
    .peak = 0.70,
};

constexpr synth::BuzzRecipe hazure = {
    .startHz = 140.0,
    .endHz = 118.0,
    .detuneRatio = 1.06,
    .evenHarmonics = 0.5,
    .rolloffHz = 2500.0,
    .highestHz = 6000.0,
    .attackSeconds = 0.015,
    .toneSeconds = 0.50,
    .releaseSeconds = 0.09,
    .silenceSeconds = 0.07,
    .peak = 0.55,
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounds <output-dir>\n");
        return 2;
    }
    const std::filesystem::path outputDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outputDir, error);

    const struct {
        const char* fileName;
        std::vector<double> samples;
    } sounds[] = {
        {"atari.wav", synth::chime(atari)},
        {"hazure.wav", synth::buzz(hazure)},
    };
    for (const auto& sound : sounds) {
        const std::filesystem::path path = outputDir / sound.fileName;
        if (!wavefile::writeMono16(path, sound.samples)) {
            std::fprintf(stderr, "sounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
