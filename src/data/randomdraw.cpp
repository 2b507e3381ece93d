/*
 * Draws random whole numbers from one generator that this file's functions share. The clock and
 * the generator live in a single function-local state, so a replacement set for a test reaches
 * later seeding and draws. Seeding and drawing are separate steps, and pickRandomRock joins them.
 */
#include "data/randomdraw.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace data {

namespace {

struct DrawState {
    Clock clock;
    std::unique_ptr<RandomSource> source = std::make_unique<MersenneSource>();
};

DrawState& state()
{
    static DrawState s;
    return s;
}

QTime now() { return state().clock ? state().clock() : QTime::currentTime(); }

}  // namespace

void MersenneSource::reseed(float seed)
{
    // engine_() runs before seed() replaces the state, so the old state feeds the new one.
    std::seed_seq sequence{std::uint32_t(seed), std::uint32_t(engine_())};
    engine_.seed(sequence);
}

// The shift leaves 24 bits, which a float holds exactly; all 32 could round up to 1.
float MersenneSource::next() { return float(engine_() >> 8) * 0x1p-24f; }

int clockSeed(const QTime& time)
{
    const QString text = time.toString(QStringLiteral("HH:mm:ss"));
    // An invalid time formats as empty text and gives seed 0.
    return (text.mid(3, 2) + text.right(2)).toInt();
}

void seedFromClock() { state().source->reseed(float(clockSeed(now()))); }

int drawUntilAllowed(int scale, std::initializer_list<int> allowed)
{
    // A draw gives 0 .. scale - 1 only: with nothing allowed there, it would never end.
    if (std::none_of(allowed.begin(), allowed.end(), [scale](int n) { return 0 <= n && n < scale; }))
        qFatal("drawUntilAllowed: no allowed value lies in [0, %d)", scale);
    for (;;) {
        const float r = state().source->next();
        // With scale 100, r = 0.125 gives 12; r = 0.5 gives 50.
        const int n = int(std::floor(float(scale) * r));
        if (std::find(allowed.begin(), allowed.end(), n) != allowed.end())
            return n;
    }
}

int pickRandomRock()
{
    seedFromClock();
    return drawUntilAllowed(100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

float nextValue() { return state().source->next(); }

void setClockForTesting(Clock clock) { state().clock = std::move(clock); }

void setRandomSourceForTesting(std::unique_ptr<RandomSource> source)
{
    state().source = source ? std::move(source) : std::make_unique<MersenneSource>();
}

}  // namespace data
