/*
 * Keeps a date and a time label on a status bar current. Each refresh reads the clock, writes both
 * labels and arms the single-shot timer for the next minute, whose timeout calls refresh again.
 * The constructor's own call to refresh starts this chain.
 */
#include "platform/clockpanels.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace platform {
namespace {

// Wake a little after the boundary, so that the new minute is already there to show.
constexpr int kSlackMs = 20;

QLabel* makePanel(QStatusBar* bar, int width)
{
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setFixedWidth(width);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

}  // namespace

ClockPanels::ClockPanels(QStatusBar* bar, int textWidth, int dateWidth, int timeWidth, Now now)
    : QObject(bar), now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })),
      text_(makePanel(bar, textWidth)), date_(makePanel(bar, dateWidth)), time_(makePanel(bar, timeWidth)),
      timer_(new QTimer(this))
{
    text_->setObjectName(QStringLiteral("textPanel"));
    date_->setObjectName(QStringLiteral("datePanel"));
    time_->setObjectName(QStringLiteral("timePanel"));
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar->addWidget(text_);
    bar->addPermanentWidget(date_);
    bar->addPermanentWidget(time_);

    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire before the boundary
    connect(timer_, &QTimer::timeout, this, &ClockPanels::refresh);
    refresh();
}

int ClockPanels::msecsToNextMinute(const QDateTime& now)
{
    const QTime time = now.time();
    if (!time.isValid())
        return 60'000;
    // The result runs from 1 to 60000: 12:34:56.789 gives 60000 - 56789 = 3211, and an exact
    // boundary gives a whole minute, never 0.
    return 60'000 - (time.second() * 1'000 + time.msec());
}

void ClockPanels::refresh()
{
    // One reading serves both labels and the delay, so they cannot disagree when midnight passes
    // between the calls.
    const QDateTime now = now_();
    date_->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    time_->setText(now.time().toString(QStringLiteral("HH:mm")));
    timer_->start(msecsToNextMinute(now) + kSlackMs);
}

}  // namespace platform
