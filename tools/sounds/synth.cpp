/*
 * Renders the two sounds as mono samples by adding sines, with no state kept between calls. Each
 * renderer sums its voices at whatever level results, shapes the ends with raisedCosine, then
 * hands the tone to finish, which sets the level and adds the silence. The fade has to come before
 * finish, since the peak is measured on the faded tone.
 */
#include "synth.h"

#include "wavefile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample: 0.07 s at 44100 Hz gives 3087.
std::size_t sampleCount(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * wavefile::sampleRate));
}

// 0 → 1 along half a cosine: no corner at either end, so no click.
double raisedCosine(double x)
{
    // The clamp lets callers pass times outside the ramp: before it the result is 0, after it 1.
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Scales the tone to the wanted peak and appends the silence.
std::vector<double> finish(std::vector<double> tone, double peak, double silenceSeconds)
{
    double largest = 0.0;
    for (double s : tone)
        largest = std::max(largest, std::abs(s));
    // An all-zero or empty tone has no peak to scale by, and dividing would give NaN.
    if (largest > 0.0) {
        for (double& s : tone)
            s *= peak / largest;
    }
    tone.resize(tone.size() + sampleCount(silenceSeconds), 0.0);
    return tone;
}

}  // namespace

std::vector<double> chime(const ChimeRecipe& recipe)
{
    const std::size_t length = sampleCount(recipe.toneSeconds);
    std::vector<double> tone(length, 0.0);

    for (const BellStrike& strike : recipe.strikes) {
        const std::size_t first = sampleCount(strike.onsetSeconds);
        // A strike starting at or after the end of the tone adds nothing; earlier ones ring on
        // under later ones.
        for (std::size_t i = first; i < length; ++i) {
            const double t = static_cast<double>(i - first) / wavefile::sampleRate;
            const double onset = raisedCosine(t / recipe.attackSeconds);
            double sum = 0.0;
            for (const BellPartial& p : recipe.partials) {
                const double decay = std::exp(-t / (p.decaySeconds * strike.decayScale));
                sum += p.amplitude * decay * std::sin(twoPi * strike.frequency * p.ratio * t);
            }
            tone[i] += strike.gain * onset * sum;
        }
    }

    const double fadeStart = recipe.toneSeconds - recipe.fadeOutSeconds;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / wavefile::sampleRate;
        // With a 1.05 s tone and a 0.25 s fade, samples before 0.80 s keep their full level.
        tone[i] *= 1.0 - raisedCosine((t - fadeStart) / recipe.fadeOutSeconds);
    }
    return finish(std::move(tone), recipe.peak, recipe.silenceSeconds);
}

std::vector<double> buzz(const BuzzRecipe& recipe)
{
    const std::size_t length = sampleCount(recipe.toneSeconds);
    std::vector<double> tone(length, 0.0);

    // Each voice keeps its own phase, so the pitch bend stays continuous.
    const double voices[] = {1.0, recipe.detuneRatio};
    for (double voice : voices) {
        double phase = 0.0;
        for (std::size_t i = 0; i < length; ++i) {
            // Stays just below 1, so endHz is approached but not quite reached. Halfway from 140
            // to 118 Hz the pitch is about 128.5 Hz, the geometric mean.
            const double progress = static_cast<double>(i) / static_cast<double>(length);
            // Exponential glide: an even downward bend in pitch.
            const double hz = voice * recipe.startHz * std::pow(recipe.endHz / recipe.startHz, progress);
            double sum = 0.0;
            // The count of harmonics grows as the pitch falls: 42 at 140 Hz under a 6000 Hz limit,
            // 50 at 118 Hz.
            for (int n = 1; n * hz < recipe.highestHz; ++n) {
                const double level = (n % 2 == 1 ? 1.0 : recipe.evenHarmonics) / n;
                sum += level * std::exp(-n * hz / recipe.rolloffHz) * std::sin(n * phase);
            }
            tone[i] += sum;
            // Dropping whole turns keeps the phase small and leaves sin(n * phase) unchanged,
            // because n is an integer.
            phase = std::fmod(phase + twoPi * hz / wavefile::sampleRate, twoPi);
        }
    }

    const double releaseStart = recipe.toneSeconds - recipe.releaseSeconds;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / wavefile::sampleRate;
        tone[i] *=
            raisedCosine(t / recipe.attackSeconds) * (1.0 - raisedCosine((t - releaseStart) / recipe.releaseSeconds));
    }
    return finish(std::move(tone), recipe.peak, recipe.silenceSeconds);
}

}  // namespace synth
