#pragma once
// Several specimens of one rock: the catalogue's picture (specimen 1, gazou/<name>.jpg) and any
// further ones beside it, gazou/<name>-2.jpg … gazou/<name>-99.jpg, found in the folder each time
// they are asked for, so that a school's own photographs count without a rebuild.
//
//   gazou/ ──findSpecimens──> 1, and every N in 2..99 whose file is there (gaps are no matter)
//          ──drawSpecimen──> an even draw among them, never the one shown last time when there
//                            are two or more; one that will not show is passed over
//
// A name the pattern does not take (sa-02.jpg, sa-1.jpg, sa-100.jpg, sa-2.png) is no specimen;
// the teacher's check names it. The extension may be .jpg or .jpeg in any case.

#include <QList>
#include <QString>

#include <functional>

namespace data {

inline constexpr int kFirstExtraSpecimen = 2;
inline constexpr int kLastSpecimen = 99;

struct Specimen {
    int number = 1;  // 1: the catalogue's picture
    QString path;    // as found, relative to the folder's parent ("gazou/sa-2.jpg")
    bool operator==(const Specimen&) const = default;
};

struct SpecimenScan {
    QList<Specimen> specimens;  // by number; the catalogue's picture first, whether or not it is there
    QStringList refused;        // file names that look like a specimen of the rock but are none
};

// The specimens of rock `rockNumber` in `folder` (default: gazou against the current directory).
// The catalogue's picture always comes first, even when missing: its failure has its own message.
SpecimenScan scanSpecimens(int rockNumber, const QString& folder = QStringLiteral("gazou"));
inline QList<Specimen> findSpecimens(int rockNumber, const QString& folder = QStringLiteral("gazou"))
{
    return scanSpecimens(rockNumber, folder).specimens;
}

// Which specimen to show of those numbered `present`: an even draw (one value of `next`, only
// when there is a choice) among them, leaving out `last` while two or more are left. Each drawn
// specimen is tried with `shows`; one that fails is passed over and the draw repeats among the
// rest. Specimen 1 ends the search whatever `shows` says. Returns the specimen shown, or 0 when
// specimen 1 would not show (the caller reports it as it always has).
int drawSpecimen(const QList<int>& present, int last, const std::function<float()>& next,
                 const std::function<bool(int specimen)>& shows);

}  // namespace data
