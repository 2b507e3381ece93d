#pragma once

#include <span>
#include <vector>

// Additive synthesis of the two feedback sounds. Each sound is described by a recipe of plain
// numbers, rendered at wavefile::sampleRate, normalised to its peak and followed by silence,
// so that a player that stops at the last sample never cuts the tone.
namespace synth {

// One mode of a struck bar: frequency as a multiple of the note's, its level and how fast it dies.
struct BellPartial {
    double ratio;
    double amplitude;
    double decaySeconds;  // time constant of the exponential decay
};

// One strike of the chime.
struct BellStrike {
    double onsetSeconds;
    double frequency;
    double gain;
    double decayScale;  // stretches every partial's decay (the last note rings longest)
};

struct ChimeRecipe {
    std::span<const BellStrike> strikes;
    std::span<const BellPartial> partials;
    double attackSeconds;  // raised-cosine onset of each strike: soft, but still a strike
    double toneSeconds;    // sound up to the end of the fade-out
    double fadeOutSeconds;
    double silenceSeconds;
    double peak;  // largest sample after normalisation, in (0, 1)
};

// A band-limited buzzer tone (square with some saw), bending from startHz to endHz.
struct BuzzRecipe {
    double startHz;
    double endHz;
    double detuneRatio;    // a second voice this much higher: their fast beating makes the buzz rough
    double evenHarmonics;  // level of the even harmonics relative to the odd ones (0 = square)
    double rolloffHz;      // harmonics fade as exp(-f / rolloffHz): a dull, not a harsh, buzz
    double highestHz;      // no harmonic above this (keeps far below Nyquist)
    double attackSeconds;
    double toneSeconds;
    double releaseSeconds;
    double silenceSeconds;
    double peak;
};

std::vector<double> chime(const ChimeRecipe& recipe);
std::vector<double> buzz(const BuzzRecipe& recipe);

}  // namespace synth
