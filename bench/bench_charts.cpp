// A click on the busiest chart tab until it is painted, beside the same graphic items painted
// straight into an image with QPainter in the same run (the floor no widget can beat).
#include "benchkit.h"
#include "charts/charttabs.h"
#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "forms/units.h"
#include "shell/pelvaromain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

constexpr int kBusiestTab = 0;  // the most graphic items of the five
constexpr int kRuns = 41;

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// The floor: each item painted bottom up with plain QPainter calls, fonts made beforehand.
void paintStraight(QImage& image, const std::vector<forms::GraphicItem>& items, const std::vector<QFont>& fonts,
                   QColor ground)
{
    QPainter p(&image);
    p.fillRect(image.rect(), ground);
    for (std::size_t i = items.size(); i-- > 0;) {
        const forms::GraphicItem& item = items[i];
        const forms::Control& c = item.control;
        switch (c.kind) {
        case forms::Kind::Rect: {
            const qreal inset = c.lineWidth / 2.0;
            p.setPen(QPen(forms::colour(c.fore), c.lineWidth));
            p.setBrush(forms::colour(c.back));
            p.drawRect(QRectF(item.rect()).adjusted(inset, inset, -inset, -inset));
            break;
        }
        case forms::Kind::Line:
            p.setPen(QPen(forms::colour(c.fore), c.lineWidth, (c.flags & forms::Dotted) ? Qt::DotLine : Qt::SolidLine,
                          Qt::FlatCap));
            p.drawLine(forms::pxPoint(c.at.left, c.at.top), forms::pxPoint(c.at.width, c.at.height));
            break;
        case forms::Kind::Label:
            if (c.back != forms::kNoColour)
                p.fillRect(item.rect(), forms::colour(c.back));
            p.setPen(forms::colour(c.fore));
            p.setFont(fonts[i]);
            p.drawText(item.rect(), ((c.flags & forms::Centred) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                       item.text);
            break;
        case forms::Kind::Picture:
            if (!item.picture.isNull())
                p.drawImage(item.rect(), item.picture);
            break;
        default: break;
        }
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    QTemporaryDir lockDir;
    pelvaromain::setLockPathForTesting(lockDir.filePath(u"tessimora.lock"_qs));

    pelvaromain main;
    main.show();
    (void)QTest::qWaitForWindowExposed(&main);
    forms::TabControl* tabs = main.tabs();

    // From the launcher tab to the busiest chart, until the tab control has painted.
    std::vector<double> switches;
    for (int run = 0; run < kRuns; ++run) {
        tabs->setCurrentIndex(4);
        tabs->repaint();
        QElapsedTimer timer;
        timer.start();
        tabs->setCurrentIndex(kBusiestTab);
        tabs->repaint();
        switches.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }

    forms::Surface* page = tabs->page(kBusiestTab);
    const auto& items = page->items();
    std::vector<QFont> fonts;
    for (const forms::GraphicItem& item : items)
        fonts.push_back(forms::pGothic(item.control.points > 0 ? item.control.points : forms::kDefaultPointSize));
    QImage image(tabs->size() * tabs->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(tabs->devicePixelRatio());
    const QColor ground = page->palette().color(QPalette::Window);
    const double straight = medianMicroseconds(kRuns, [&] { paintStraight(image, items, fonts, ground); });

    char what[96];
    std::snprintf(what, sizeof what, "switch to tab %d until painted (%zu items)", kBusiestTab, items.size());
    report(what, median(switches), "its items painted straight into a QImage", straight);
    // The same page painted by the kit into an image (items and buttons), without the
    // window system's show, hide and flush.
    QImage rendered(image.size(), QImage::Format_ARGB32_Premultiplied);
    const double kitPaint = medianMicroseconds(kRuns, [&] { page->render(&rendered); });
    report("tab 0 rendered into a QImage by the kit", kitPaint, "its items painted straight into a QImage", straight);

    // The switch's floor: its items, and its buttons drawn by the style, straight into the image.
    const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
    const double withButtons = medianMicroseconds(kRuns, [&] {
        paintStraight(image, items, fonts, ground);
        QPainter p(&image);
        for (QPushButton* button : buttons) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.rect = button->geometry();
            p.setFont(button->font());
            button->style()->drawControl(QStyle::CE_PushButton, &option, &p, button);
        }
    });
    char floorName[96];
    std::snprintf(floorName, sizeof floorName, "its floor: its items and %lld buttons painted straight into a QImage",
                  qlonglong(buttons.size()));
    std::snprintf(what, sizeof what, "switch to tab %d until painted (vs. its floor)", kBusiestTab);
    report(what, median(switches), floorName, withButtons);
    return 0;
}
