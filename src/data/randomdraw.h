#pragma once
// Every random choice (the rock to study, the rock asked about, the hint panel uncovered)
// reseeds from the wall clock and then draws floor(scale × r) until the value is allowed.
// The seed is minutes × 100 + seconds: the hour never enters it.

#include <QTime>

#include <functional>
#include <initializer_list>
#include <memory>
#include <random>

namespace data {

// Uniform single-precision values in [0, 1), reseedable from a number.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseed(float seed) = 0;
    virtual float next() = 0;
};

// The process's generator: 24 random bits scaled by 2^-24, so r < 1 holds exactly.
// A reseed mixes the new seed into the current state, so two draws seeded in the same
// second need not repeat each other.
class MersenneSource final : public RandomSource
{
public:
    void reseed(float seed) override;
    float next() override;

private:
    std::mt19937 engine_{5489u};
};

using Clock = std::function<QTime()>;

// The seed of a time of day: "hh:mm:ss" → mmss read as a number (10:23:45 → 2345).
int clockSeed(const QTime& time);

void seedFromClock();
// Draws floor(scale × r) until it is one of `allowed`. At least one of them must lie in
// [0, scale), or the draw could never end: the program stops with a message instead.
int drawUntilAllowed(int scale, std::initializer_list<int> allowed);
// A rock number 1..12, freshly seeded.
int pickRandomRock();
// The generator's next value r, 0 ≤ r < 1, for a caller that weighs its own choices.
float nextValue();

// For tests: replace the clock or the generator; an empty function or nullptr restores the real one.
void setClockForTesting(Clock clock);
void setRandomSourceForTesting(std::unique_ptr<RandomSource> source);

}  // namespace data
