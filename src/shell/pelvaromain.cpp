#include "shell/pelvaromain.h"

#include "charts/charttabcontrol.h"
#include "charts/charttabs.h"
#include "data/catalogue.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "help/helpviewer.h"
#include "platform/clockpanels.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/programend.h"
#include "platform/singleinstance.h"
#include "shell/appicon.h"
#include "shell/setsumei.h"
#include "shell/studyrecord.h"
#include "shell/ver.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "study/studywindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <map>

namespace {

using forms::kLightBlue;
using forms::px;

const QString kHelpFileName = QStringLiteral("pelvaro.chm");

QString& lockPath()
{
    static QString path;
    return path;
}

}  // namespace

LoadStart::LoadStart(qreal devicePixelRatio) : instance_(std::make_unique<platform::SingleInstance>(lockPath()))
{
    // The lock first: a second copy reads no picture.
    othersRunning_ = !instance_->acquire();
    if (othersRunning_)
        return;
    QList<platform::PictureBatch::Request> requests;
    for (const data::Rock& rock : data::kCatalogue)
        requests.append({data::picturePath(rock.number), charts::thumbnailBox(rock), devicePixelRatio});
    thumbnails_.start(std::move(requests));
}

LoadStart::~LoadStart() = default;

void pelvaromain::setLockPathForTesting(const QString& path) { lockPath() = path; }

pelvaromain::pelvaromain(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      surface_(new forms::Surface(kLightBlue)), SSTab1(charts::buildChartTabs(surface_))
{
    setObjectName(QStringLiteral("pelvaromain"));
    setAttribute(Qt::WA_DeleteOnClose);  // releases the single-instance lock on the way out
    setWindowTitle(QStringLiteral("Tessimora"));
    setWindowIcon(appIcon());
    setFont(forms::pGothic());
    buildMenus();
    setCentralWidget(surface_);

    SSTab1->setGeometry(forms::pxRect(240, 120, 10815, 6615));

    // The 18 rock buttons open the card of their rock, the rock number as the id: a group for
    // each tab, since the arrow keys move the focus within a button's group, and a group across
    // the tabs would take it to a button of a tab out of sight.
    std::map<int, QButtonGroup*> rockButtons;
    for (const data::Rock& rock : data::kCatalogue)
        for (int i = 0; i < rock.buttonCount; ++i) {
            const data::RockButton& b = rock.buttons[std::size_t(i)];
            QButtonGroup*& group = rockButtons[b.tab];
            if (!group) {
                group = new QButtonGroup(this);
                group->setExclusive(false);
                connect(group, &QButtonGroup::idClicked, this, &pelvaromain::openCard);
            }
            group->addButton(forms::control<QPushButton>(SSTab1->page(b.tab), b.name), rock.number);
        }

    // The launchers on the last tab; each click returns when its study window has closed.
    forms::Surface* launchers = SSTab1->page(charts::kTabCount - 1);
    connect(forms::control<QPushButton>(launchers, charts::kMemorizationLauncher), &QPushButton::clicked, this,
            [this] { study::openStudyWindow<mondai1>(this); });
    connect(forms::control<QPushButton>(launchers, charts::kHintQuizLauncher), &QPushButton::clicked, this,
            [this] { study::openStudyWindow<mondai2>(this); });
    connect(forms::control<QPushButton>(launchers, charts::kImageQuizLauncher), &QPushButton::clicked, this,
            [this] { study::openStudyWindow<mondai3>(this); });

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedHeight(px(375));
    clock_ = new platform::ClockPanels(bar, px(8055), px(1440), px(1440));

    // The client area below the menu bar, status bar included.
    resize(px(11265), menuBar()->sizeHint().height() + px(7380));
}

pelvaromain::~pelvaromain() = default;

void pelvaromain::buildMenus()
{
    QMenu* faileme = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    faileme->setObjectName(QStringLiteral("faileme"));
    // The study record, read afresh at each opening, without the command line or the desktop's
    // launcher action.
    QAction* kirokume =
        faileme->addAction(QStringLiteral("学習の記録(&R)"), this, [this] { shell::openRecordWindow(this); });
    kirokume->setObjectName(QStringLiteral("kirokume"));
    faileme->addSeparator();
    QAction* endme = faileme->addAction(QStringLiteral("終了(&X)"), this, &pelvaromain::exitWithConfirmation);
    endme->setObjectName(QStringLiteral("endme"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("help"));
    QAction* helpme = help->addAction(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this, &pelvaromain::showHelp);
    helpme->setObjectName(QStringLiteral("helpme"));
    QAction* verme = help->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), this, &pelvaromain::showVersion);
    verme->setObjectName(QStringLiteral("verme"));
}

void pelvaromain::showAfterLoad(QWidget* splash, std::unique_ptr<LoadStart> start)
{
    if (!load(splash, std::move(start)))
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    show();
}

bool pelvaromain::load(QWidget* splash, std::unique_ptr<LoadStart> start)
{
    if (splash)
        splash->close();

    if (!start)
        start = std::make_unique<LoadStart>(surface_->devicePixelRatioF());
    instance_ = std::move(start->instance_);
    if (start->othersRunning()) {
        platform::showMessage(nullptr, platform::kAlreadyRunning);
        platform::endProgram();
        return false;
    }

    if (loadThumbnails(start->thumbnails_))
        helpFile_ = kHelpFileName;
    else
        platform::showMessage(nullptr, platform::kPictureInvalid);
    return true;
}

bool pelvaromain::loadThumbnails(platform::PictureBatch& thumbnails)
{
    // In rock order, though decoded all at once: the first picture that fails stops the rest,
    // and what was decoded after it is dropped unseen.
    for (const data::Rock& rock : data::kCatalogue) {
        const QImage picture = thumbnails.take(rock.number - 1);
        if (picture.isNull()) {
            thumbnails.cancel();
            return false;
        }
        SSTab1->page(rock.thumbnailTab)->setPicture("Image" + std::to_string(rock.number), picture);
    }
    return true;
}

void pelvaromain::openCard(int rockNumber)
{
    const data::LoadResult read = data::loadRecordTable(table_, recordCount_, data::OpenMode::Plain);
    if (!platform::dataFileReadable(read, this))
        return;
    currentRow_ = qint16(data::dataRowOf(rockNumber));

    setsumei card(this);
    getdata(card);

    const QImage picture =
        platform::loadPicture(data::picturePath(rockNumber), card.pictureSize(), card.devicePixelRatioF());
    if (picture.isNull()) {
        platform::showMessage(this, platform::kPictureInvalid);
        return;
    }
    card.setPicture(picture, data::rockName(rockNumber));
    card.exec();
}

void pelvaromain::getdata(setsumei& card)
{
    for (int field = 1; field <= data::RecordTable::kFieldsPerRecord; ++field)
        card.setField(field, table_.field(currentRow_, field));
}

void pelvaromain::exitWithConfirmation()
{
    if (platform::confirmExit(this))
        platform::endProgram();
}

void pelvaromain::showHelp() { platform::showHelp(this, helpFile_); }

void pelvaromain::showVersion()
{
    ver dialog(this);
    dialog.exec();
}

void pelvaromain::closeEvent(QCloseEvent* event)
{
    // Closing the window by its close box ends the program without a question.
    event->accept();
    QCoreApplication::quit();
}
