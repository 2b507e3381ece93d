#pragma once
// The five chart tabs on A4 landscape, one page each, rendered from the main window's own tab
// control, with a note under a chart that keeps figures older than today's textbooks.

#include <QStringList>

namespace handouts {

class PdfDocument;

// The notes printed under tab `tab`'s chart; none where the chart is current.
QStringList chartNotes(int tab);

void drawChartPages(PdfDocument& document);

}  // namespace handouts
