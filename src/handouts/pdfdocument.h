#pragma once
// A PDF of A4 pages, written as it is drawn: each page is begun in the orientation it needs,
// and drawn in units of 1/96 inch (one pixel of a window at scale 1) from the top-left corner
// of the area inside its margins. The margins (12 mm) lie outside what printers leave blank.

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

class QIODevice;

namespace handouts {

inline constexpr qreal kMarginMillimetres = 12;
inline constexpr int kUnitsPerInch = 96;

class PdfDocument
{
public:
    PdfDocument(QIODevice* out, const QString& title);

    // Starts a page; the first call starts the first.
    void beginPage(QPageLayout::Orientation orientation);
    QPainter& painter() { return painter_; }
    // The area inside the margins, from (0, 0).
    QRectF area() const;
    int pageNumber() const { return pages_; }
    // Ends the document; false when the painter could not write it.
    bool finish();

private:
    QPdfWriter writer_;
    QPainter painter_;
    int pages_ = 0;
};

}  // namespace handouts
