/*
 * Builds the handout PDF from a data file and saves it. The records are loaded and checked before
 * the output is opened, so unusable data leaves an earlier PDF as it was; the open file then goes
 * to writeHandouts, which draws the pages in their printed order.
 */
#include "handouts/handouts.h"

#include "handouts/chartpages.h"
#include "handouts/pdfdocument.h"
#include "handouts/worksheet.h"
#include "handouts/worksheetpages.h"

#include <QSaveFile>

namespace handouts {

bool writeHandouts(QIODevice& out, const Worksheet& sheet, const MorePages& more)
{
    PdfDocument document(&out, u"Tessimora：授業で使うプリント"_qs);
    drawChartPages(document);
    drawWorksheet(document, sheet);
    drawAnswerKey(document, sheet);
    if (more)
        more(document);
    return document.finish();
}

Outcome writeHandoutsFile(const QString& pdfPath, const QString& dataFile, const MorePages& more)
{
    data::RecordTable table;
    qint16 recordCount = 0;
    const data::LoadResult read = data::loadRecordTable(table, recordCount, data::OpenMode::Plain, dataFile);
    if (read.openFailed())
        return {Outcome::DataFileUnreadable, {}};
    const std::optional<Worksheet> sheet = worksheetFrom(table, completeRecords(read, recordCount));
    if (!sheet)
        return {Outcome::DataFileIncomplete, {}};

    // QSaveFile writes to a temporary file and replaces `pdfPath` only in commit(), so a failure
    // while drawing also keeps the earlier PDF.
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return {Outcome::NotWritten, file.errorString()};
    if (!writeHandouts(file, *sheet, more)) {
        file.cancelWriting();
        return {Outcome::NotWritten, file.errorString()};
    }
    if (!file.commit())
        return {Outcome::NotWritten, file.errorString()};
    return {Outcome::Written, {}};
}

}  // namespace handouts
