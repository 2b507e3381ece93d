/*
 * Checks the rock table at compile time and turns its entries into Qt strings and paths. The path
 * functions only build text and never look at the disk. Rock numbers must be 1 to 12, as the
 * lookup has no range check.
 */
#include "data/catalogue.h"

#include <QCoreApplication>

namespace data {

namespace {

constexpr bool buttonNamesAreUnique()
{
    // Only the first buttonCount slots are compared: rocks 7 to 12 leave their second slot with an
    // empty name, and those would count as duplicates of each other.
    for (const Rock& a : kCatalogue)
        for (int i = 0; i < a.buttonCount; ++i)
            for (const Rock& b : kCatalogue)
                for (int j = 0; j < b.buttonCount; ++j)
                    if ((&a != &b || i != j) && a.buttons[i].name == b.buttons[j].name)
                        return false;
    return true;
}
static_assert(buttonNamesAreUnique(), "each rock button has a name of its own");

constexpr bool numberedInOrder()
{
    for (int k = 1; k <= kRockCount; ++k)
        if (kCatalogue[k - 1].number != k)
            return false;
    return true;
}
static_assert(numberedInOrder(), "a rock's place in the catalogue is its number");

QString& dataFilePathOverride()
{
    static QString path;
    return path;
}

}  // namespace

QString rockName(int rockNumber) { return QString::fromUtf8(rock(rockNumber).name); }

QString picturePath(int rockNumber)
{
    return QStringLiteral("gazou/") + QString::fromUtf8(rock(rockNumber).pictureFile);
}

QString dataFilePath()
{
    if (!dataFilePathOverride().isEmpty())
        return dataFilePathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/pelvarodata.csv");
}

void setDataFilePathForTesting(const QString& path) { dataFilePathOverride() = path; }

}  // namespace data
