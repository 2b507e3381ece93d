#include "handouts/pdfdocument.h"

#include "version/version.h"

#include <QMarginsF>
#include <QPageSize>

namespace handouts {

PdfDocument::PdfDocument(QIODevice* out, const QString& title) : writer_(out)
{
    writer_.setTitle(title);
    writer_.setCreator(u"Tessimora "_qs + QString::fromUtf8(version::kCaption));
    // At the windows' own 96 units an inch, fonts given in points and widgets rendered from the
    // screen keep their proportions; the drawing stays vector, so print quality does not depend on it.
    writer_.setResolution(kUnitsPerInch);
    writer_.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                    QPageLayout::Millimeter));
}

void PdfDocument::beginPage(QPageLayout::Orientation orientation)
{
    // The layout applies to the page begun next: set it before the first page, or before newPage.
    writer_.setPageOrientation(orientation);
    if (pages_ == 0)
        painter_.begin(&writer_);
    else
        writer_.newPage();
    ++pages_;
    painter_.resetTransform();
}

QRectF PdfDocument::area() const
{
    return QRectF(QPointF(0, 0), writer_.pageLayout().paintRectPixels(kUnitsPerInch).size());
}

bool PdfDocument::finish()
{
    if (pages_ == 0)
        return false;
    return painter_.end();
}

}  // namespace handouts
