/*
 * Finds the picture files that belong to a rock and draws one to show. scanSpecimens lists the
 * folder and sorts names into numbered specimens and refused ones. drawSpecimen sees only numbers;
 * its caller supplies the random values and the attempt to show.
 */
#include "data/specimens.h"

#include "data/catalogue.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace data {

SpecimenScan scanSpecimens(int rockNumber, const QString& folder)
{
    const QString file = QString::fromUtf8(rock(rockNumber).pictureFile);
    const QString stem = file.left(file.lastIndexOf(u'.'));
    SpecimenScan scan;
    scan.specimens << Specimen{1, folder + u'/' + file};

    // Listed rather than probed by number: a gap costs nothing, and a near miss can be named.
    // Sorted by name, so that of two spellings of one number (sa-2.jpg, sa-2.JPG) the same wins.
    static const QRegularExpression extra(u"^-([1-9][0-9]*)\\.jpe?g$"_qs, QRegularExpression::CaseInsensitiveOption);
    std::map<int, QString> found;
    const QStringList names = QDir(folder).entryList({stem + u"-*"_qs}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = extra.match(name.mid(stem.size()));
        // Digits too large for an int also give 0, which the range test refuses.
        const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (number < kFirstExtraSpecimen || number > kLastSpecimen || found.contains(number))
            scan.refused << name;
        else
            found[number] = name;
    }
    // The map runs by number, so 9 comes before 10, unlike in name order.
    for (const auto& [number, name] : found)
        scan.specimens << Specimen{number, folder + u'/' + name};
    return scan;
}

int drawSpecimen(const QList<int>& present, int last, const std::function<float()>& next,
                 const std::function<bool(int specimen)>& shows)
{
    QList<int> left = present;
    while (!left.isEmpty()) {
        QList<int> pool = left;
        // `last` leaves only the pool, not `left`: with {1, 2} and last 1, a failing 2 still lets
        // 1 be tried.
        if (pool.size() >= 2)
            pool.removeOne(last);
        int pick = pool.front();
        if (pool.size() >= 2) {
            const auto count = float(pool.size());
            // The min keeps the index inside the pool should the product reach count.
            pick = pool[qsizetype(std::min(std::floor(count * next()), count - 1))];
        }
        if (shows(pick))
            return pick;
        if (pick == 1)
            return 0;
        left.removeOne(pick);
    }
    // Reached when `present` was empty or every specimen failed and none was 1.
    return 0;
}

}  // namespace data
