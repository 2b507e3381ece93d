// Simulated pupils: how many questions the review picker takes, against the normal draw, until
// every rock is named right at the first answer with a chance of at least 0.9. The same pupils
// (the same starting chances and the same dice) meet both.
//
// Pupil model "learning": rock r starts with a chance p0(r) of a right first answer, drawn
// evenly from [0.05, 0.6] for each pupil; each question on r moves its chance a third of the
// way to 1 (p ← p + (1 − p) / 3), whatever the answer. Model "forgetting": the same, and each
// question on another rock takes back 0.2 % of what r had learnt (p ← p0 + (p − p0) × 0.998).
// A question's first answer is right with the rock's chance before the question; the picker
// hears right-first or missed, as it hears the quiz. Counted: questions until every rock's
// chance is ≥ 0.9 at once (at most 4000).
#include "benchkit.h"
#include "record/review.h"

#include <array>
#include <cstdio>
#include <random>

namespace {

constexpr int kPupils = 300;
constexpr int kCap = 4000;
constexpr double kGoal = 0.9;
constexpr double kLearn = 1.0 / 3.0;
constexpr double kKeep = 0.998;

struct Pupil {
    std::array<double, 12> start{}, chance{};
    std::mt19937 dice;
};

Pupil pupil(unsigned seed)
{
    Pupil p{{}, {}, std::mt19937(seed)};
    std::uniform_real_distribution<double> start(0.05, 0.6);
    for (std::size_t r = 0; r < 12; ++r)
        p.start[r] = p.chance[r] = start(p.dice);
    return p;
}

bool allKnown(const Pupil& p)
{
    for (double c : p.chance)
        if (c < kGoal)
            return false;
    return true;
}

// Questions until every rock is known; `review` picks with the review picker, else evenly
// (the normal draw, which may ask the same rock again at once).
int questionsUntilKnown(Pupil p, bool review, bool forgets, unsigned drawSeed)
{
    std::mt19937 draws(drawSeed);
    std::uniform_real_distribution<float> r(0.0f, 1.0f);
    std::uniform_real_distribution<double> coin(0.0, 1.0);
    record::ReviewHistory history;
    for (int q = 1; q <= kCap; ++q) {
        const int rock = review ? record::pickForReview(history, r(draws)) : 1 + int(draws() % 12);
        const std::size_t i = std::size_t(rock - 1);
        const bool rightFirst = coin(p.dice) < p.chance[i];
        if (forgets)
            for (std::size_t o = 0; o < 12; ++o)
                if (o != i)
                    p.chance[o] = p.start[o] + (p.chance[o] - p.start[o]) * kKeep;
        p.chance[i] += (1.0 - p.chance[i]) * kLearn;
        record::noteAsked(history, rock);
        record::noteEnded(history, rock, rightFirst ? record::Ending::RightFirst : record::Ending::Missed);
        if (allKnown(p))
            return q;
    }
    return kCap;
}

void simulate(const char* what, bool forgets)
{
    double review = 0, normal = 0;
    for (unsigned n = 0; n < kPupils; ++n) {
        const Pupil p = pupil(1000 + n);
        review += questionsUntilKnown(p, true, forgets, 7 * n + 1);
        normal += questionsUntilKnown(p, false, forgets, 7 * n + 1);
    }
    report(what, review / kPupils, "the normal draw, the same pupils (questions)", normal / kPupils);
}

}  // namespace

int main()
{
    simulate("simulated pupils, learning: questions until every rock >= 0.9 with the review picker", false);
    simulate("simulated pupils, learning and forgetting: questions until every rock >= 0.9 with the review picker",
             true);
    return 0;
}
