/*
 * Adds the record up into per-quiz figures and a table of answers, and derives the CSV text and
 * the review list from them. summarise does the counting, first over the dated entries and then,
 * when no start time is given, over the carried totals. csvText and rocksToReview read the
 * finished Summary, not the record. Rock numbers start at 1 and array places at 0, hence the
 * repeated subtraction of one.
 */
#include "record/summary.h"

#include "data/catalogue.h"

#include <algorithm>

namespace record {
namespace {

// Any activity other than HintQuiz lands in the image quiz's figures, so callers must deal with
// memorization entries first.
RockFigures& figuresOf(Summary& s, Activity quiz, int rock)
{
    return (quiz == Activity::HintQuiz ? s.hintQuiz : s.imageQuiz)[std::size_t(rock - 1)];
}

}  // namespace

std::optional<double> RockFigures::averageHints() const
{
    if (right == 0)
        return std::nullopt;
    return double(hintsTotal) / right;
}

const RockFigures& Summary::figures(Activity quiz, int rock) const
{
    return (quiz == Activity::HintQuiz ? hintQuiz : imageQuiz)[std::size_t(rock - 1)];
}

Summary summarise(const RecordContents& contents, const QDateTime& since)
{
    Summary s;
    const auto row = [](int rock) { return std::size_t(rock - 1); };
    for (const Entry& e : contents.entries) {
        if (since.isValid() && e.when < since)
            continue;
        if (e.activity == Activity::Memorization) {
            ++s.chosen[row(e.rock)];
            s.uncovered[row(e.rock)] += e.uncovered;
            continue;
        }
        RockFigures& f = figuresOf(s, e.activity, e.rock);
        ++s.questions;
        ++f.asked;
        f.wrongAnswers += int(e.wrong.size());
        // Rock 3 answered as 5 and then as 3 adds one to answers[2][4] here and one to
        // answers[2][2] below; it counts as right but not as rightFirst.
        for (int w : e.wrong)
            ++s.answers[row(e.rock)][row(w)];
        if (e.right) {
            ++f.right;
            f.rightFirst += e.wrong.isEmpty();
            // Hints of questions never named right are left out, because averageHints divides by
            // the right answers alone.
            if (e.activity == Activity::HintQuiz)
                f.hintsTotal += e.hints;
            ++s.answers[row(e.rock)][row(e.rock)];
        }
    }
    if (since.isValid())
        return s;
    for (const Carried& c : contents.carried) {
        if (c.activity == Activity::Memorization) {
            s.chosen[row(c.rock)] += c.asked;
            // For memorization, the carried hintsTotal holds the number of rows uncovered.
            s.uncovered[row(c.rock)] += c.hintsTotal;
            continue;
        }
        RockFigures& f = figuresOf(s, c.activity, c.rock);
        s.questions += c.asked;
        f.asked += c.asked;
        f.rightFirst += c.rightFirst;
        f.right += c.right;
        f.hintsTotal += c.hintsTotal;
        s.answers[row(c.rock)][row(c.rock)] += c.right;
        // wrongCounts is indexed by the rock number itself, unlike answers, which starts at 0.
        for (int w = 1; w <= data::kRockCount; ++w) {
            f.wrongAnswers += c.wrongCounts[std::size_t(w)];
            s.answers[row(c.rock)][row(w)] += c.wrongCounts[std::size_t(w)];
        }
    }
    return s;
}

QDateTime startOfWeek(const QDateTime& now)
{
    const QDate today = now.toLocalTime().date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 1 − 3 = −2 days
    // and a Monday stays put.
    return QDateTime(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
}

QByteArray csvText(const Summary& s)
{
    QByteArray text = "quiz,rock,asked,right_first,wrong_answers,avg_hints\n";
    for (Activity quiz : {Activity::HintQuiz, Activity::ImageQuiz}) {
        for (const data::Rock& rock : data::kCatalogue) {
            const RockFigures& f = s.figures(quiz, rock.number);
            text += quiz == Activity::HintQuiz ? "hint," : "image,";
            text += QByteArray(rock.name.data(), qsizetype(rock.name.size())) + ',' + QByteArray::number(f.asked) +
                ',' + QByteArray::number(f.rightFirst) + ',' + QByteArray::number(f.wrongAnswers) + ',';
            // The comma before this field is already written, so image quiz rows, and hint quiz
            // rows with nothing named right, end in an empty column.
            if (quiz == Activity::HintQuiz && f.averageHints())
                text += QByteArray::number(*f.averageHints(), 'f', 2);
            text += '\n';
        }
    }
    return text;
}

QList<ReviewItem> rocksToReview(const Summary& s, int most)
{
    QList<ReviewItem> items;
    for (int rock = 1; rock <= data::kRockCount; ++rock) {
        ReviewItem item;
        item.rock = rock;
        for (Activity quiz : {Activity::HintQuiz, Activity::ImageQuiz}) {
            const RockFigures& f = s.figures(quiz, rock);
            item.asked += f.asked;
            item.missed += f.asked - f.rightFirst;
        }
        if (item.missed == 0)
            continue;
        int often = 0;
        for (int w = 1; w <= data::kRockCount; ++w) {
            const int n = s.answers[std::size_t(rock - 1)][std::size_t(w - 1)];
            // The strict comparison keeps the lowest rock number on a tie; if the misses were all
            // questions left unanswered, mistakenFor stays 0.
            if (w != rock && n > often) {
                often = n;
                item.mistakenFor = w;
            }
        }
        items << item;
    }
    // The larger share missed first (compared without division), then more misses, then
    // catalogue order.
    std::stable_sort(items.begin(), items.end(), [](const ReviewItem& a, const ReviewItem& b) {
        // 2 missed of 4 against 1 of 3 compares 2 × 3 = 6 with 1 × 4 = 4, so the first leads; 2 of
        // 4 against 1 of 2 ties at 4, and the greater number of misses decides.
        const qint64 left = qint64(a.missed) * b.asked, right = qint64(b.missed) * a.asked;
        return left != right ? left > right : a.missed > b.missed;
    });
    if (items.size() > most)
        items.resize(most);
    return items;
}

}  // namespace record
