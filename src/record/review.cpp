/*
 * Turns one quiz's past answers into a box and a wait for each rock, and draws the next rock from
 * them. reviewHistory seeds the boxes from the carried totals, then replays the kept entries in
 * order through noteAsked and noteEnded. reviewWeights turns that state into weights, and
 * pickForReview walks them to choose a rock. The last two functions read the same boxes to tell
 * which rocks are weakest.
 */
#include "record/review.h"

#include "data/catalogue.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace record {
namespace {

// Box 5 gives 1 << 0 = 1 and box 1 gives 1 << 4 = 16; a box above kBoxes would make the shift
// count negative, which is undefined.
int weightOfBox(int box) { return 1 << (ReviewHistory::kBoxes - box); }

}  // namespace

ReviewHistory reviewHistory(const RecordContents& contents, Activity quiz)
{
    ReviewHistory h;
    // Folded questions keep no order: a rock's box starts from its share right at the first
    // answer, and it counts as asked before every kept question.
    for (const Carried& c : contents.carried) {
        if (c.activity != quiz || c.asked == 0)
            continue;
        // Integer division rounds the share down: 3 of 4 right gives 1 + 12 / 4 = 4, 1 of 3 gives
        // 1 + 4 / 3 = 2, and box 5 needs every question right.
        h.rock(c.rock).box = std::clamp(1 + 4 * c.rightFirst / c.asked, 1, ReviewHistory::kBoxes);
        h.rock(c.rock).asked += c.asked;
        h.questions += c.asked;
    }
    // Needs the full carried total, so it comes after that loop and before the replay, which
    // resets the wait of each rock it asks.
    for (ReviewRock& r : h.rocks)
        r.wait = h.questions;
    for (const Entry& e : contents.entries) {
        if (e.activity != quiz)
            continue;
        noteAsked(h, e.rock);
        noteEnded(h, e.rock, endingOf(e));
    }
    return h;
}

Ending endingOf(const Entry& entry)
{
    if (!entry.wrong.isEmpty())
        return Ending::Missed;  // named right after a wrong name, or left after one
    return entry.right ? Ending::RightFirst : Ending::Left;
}

void noteAsked(ReviewHistory& history, int rock)
{
    for (ReviewRock& r : history.rocks)
        ++r.wait;
    history.rock(rock).wait = 0;
    ++history.rock(rock).asked;
    ++history.questions;
    history.last = rock;
}

void noteEnded(ReviewHistory& history, int rock, Ending ending)
{
    int& box = history.rock(rock).box;
    if (ending == Ending::RightFirst)
        box = std::min(box + 1, ReviewHistory::kBoxes);
    else if (ending == Ending::Missed)
        box = 1;
}

std::array<int, 12> reviewWeights(const ReviewHistory& history)
{
    std::array<int, 12> weights{};
    int longest = -1;
    for (int n = 1; n <= data::kRockCount; ++n)
        if (n != history.last)
            longest = std::max(longest, history.rock(n).wait);
    const bool overdue = longest >= ReviewHistory::kOverdue;
    for (int n = 1; n <= data::kRockCount; ++n) {
        if (n == history.last)
            continue;
        const ReviewRock& r = history.rock(n);
        weights[std::size_t(n - 1)] = overdue ? int(r.wait == longest) : weightOfBox(r.box);
    }
    return weights;
}

int pickForReview(const ReviewHistory& history, float r)
{
    const std::array<int, 12> weights = reviewWeights(history);
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    // Exact in double: r has 24 bits, the total is below 2^8.
    int target = std::min(int(std::floor(double(r) * total)), total - 1);
    // With an empty history all weights are 16 and the total is 192: r = 0.5 gives target 96, six
    // rocks bring it to 0, and rock 7 takes it below zero.
    for (int n = 1; n <= data::kRockCount; ++n) {
        target -= weights[std::size_t(n - 1)];
        if (target < 0)
            return n;
    }
    return data::kRockCount;  // not reached: some rock always has weight
}

namespace {

int lowestBox(const ReviewHistory& history)
{
    int lowest = ReviewHistory::kBoxes;
    for (const ReviewRock& r : history.rocks)
        lowest = std::min(lowest, r.box);
    return lowest;
}

}  // namespace

QList<int> rocksAskedMost(const ReviewHistory& history, int most)
{
    QList<int> rocks;
    // If the lowest box holds only rocks never asked, the list stays empty.
    const int lowest = lowestBox(history);
    for (int n = 1; n <= data::kRockCount && rocks.size() < most; ++n)
        if (history.rock(n).box == lowest && history.rock(n).asked > 0)
            rocks << n;
    return rocks;
}

bool neverAskedAmongMost(const ReviewHistory& history)
{
    const int lowest = lowestBox(history);
    return std::any_of(history.rocks.begin(), history.rocks.end(),
                       [lowest](const ReviewRock& r) { return r.box == lowest && r.asked == 0; });
}

}  // namespace record
