#pragma once
// The teacher's handouts as one PDF of A4 pages:
//
//   the five chart tabs (landscape, one page each, rendered from the main window's tab control)
//   the worksheet from the data file in use (portrait, as many pages as its twelve questions take)
//   the worksheet's answer key (portrait, one page)
//   the class's pages, when a class view hands them in
//
// The file is written whole or not at all: a PDF that cannot be finished leaves any file of
// that name as it was. Needs a QApplication (the charts are widgets, never shown).

#include <QString>

#include <functional>

class QIODevice;

namespace handouts {

class PdfDocument;
struct Worksheet;

// Pages drawn after the answer key (the class view's): each begins its pages on `document`.
using MorePages = std::function<void(PdfDocument& document)>;

// Every page onto `out`; false when the PDF could not be written.
bool writeHandouts(QIODevice& out, const Worksheet& sheet, const MorePages& more = {});

struct Outcome {
    enum Kind {
        Written,
        DataFileUnreadable,  // missing, or not a regular file
        DataFileIncomplete,  // the header row and the twelve rocks' rows were not all read
        NotWritten,          // the PDF's file could not be written; `detail` says why
    };
    Kind kind;
    QString detail;
};

// Reads `dataFile` as the four-hint quiz reads it, then writes the handouts to `pdfPath`.
Outcome writeHandoutsFile(const QString& pdfPath, const QString& dataFile, const MorePages& more = {});

}  // namespace handouts
