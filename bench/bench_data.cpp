// One read of the shipped data file into a record table, beside a bare read and decode
// of the same bytes.
#include "benchkit.h"
#include "data/catalogue.h"
#include "data/recordtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // scripts/bench runs this from the program's laid-out folder.
    const QString path = QDir::current().filePath(u"pelvarodata.csv"_qs);
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "no data file at %s\n", qPrintable(path));
        return 1;
    }
    constexpr int kRuns = 2001;
    data::RecordTable table;
    qint16 count = 0;
    const double load =
        medianMicroseconds(kRuns, [&] { data::loadRecordTable(table, count, data::OpenMode::Plain, path); });
    QString sink;
    const double bare = medianMicroseconds(kRuns, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        sink = QStringDecoder("windows-31j").decode(file.readAll());
    });
    report("loadRecordTable (shipped file)", load, "QFile::readAll + QStringDecoder", bare);
    return count == 13 ? 0 : 1;
}
