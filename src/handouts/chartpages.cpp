#include "handouts/chartpages.h"

#include "charts/charttabcontrol.h"
#include "charts/charttabs.h"
#include "data/catalogue.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "handouts/pagetext.h"
#include "handouts/pdfdocument.h"
#include "platform/pictures.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>
#include <string>

namespace handouts {

namespace {

// The charts' own texts stay as the program shows them; where a figure has changed since, the
// page says what pupils learn today.
struct ChartNote {
    int tab;
    const char16_t* text;
};
constexpr ChartNote kNotes[] = {
    {0, u"※「科学的性質」の行は、岩石の化学的性質（SiO2の量による分け方）のことです。"},
    {0, u"※ 玄武岩・はんれい岩の密度は、いまの教科書では約3.0 g/cm3 です。"},
    {3,
     u"※ 火山さいせつ物の大きさの分け方は、いまは 火山灰：2mm以下、火山れき：2～64mm、火山岩塊：64mm以上 "
     u"です（表の 4mm・32mm は古い分け方です）。"},
};

constexpr double kNotePoints = 10.5;
constexpr qreal kGap = 10;
// Thumbnails are decoded for paper: three times the window's pixels is ~290 dpi on the page.
constexpr qreal kPrintPixelRatio = 3;

// A picture as the main window finds it (against the current folder), else beside the program,
// where a command run from another folder still finds the shipped pictures.
QString picturePath(int rockNumber)
{
    const QString relative = data::picturePath(rockNumber);
    if (QFileInfo::exists(relative))
        return relative;
    return QCoreApplication::applicationDirPath() + u'/' + relative;
}

}  // namespace

QStringList chartNotes(int tab)
{
    QStringList notes;
    for (const ChartNote& note : kNotes)
        if (note.tab == tab)
            notes << QString::fromUtf16(note.text);
    return notes;
}

void drawChartPages(PdfDocument& document)
{
    const std::unique_ptr<forms::TabControl> tabs(charts::buildChartTabs(nullptr));
    for (const data::Rock& rock : data::kCatalogue)
        tabs->page(rock.thumbnailTab)
            ->setPicture("Image" + std::to_string(rock.number),
                         platform::loadPicture(picturePath(rock.number), charts::thumbnailBox(rock), kPrintPixelRatio));

    const QFont noteFont = pageFont(kNotePoints);
    for (int tab = 0; tab < charts::kTabCount; ++tab) {
        tabs->setCurrentIndex(tab);
        document.beginPage(QPageLayout::Landscape);
        QPainter& painter = document.painter();
        const QRectF area = document.area();
        const QString notes = chartNotes(tab).join(u'\n');
        const qreal notesHeight = notes.isEmpty() ? 0 : textHeight(painter, noteFont, area.width(), notes) + kGap;

        // The chart as large as the page takes it, centred across, the notes under it.
        const QSizeF room(area.width(), area.height() - notesHeight - kFooterHeight);
        const qreal scale = std::min(room.width() / tabs->width(), room.height() / tabs->height());
        const QSizeF drawn = QSizeF(tabs->size()) * scale;
        const QPointF at(area.left() + (area.width() - drawn.width()) / 2, area.top());
        painter.save();
        painter.translate(at);
        painter.scale(scale, scale);
        tabs->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.restore();

        if (!notes.isEmpty())
            drawText(painter, noteFont, {at.x(), at.y() + drawn.height() + kGap}, drawn.width(), notes);
        drawFooter(painter, area, document.pageNumber());
    }
}

}  // namespace handouts
