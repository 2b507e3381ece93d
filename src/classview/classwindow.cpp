/*
 * Shows the class summary in a dialog and writes it out as CSV or with the handouts as PDF. A
 * folder, from pickFolder or the browser's file picker, goes to openFolder, which reads it on a
 * worker thread or, without Qt's futures, between the window's own events; both ways end in
 * finishReading. summary_ holds the last finished result, from which showSummary and the exports
 * work. busy_ marks a reading under way and keeps a second from starting. readingEnded is sent
 * after a finished or cancelled reading and for an unreadable folder.
 */
#include "classview/classwindow.h"

#include "classview/classpages.h"
#include "data/catalogue.h"
#include "forms/fonts.h"
#include "platform/filetransfer.h"
#include "record/confusiongrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#if QT_CONFIG(future)
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#endif

namespace classview {
namespace {

using record::Activity;

// The pupils' table: what each column shows of a pupil.
struct Column {
    QString title;
    QString (*text)(const Pupil&);
};
// Positions matter: showSummary aligns columns 0 and 4 to the left by number, so a column moved or
// added here has to be matched there.
const Column kColumns[] = {
    {u"ラベル"_qs, [](const Pupil& p) { return p.label; }},
    {u"クイズの\n問題数"_qs, [](const Pupil& p) { return QString::number(p.summary.questions); }},
    {u"４ヒント\n１回目で正解"_qs, [](const Pupil& p) { return rightFirstText(p.summary, Activity::HintQuiz); }},
    {u"画像\n１回目で正解"_qs, [](const Pupil& p) { return rightFirstText(p.summary, Activity::ImageQuiz); }},
    {u"まちがえやすい岩石\n（→まちがえた名前）"_qs, [](const Pupil& p) { return confusedText(p); }},
};

QLabel* title(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(forms::pGothic(11.25));
    label->setBuddy(buddy);
    return label;
}

QListWidget* list(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setAccessibleName(accessibleName);
    // Long entries wrap to the list's width, which is why the sideways scroll bar can be switched
    // off.
    l->setWordWrap(true);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

}  // namespace

// The reading under way. The watcher lives as long as the window: its own signal ends a reading,
// and it must not be deleted from inside that signal.
struct ClassWindow::Reading {
#if QT_CONFIG(future)
    QFutureWatcher<std::optional<ClassSummary>> watcher;
#endif
    // The sign to stop for builds without futures, looked at after each file; with futures the
    // cancelled future does this work.
    bool cancelled = false;
};

ClassWindow::ClassWindow(QWidget* owner) : QDialog(owner), reading_(std::make_unique<Reading>())
{
    forms::dressLaidOutDialog(*this, u"kurasu"_qs, u"クラスの記録"_qs);
    // These are the default pickers, which setDialogs can replace. An empty path from one of them
    // means there is nothing to open or write now.
    dialogs_.pickFolder = [this](QWidget* parent) {
        if (!platform::savesAsDownload())
            return QFileDialog::getExistingDirectory(parent, u"提出された記録のフォルダーを選ぶ"_qs);
        // The browser has no folders to pick: the teacher picks the files, which come into a
        // folder of the page's memory and are read from there when they are in.
        platform::pickFilesIntoFolder(u"CSV (*.csv)"_qs, kMostBytes, [window = QPointer(this)](const QString& folder) {
            // The files may arrive after the window is gone; the QPointer is null then and they
            // are not opened.
            if (window)
                window->openFolder(folder);
        });
        return QString();
    };
    // The browser: written into the page's memory under the suggested name, then downloaded.
    const auto downloadPath = [](const QString& suggested) { return QDir::temp().filePath(suggested); };
    dialogs_.pickExportPath = [downloadPath](QWidget* parent, const QString& suggested) {
        if (platform::savesAsDownload())
            return downloadPath(suggested);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(parent, u"クラスの記録をCSVに書き出す"_qs,
                                            QDir(documents).filePath(suggested), u"CSV (*.csv)"_qs);
    };
    dialogs_.pickHandoutsPath = [downloadPath](QWidget* parent, const QString& suggested) {
        if (platform::savesAsDownload())
            return downloadPath(suggested);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(parent, u"授業で使うプリントをPDFに書き出す"_qs,
                                            QDir(documents).filePath(suggested), u"PDF (*.pdf)"_qs);
    };

    folderLine_ = new QLabel(u"フォルダー：（まだ選んでいません）"_qs, this);
    folderLine_->setObjectName(u"foruda"_qs);
    folderLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The browser has no folders to pick: the teacher picks files there.
    auto* pick = new QPushButton(platform::savesAsDownload() ? u"ファイルを選ぶ…"_qs : u"フォルダーを選ぶ…"_qs, this);
    pick->setObjectName(u"erabu"_qs);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLine_, 1);
    folderRow->addWidget(pick);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(u"shinkou"_qs);
    progress_->setAccessibleName(u"読みこみの進みぐあい"_qs);
    progress_->setFormat(u"%v / %m ファイル"_qs);
    cancel_ = new QPushButton(u"中止"_qs, this);
    cancel_->setObjectName(u"chuushi"_qs);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancel_);
    // Shown by openFolder while a reading runs, and hidden again by finishReading.
    progress_->hide();
    cancel_->hide();

