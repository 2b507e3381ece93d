// Until the windows exist: reads the data file beside the executable and lists the rocks.
#include "data/catalogue.h"
#include "data/recordtable.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    data::RecordTable table;
    qint16 recordCount = 0;
    const auto result = data::loadRecordTable(table, recordCount, data::OpenMode::Plain);
    if (result.openFailed()) {
        out << QStringLiteral("読み込みに必要なCSVファイルが見つかりません。") << Qt::endl;
        return 1;
    }
    for (int k = 1; k <= data::kRockCount; ++k)
        out << k << ' ' << table.field(data::dataRowOf(k), 1) << Qt::endl;
    return 0;
}
