#include "shell/opening.h"

#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "shell/appicon.h"
#include "shell/pelvaromain.h"
#include "version/version.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {

using namespace forms;

// Light edges at the top and left, dark at the bottom and right: a raised, borderless window.
constexpr Control kControls[] = {
    picture("Image1", {240, 480, 480, 480}),
    roundRect("Shape1", {960, 240, 2535, 975}, kNavy, 2),
    label("Label1", "Tessimora", {1080, 480, 2295, 300}, kNavy, kNoColour, 12, Centred),
    label("Label3", version::kCaption, {1080, 840, 2280, 300}, kNavy, kNoColour, 11.25, Centred),
    line("Line2", 0, 0, 3720, 0, kLightGrey, 3),
    line("Line3", 0, 1440, 0, 0, kLightGrey, 3),
    line("Line1", 0, 1440, 3720, 1440, kDarkGrey, 3),
    line("Line4", 3720, 1440, 3720, 0, kDarkGrey, 2),
};
static_assert(namesAreUnique(kControls));

}  // namespace

opening::opening(QWidget* parent) : Surface(kLightBlue, parent), Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("opening"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool);
    setFont(pGothic());
    setFixedSize(px(3735), px(1455));
    buildForm(this, kControls);
    QImage emblem = appEmblem(qRound(px(480) * devicePixelRatioF()));
    emblem.setDevicePixelRatio(devicePixelRatioF());
    setPicture("Image1", emblem);

    Timer1->setSingleShot(true);
    Timer1->setInterval(kIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &opening::showMainWindow);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// A main window built but never shown (the splash closed before its tick) goes with it.
opening::~opening() { delete main_; }

void opening::showEvent(QShowEvent* event)
{
    Surface::showEvent(event);
    Timer1->start();
}

void opening::paintEvent(QPaintEvent* event)
{
    Surface::paintEvent(event);
    // Once the splash is drawn, the rest of its half second is spent decoding the thumbnails
    // (on the other cores; where there are none, between other steps) and building the main
    // window, so that the tick only loads and shows it. Never drawn (minimized), the tick does it
    // all. A second copy builds nothing: its load step only says so.
    if (!loadBegun_) {
        loadBegun_ = true;
        start_ = std::make_unique<LoadStart>(devicePixelRatioF());
        if (!start_->othersRunning())
            QTimer::singleShot(0, this, [this] {
                if (!main_ && start_)
                    main_ = new pelvaromain;
            });
    }
}

void opening::showMainWindow()
{
    // The main window lives for the whole run; its load step closes this splash.
    pelvaromain* main = main_ ? std::exchange(main_, nullptr) : new pelvaromain;
    main->showAfterLoad(this, std::move(start_));
}