    status_ = new QLabel(this);
    status_->setObjectName(u"joukyou"_qs);
    status_->setWordWrap(true);

    pupils_ = new QTableWidget(0, int(std::size(kColumns)), this);
    pupils_->setObjectName(u"seito"_qs);
    pupils_->setAccessibleName(u"生徒ごとの成績"_qs);
    pupils_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pupils_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table instead of walking through its cells.
    pupils_->setTabKeyNavigation(false);
    pupils_->verticalHeader()->hide();
    QStringList headers;
    for (const Column& c : kColumns)
        headers << c.title;
    pupils_->setHorizontalHeaderLabels(headers);
    pupils_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pupils_->horizontalHeader()->setStretchLastSection(true);

    grid_ = new record::ConfusionGrid(this);
    grid_->setObjectName(u"kurasumachigai"_qs);
    grid_->setAccessibleName(u"クラスのまちがえやすい組み合わせ"_qs);
    toTeach_ = list(u"fukushuu"_qs, u"クラスで復習したい岩石"_qs, this);
    notes_ = list(u"chuui"_qs, u"ファイルについての注意"_qs, this);

    export_ = new QPushButton(u"CSVに書き出す…"_qs, this);
    export_->setObjectName(u"kakidasu"_qs);
    // There is nothing to write yet; showSummary enables both exports once a pupil is there.
    export_->setEnabled(false);
    handouts_ = new QPushButton(u"プリントをPDFに書き出す…"_qs, this);
    handouts_->setObjectName(u"purinto"_qs);
    handouts_->setEnabled(false);
    auto* close = new QPushButton(u"閉じる"_qs, this);
    close->setObjectName(u"tojiru"_qs);
    close->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(title(u"生徒ごとの成績"_qs, pupils_, this));
    left->addWidget(pupils_, 3);
    left->addWidget(title(u"クラスで復習したい岩石"_qs, toTeach_, this));
    left->addWidget(toTeach_, 2);
    left->addWidget(title(u"ファイルについての注意"_qs, notes_, this));
    left->addWidget(notes_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(title(u"クラスのまちがえやすい組み合わせ"_qs, grid_, this));
    auto* axes = new QLabel(
        u"たて：出された岩石　よこ：答えた名前（数は答えの回数。マスにふれると、何人が何回答えたかが出ます）"_qs, this);
    axes->setWordWrap(true);
    // Makes the long line wrap at the grid's width; otherwise it could widen the right column at
    // the cost of the table on the left.
    axes->setMaximumWidth(grid_->sizeHint().width());
    right->addWidget(axes);
    right->addWidget(grid_, 0, Qt::AlignLeft | Qt::AlignTop);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(export_);
    buttons->addWidget(handouts_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(progressRow);
    layout->addWidget(status_);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1060, 640);

    connect(pick, &QPushButton::clicked, this, &ClassWindow::pickFolder);
    connect(cancel_, &QPushButton::clicked, this, &ClassWindow::cancelReading);
    connect(export_, &QPushButton::clicked, this, &ClassWindow::exportWithDialog);
    connect(handouts_, &QPushButton::clicked, this, &ClassWindow::writeHandoutsWithDialog);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // With the summary still empty this fills in the placeholder lines and the request to choose a
    // folder. It writes to the table, the grid, the lists, the export buttons and the status line,
    // so it has to come after they are made.
    showSummary();
}

ClassWindow::~ClassWindow()
{
    reading_->cancelled = true;
#if QT_CONFIG(future)
    // The reading stops at its next file; the window waits for it rather than leave it running.
    reading_->watcher.disconnect();
    // The order counts. The signals are cut first, so the end of the reading can't call into a
    // window being destroyed. Cancelling then makes the step function return false after the file
    // in hand, which lets the wait below come to an end.
    reading_->watcher.future().cancel();
    reading_->watcher.future().waitForFinished();
#endif
}

// The pickers are replaced as a set; one left empty acts like a dialog that was cancelled.
void ClassWindow::setDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

void ClassWindow::pickFolder()
{
    if (reading())
        return;
    // Empty after a cancelled dialog, and also in the browser, where the file picker calls
    // openFolder itself once the files are in.
    const QString folder = dialogs_.pickFolder ? dialogs_.pickFolder(this) : QString();
    if (!folder.isEmpty())
        openFolder(folder);
}

bool ClassWindow::reading() const { return busy_; }

void ClassWindow::openFolder(const QString& folder)
{
    // Tested here too, because the browser's picker comes in later without passing through
    // pickFolder, and a reading may have begun by then.
    if (reading())
        return;
    folder_ = folder;
    folderLine_->setText(u"フォルダー：%1"_qs.arg(QDir::toNativeSeparators(folder)));
    const FolderListing listing = listFolder(folder);
    if (!listing.readable) {
        // The former class is cleared, so that its figures don't stand under the new folder's
        // name. The status text has to be set after showSummary, which writes one of its own.
        summary_ = {};
        showSummary();
        status_->setText(u"フォルダー %1 を読めません。"_qs.arg(QDir::toNativeSeparators(folder)));
        Q_EMIT readingEnded();
        return;
    }
    progress_->setRange(0, int(listing.files.size()));
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    // Switched off while the reading may still replace summary_; finishReading or showSummary sets
    // them again. summary_ itself is left alone, so that a cancelled reading loses nothing.
    export_->setEnabled(false);
    handouts_->setEnabled(false);
    status_->setText(u"記録を読んでいます…"_qs);
    busy_ = true;
    reading_->cancelled = false;
#if QT_CONFIG(future)
    auto& watcher = reading_->watcher;
    // Drops the connections made for the reading before; otherwise finishReading would run once
    // for each reading started so far. The new ones are made before setFuture, so that no signal
    // of a quick reading is missed.
    watcher.disconnect(this);
    connect(&watcher, &QFutureWatcherBase::progressValueChanged, this, &ClassWindow::showProgress);
    connect(&watcher, &QFutureWatcherBase::finished, this, [this] {
        const auto future = reading_->watcher.future();
        // There is no result when readClass stopped early, and result() must not be asked for one
        // then. A cancel that arrives after the last file counts as cancelled too, even if a
        // result was stored.
        finishReading(future.isCanceled() || future.resultCount() == 0 ? std::nullopt : future.result());
    });
    // The worker gets its own copy of the listing and touches no member of the window. Progress
    // and the end come back as the watcher's signals, handled in the window's thread.
    watcher.setFuture(QtConcurrent::run(
        [](QPromise<std::optional<ClassSummary>>& promise, const FolderListing& listing) {
            promise.setProgressRange(0, int(listing.files.size()));
            std::optional<ClassSummary> read = readClass(listing, [&promise](int done) {
                promise.setProgressValue(done);
                // Asked after each file, so a cancel takes effect once the file in hand has been
                // read.
                return !promise.isCanceled();
            });
            if (read)
                promise.addResult(std::move(read));
        },
        listing));
#else
    // No threads (the browser): the files are read between the window's events, one at a time.
    QPointer<ClassWindow> self(this);
    Reading* running = reading_.get();
    std::optional<ClassSummary> read = readClass(listing, [self, running](int done) {
        // Handling events here lets the cancel button work, but the window may also be closed and
        // deleted meanwhile. running points into the window, so self has to be tested before it,
        // and once more after the loop.
        QCoreApplication::processEvents();
        if (!self || running->cancelled)
            return false;
        self->showProgress(done);
        return true;
    });
    if (self)
        finishReading(std::move(read));
#endif
}

void ClassWindow::cancelReading()
{
    if (!busy_)
        return;
    // This only asks for the stop: busy_ stays true, and no other folder can be opened, until
    // finishReading has run.
    reading_->cancelled = true;
#if QT_CONFIG(future)
    reading_->watcher.future().cancel();
#endif
    status_->setText(u"読みこみを中止しています…"_qs);
}

void ClassWindow::showProgress(int done)
{
    progress_->setValue(done);
    // The total is the bar's maximum, which openFolder set to the number of files listed.
    status_->setText(u"記録を読んでいます…（%1 / %2 ファイル）"_qs.arg(done).arg(progress_->maximum()));
}

void ClassWindow::finishReading(std::optional<ClassSummary> summary)
{
    // Cleared before readingEnded is sent, so that whoever listens can open the next folder at
    // once.
    busy_ = false;
    progress_->hide();
    cancel_->hide();
    if (summary) {
        summary_ = std::move(*summary);
        showSummary();
    } else {
        // The window still holds the last finished class, so the exports come back if that one has
        // pupils.
        export_->setEnabled(!summary_.pupils.isEmpty());
        handouts_->setEnabled(!summary_.pupils.isEmpty());
        status_->setText(u"読みこみを中止しました。もう一度読むときは「フォルダーを選ぶ…」を押してください。"_qs);
    }
    Q_EMIT readingEnded();
}

void ClassWindow::showSummary()
{
    // A smaller count deletes the surplus rows with their items. The table owns what setItem gives
    // it and deletes the item replaced, so repeated calls don't pile up items.
    pupils_->setRowCount(int(summary_.pupils.size()));
    for (int row = 0; row < pupils_->rowCount(); ++row) {
        for (int column = 0; column < int(std::size(kColumns)); ++column) {
            auto* item = new QTableWidgetItem(kColumns[column].text(summary_.pupils[row]));
            // Labels and rock lists are read from the left; the figures between them are centred.
            item->setTextAlignment(column == 0 || column == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            pupils_->setItem(row, column, item);
        }
    }
    // The widget takes plain arrays of numbers, so the pupils are copied out of the cells here, as
    // answers() does for the answers.
    record::ConfusionGrid::Counts pupilCounts{};
    for (std::size_t a = 0; a < pupilCounts.size(); ++a)
        for (std::size_t b = 0; b < pupilCounts.size(); ++b)
            pupilCounts[a][b] = summary_.grid[a][b].pupils;
    grid_->setPupilCounts(pupilCounts);
    grid_->setCounts(summary_.answers());

    toTeach_->clear();
    for (qsizetype i = 0; i < summary_.toTeach.size(); ++i)
        toTeach_->addItem(u"%1．%2"_qs.arg(i + 1).arg(summary_.toTeach[i].text()));
    // An empty ranking can mean that no pupil was read or that nobody missed a first answer; the
    // list of pupils tells which.
    if (summary_.toTeach.isEmpty())
        toTeach_->addItem(summary_.pupils.isEmpty() ? u"まだ記録を読んでいません。"_qs
                                                    : u"１回目でまちがえた答えはありません。"_qs);
    notes_->clear();
    for (const FileNote& note : summary_.notes)
        notes_->addItem(u"%1：%2"_qs.arg(note.fileName, note.why));
    if (summary_.notes.isEmpty())
        notes_->addItem(u"なし"_qs);

    export_->setEnabled(!summary_.pupils.isEmpty());
    handouts_->setEnabled(!summary_.pupils.isEmpty());
    // folder_ is empty until a first folder is opened, so this is the text of a new window. Below,
    // a file used in part, with damaged lines skipped, has a note but isn't counted as unused.
    if (folder_.isEmpty())
        status_->setText(u"提出された記録のあるフォルダーを選んでください。"_qs);
    else
        status_->setText(
            u"%1人の記録を読みました（%2個のファイルから）。使わなかったファイル：%3個。"_qs.arg(summary_.pupils.size())
                .arg(summary_.filesRead)
                .arg(std::count_if(summary_.notes.begin(), summary_.notes.end(),
                                   [](const FileNote& n) { return !n.used; })));
}

bool ClassWindow::exportCsv(const QString& path) const
{
    // QSaveFile puts the new file in place only at commit(), so a failed export leaves an existing
    // file as it was. The writes aren't tested singly, because an error in one of them makes
    // commit() return false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A spreadsheet takes the byte order mark as the sign of UTF-8, and reads the Japanese.
    file.write("\xEF\xBB\xBF");
    file.write(csvText(summary_));
    return file.commit();
}

void ClassWindow::exportWithDialog()
{
    const QString name = u"クラスの記録_%1.csv"_qs.arg(QDate::currentDate().toString(Qt::ISODate));
    const QString path = dialogs_.pickExportPath ? dialogs_.pickExportPath(this, name) : QString();
    // The choice was cancelled, or there is nothing to choose with; neither needs a message.
    if (path.isEmpty())
        return;
    if (!exportCsv(path))
        QMessageBox::warning(this, u"クラスの記録"_qs,
                             u"%1 に書き出せませんでした。"_qs.arg(QDir::toNativeSeparators(path)));
    else
        platform::offerFileAsDownload(path);
}

handouts::Outcome ClassWindow::writeHandouts(const QString& path) const
{
    // The class pages come in through the callback, which draws them from this window's summary_
    // into the document it is handed.
    return handouts::writeHandoutsFile(path, data::dataFilePath(),
                                       [this](handouts::PdfDocument& document) { drawClassPages(document, summary_); });
}

void ClassWindow::writeHandoutsWithDialog()
{
    const QString name = u"授業で使うプリント_%1.pdf"_qs.arg(QDate::currentDate().toString(Qt::ISODate));
    const QString path = dialogs_.pickHandoutsPath ? dialogs_.pickHandoutsPath(this, name) : QString();
    if (path.isEmpty())
        return;
    const handouts::Outcome outcome = writeHandouts(path);
    const QString data = QDir::toNativeSeparators(data::dataFilePath());
    QString why;
    // Success returns at once; the other outcomes differ in the reason they put into the warning
    // below.
    switch (outcome.kind) {
    case handouts::Outcome::Written: platform::offerFileAsDownload(path); return;
    case handouts::Outcome::DataFileUnreadable: why = u"データファイル %1 を読み込めません。"_qs.arg(data); break;
    case handouts::Outcome::DataFileIncomplete:
        why = u"データファイル %1 に見出しの行と１２の岩石の行がそろっていません。"_qs.arg(data);
        break;
    case handouts::Outcome::NotWritten:
        why = u"%1 に書き出せませんでした。"_qs.arg(QDir::toNativeSeparators(path));
        break;
    }
    QMessageBox::warning(this, u"クラスの記録"_qs, why);
}

void openClassWindow(QWidget* owner)
{
    ClassWindow window(owner);
    // A zero timer fires once exec() runs the event loop, so the folder dialog comes up over a
    // window that is already open. exec() returns when the window is closed, and the destructor
    // then waits for a reading still under way.
    QTimer::singleShot(0, &window, &ClassWindow::pickFolder);
    window.exec();
}

}  // namespace classview
