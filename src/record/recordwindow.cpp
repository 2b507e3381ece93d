/*
 * Shows the study record in a dialog: figures per rock, a grid of mixed-up names, rocks to go over
 * first and a status line, with buttons to save, clear and review. reload reads the file into
 * contents_, and showSummary works out what is on show from that copy, so a change of period needs
 * no new read. The lines on what a review will ask come from the same copy but ignore the period.
 * Reviews and the class view open through functions set from outside, and their buttons stay
 * hidden until those are given.
 */
#include "record/recordwindow.h"

#include "data/catalogue.h"
#include "forms/fonts.h"
#include "forms/units.h"
#include "platform/filetransfer.h"
#include "record/confusiongrid.h"
#include "record/handin.h"
#include "record/recorder.h"
#include "version/version.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace record {
namespace {

// The table's columns: what each shows of a rock.
enum Column { HintAsked, HintRightFirst, HintAverage, ImageAsked, ImageRightFirst, Chosen, kColumns };
// Indexed by Column, so the titles must stay in the order of the enum. The line breaks keep the
// columns narrow, as each is sized to its contents.
const QString kColumnTitles[kColumns] = {
    u"４ヒント\n出題"_qs, u"４ヒント\n１回目で正解"_qs, u"４ヒント\n正解までの\n平均ヒント数"_qs,
    u"画像\n出題"_qs,     u"画像\n１回目で正解"_qs,     u"暗記練習\n選んだ回数"_qs,
};

// The buddy ties the heading to the widget it describes, a link that assistive tools can follow.
QLabel* title(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(forms::pGothic(11.25));
    label->setBuddy(buddy);
    return label;
}

// True only when the erase button itself was clicked. Enter at the start and Escape both land on
// the keep button, so a stray key cannot clear the record.
bool confirmClear(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, u"学習の記録"_qs,
                    u"これまでの学習の記録をすべて消します。消した記録はもどせません。よろしいですか？"_qs,
                    QMessageBox::NoButton, parent);
    QPushButton* erase = box.addButton(u"消す"_qs, QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(u"やめる"_qs, QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == erase;
}

// Null means the dialog was cancelled, while an empty string means it was accepted with nothing
// typed; the caller stops only on null.
std::optional<QString> askLabel(QWidget* parent, const QString& remembered)
{
    bool ok = false;
    const QString label =
        QInputDialog::getText(parent, u"記録をファイルに保存"_qs,
                              u"出席番号と名前（先生に出すファイルにつきます。空のままでもかまいません）："_qs,
                              QLineEdit::Normal, remembered, &ok);
    return ok ? std::optional(label) : std::nullopt;
}

// Proposes the name inside the Documents folder. The result is empty when the dialog is cancelled.
QString pickSavePath(QWidget* parent, const QString& suggestedName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, u"記録をファイルに保存"_qs, QDir(documents).filePath(suggestedName),
                                        u"CSV (*.csv)"_qs);
}

}  // namespace

// file_ is the window's own RecordFile on the folder, separate from the object the quizzes append
// through, so the window also works while recording is off. The widgets are made once here and
// filled by the reload at the end, which has to come last because it touches the table, grid,
// list, labels and clear button.
RecordWindow::RecordWindow(const QString& folder, QWidget* owner) : QDialog(owner), file_(folder)
{
    forms::dressLaidOutDialog(*this, u"kiroku"_qs, u"学習の記録"_qs);

    auto* thisWeek = new QRadioButton(u"今週（月曜日から）"_qs, this);
    auto* all = new QRadioButton(u"すべて"_qs, this);
    period_ = new QButtonGroup(this);
    // The button ids are the Period values themselves, which is what lets period() cast the
    // checked id straight back.
    period_->addButton(thisWeek, ThisWeek);
    period_->addButton(all, All);
    // One button must be checked before the first reload: with none checked the group's id is -1,
    // which is no Period.
    all->setChecked(true);
    auto* periodRow = new QHBoxLayout;
    auto* periodTitle = new QLabel(u"期間："_qs, this);
    periodRow->addWidget(periodTitle);
    periodRow->addWidget(thisWeek);
    periodRow->addWidget(all);
    periodRow->addStretch();

    table_ = new QTableWidget(data::kRockCount, kColumns, this);
    table_->setObjectName(u"seiseki"_qs);
    table_->setAccessibleName(u"岩石ごとの成績"_qs);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of walking through its cells, so the tab order set below holds;
    // the arrow keys still move between cells.
    table_->setTabKeyNavigation(false);
    QStringList headers, rocks;
    for (const QString& t : kColumnTitles)
        headers << t;
    for (int n = 1; n <= data::kRockCount; ++n)
        rocks << data::rockName(n);
    table_->setHorizontalHeaderLabels(headers);
    table_->setVerticalHeaderLabels(rocks);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // No scroll bars are needed because showSummary fixes the table's size to its full contents.
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    grid_ = new ConfusionGrid(this);
    grid_->setObjectName(u"machigai"_qs);

    review_ = new QListWidget(this);
    review_->setObjectName(u"fukushuu"_qs);
    review_->setAccessibleName(u"先に復習しよう"_qs);
    review_->setWordWrap(true);
    review_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    status_ = new QLabel(this);
    status_->setObjectName(u"joukyou"_qs);
    status_->setWordWrap(true);

    reviewHint_ = new QPushButton(u"苦手な岩石で４ヒントクイズ"_qs, this);
    reviewHint_->setObjectName(u"nigate4hint"_qs);
    reviewImage_ = new QPushButton(u"苦手な岩石で画像クイズ"_qs, this);
    reviewImage_->setObjectName(u"nigategazou"_qs);
    reviewLine_ = new QLabel(this);
    reviewLine_->setObjectName(u"nigate"_qs);
    reviewLine_->setWordWrap(true);
    reviewLine_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Hidden until setReviewOpener gives something for them to open.
    for (QPushButton* b : {reviewHint_, reviewImage_})
        b->hide();
    reviewLine_->hide();

    clear_ = new QPushButton(u"記録を消す"_qs, this);
    clear_->setObjectName(u"kesu"_qs);
    save_ = new QPushButton(u"記録をファイルに保存"_qs, this);
    save_->setObjectName(u"hozon"_qs);
    classView_ = new QPushButton(u"クラスの記録を見る"_qs, this);
    classView_->setObjectName(u"kurasu"_qs);
    classView_->hide();
    // The real dialogs are the default; setSaveDialogs can put in others, so that saving can run
    // without a window waiting for input.
    saveDialogs_ = {askLabel, pickSavePath};
    auto* close = new QPushButton(u"閉じる"_qs, this);
    close->setObjectName(u"tojiru"_qs);
    close->setDefault(true);

    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(title(u"岩石ごとの成績"_qs, table_, this));
    tableColumn->addWidget(table_);
    tableColumn->addWidget(title(u"先に復習しよう"_qs, review_, this));
    // The table has a fixed size, so the stretch gives the spare height of this column to the
    // list.
    tableColumn->addWidget(review_, 1);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(title(u"まちがえやすい組み合わせ"_qs, grid_, this));
    auto* axes = new QLabel(
        u"たて：出された岩石　よこ：答えた名前（緑は正解、赤はまちがい。濃いほど、その岩石の答えの中での割合が大きい）"_qs,
        this);
    axes->setWordWrap(true);
    // As wide as the grid and as tall as its lines are there: a wrapped text's height is not
    // counted when a window is sized, and the grid's last row would be cut off.
    axes->setFixedWidth(grid_->sizeHint().width());
    axes->setMinimumHeight(axes->heightForWidth(axes->width()));
    gridColumn->addWidget(axes);
    gridColumn->addWidget(grid_, 0, Qt::AlignLeft | Qt::AlignTop);
    gridColumn->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(tableColumn, 1);
    columns->addSpacing(12);
    columns->addLayout(gridColumn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear_);
    buttons->addWidget(save_);
    buttons->addStretch();
    buttons->addWidget(classView_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodRow);
    layout->addLayout(columns, 1);
    auto* reviewRow = new QHBoxLayout;
    reviewRow->addWidget(reviewHint_);
    reviewRow->addWidget(reviewImage_);
    reviewRow->addStretch();
    layout->addLayout(reviewRow);
    layout->addWidget(reviewLine_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    // Each call puts its second widget right after its first, so the calls form one chain and a
    // new widget has to be linked in on both sides. The order differs from the order of creation:
    // the list comes before the grid.
    setTabOrder(thisWeek, all);
    setTabOrder(all, table_);
    setTabOrder(table_, review_);
    setTabOrder(review_, grid_);
    setTabOrder(grid_, reviewHint_);
    setTabOrder(reviewHint_, reviewImage_);
    setTabOrder(reviewImage_, reviewLine_);
    setTabOrder(reviewLine_, clear_);
    setTabOrder(clear_, save_);
    setTabOrder(save_, classView_);
    setTabOrder(classView_, close);

    // idClicked comes from a user's click and not from setChecked, which is why setPeriod calls
    // showSummary itself.
    connect(period_, &QButtonGroup::idClicked, this, &RecordWindow::showSummary);
    connect(clear_, &QPushButton::clicked, this, &RecordWindow::clearRecord);
    connect(save_, &QPushButton::clicked, this, &RecordWindow::saveToFile);
    // The opener is looked up at the moment of the click, so one set after construction, or
    // replaced later, is the one used.
    connect(classView_, &QPushButton::clicked, this, [this] {
        if (classViewOpener_)
            classViewOpener_(this);
    });
    connect(reviewHint_, &QPushButton::clicked, this, [this] { review(Activity::HintQuiz); });
    connect(reviewImage_, &QPushButton::clicked, this, [this] { review(Activity::ImageQuiz); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    reload();
}

RecordWindow::Period RecordWindow::period() const { return Period(period_->checkedId()); }

void RecordWindow::setPeriod(Period period)
{
    period_->button(period)->setChecked(true);
    showSummary();
}

// The only place where contents_ is filled. Whatever may have changed the file has to be followed
// by a call here, or the window goes on showing the earlier reading.
void RecordWindow::reload()
{
    contents_ = file_.read();
    showSummary();
}

void RecordWindow::showSummary()
{
    const bool all = period() == All;
    // An invalid start time stands for no lower bound, so the whole record counts; otherwise the
    // start of the current week is worked out afresh at each call.
    summary_ = summarise(contents_, all ? QDateTime() : startOfWeek(QDateTime::currentDateTime()));

    // The table takes ownership of the item and deletes the one it replaces, so filling the same
    // cells again at each refresh leaks nothing.
    const auto cell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        table_->setItem(row, column, item);
    };
    // Rocks are numbered from 1 and rows from 0, so rock 1 goes to row 0; chosen is indexed from 0
    // as well.
    for (int n = 1; n <= data::kRockCount; ++n) {
        const RockFigures& hint = summary_.figures(Activity::HintQuiz, n);
        const RockFigures& image = summary_.figures(Activity::ImageQuiz, n);
        const std::optional<double> average = hint.averageHints();
        cell(n - 1, HintAsked, QString::number(hint.asked));
        cell(n - 1, HintRightFirst, QString::number(hint.rightFirst));
        // Without an average a dash is shown, to keep it apart from a real number; 2.333 would
        // show as 2.3.
        cell(n - 1, HintAverage, average ? QString::number(*average, 'f', 1) : u"－"_qs);
        cell(n - 1, ImageAsked, QString::number(image.asked));
        cell(n - 1, ImageRightFirst, QString::number(image.rightFirst));
        cell(n - 1, Chosen, QString::number(summary_.chosen[std::size_t(n - 1)]));
    }
    // The whole table in view, without scrolling: twelve rows and six short columns.
    table_->resizeColumnsToContents();
    // The size is added up by hand from the header, the frame on both sides and the columns or
    // rows: a header of 80, a frame of 1 and six columns of 60 make 80 + 2 + 360 = 442. It is done
    // at each refresh because longer numbers can widen a column.
    int width = table_->verticalHeader()->sizeHint().width() + 2 * table_->frameWidth();
    for (int c = 0; c < kColumns; ++c)
        width += table_->columnWidth(c);
    int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    for (int r = 0; r < data::kRockCount; ++r)
        height += table_->rowHeight(r);
    table_->setFixedSize(width, height);
    grid_->setCounts(summary_.answers);

    review_->clear();
    for (const ReviewItem& item : rocksToReview(summary_)) {
        // Each arg fills the lowest marker still left, so the order must stay name, asked, missed:
        // 8 asked and 3 missed reads 8問中3問.
        QString text = u"%1　%2問中%3問は１回目で正解できなかった"_qs.arg(data::rockName(item.rock))
                           .arg(item.asked)
                           .arg(item.missed);
        // 0 means there is no rock to name as the usual mix-up, and the remark is left out.
        if (item.mistakenFor)
            text += u"（%1とまちがえやすい）"_qs.arg(data::rockName(item.mistakenFor));
        review_->addItem(text);
    }
    // An empty list gets a line of text instead, chosen by whether the period holds any questions
    // at all.
    if (review_->count() == 0)
        review_->addItem(summary_.questions ? u"どの問題も１回目で正解できました。"_qs
                                            : u"まだクイズの記録がありません。"_qs);

    QString status;
    // Only an unreadable file is reported here. A missing one, as before the first answer, takes
    // the other branch and appears as a count of questions.
    if (contents_.state == RecordContents::State::Unreadable)
        status = u"記録のファイルを読み込めません：%1"_qs.arg(QDir::toNativeSeparators(file_.path()));
    else
        status = u"%1のクイズ：%2問。"_qs.arg(all ? u"これまで"_qs : u"今週"_qs).arg(summary_.questions);
    if (contents_.skipped)
        status += u"　こわれた行を%1行とばしました。"_qs.arg(contents_.skipped);
    // This comes from the running program's recorder and not from the file, so it can follow
    // either wording above, even when the file itself reads well.
    if (const QDateTime since = recordingFailingSince(); since.isValid())
        status += u"　%1から、記録を書きこめていません。"_qs.arg(since.toString(u"M月d日 H:mm"_qs));
    // Replaces whatever stood there, so the message of a finished save lasts only until the next
    // refresh.
    status_->setText(status);
    // A file with the first line of another version also counts as unreadable, and clearing would
    // replace it with a bare first line.
    clear_->setEnabled(contents_.state != RecordContents::State::Unreadable);
    showReviewLine();
}

// An empty function hides the two buttons and the line again, so the same call serves to switch
// review on and off.
void RecordWindow::setReviewOpener(ReviewOpener opener)
{
    opener_ = std::move(opener);
    for (QWidget* w : std::initializer_list<QWidget*>{reviewHint_, reviewImage_, reviewLine_})
        w->setVisible(bool(opener_));
    showReviewLine();
}

// Why review asks what it asks: the rocks it will ask most in each quiz, from the whole record.
void RecordWindow::showReviewLine()
{
    QStringList lines;
    for (Activity quiz : {Activity::HintQuiz, Activity::ImageQuiz}) {
        // Built from contents_ as a whole and separately for each quiz, so the period buttons do
        // not change these lines.
        const ReviewHistory history = reviewHistory(contents_, quiz);
        const QString title = quiz == Activity::HintQuiz ? u"４ヒントクイズ"_qs : u"画像クイズ"_qs;
        // Tested before the empty history: an unreadable record has no entries either and would
        // otherwise be described as not yet begun.
        if (contents_.state == RecordContents::State::Unreadable) {
            lines << u"%1：記録を読み込めないので、ふつうのクイズと同じように出します。"_qs.arg(title);
            continue;
        }
        if (history.empty()) {
            lines << u"%1：まだ記録がないので、ふつうのクイズと同じように出します。"_qs.arg(title);
            continue;
        }
        QStringList names;
        for (int rock : rocksAskedMost(history))
            names << data::rockName(rock);
        // With some history there are three cases: no names, so only rocks not asked yet are
        // mentioned; names together with such rocks; or names alone.
        if (names.isEmpty())
            lines << u"%1：まだ出ていない岩石を多く出します。"_qs.arg(title);
        else if (neverAskedAmongMost(history))
            lines << u"%1：%2と、まだ出ていない岩石を多く出します。"_qs.arg(title, names.join(u'・'));
        else
            lines << u"%1：%2を多く出します。"_qs.arg(title, names.join(u'・'));
    }
    reviewLine_->setText(lines.join(u'\n'));
}

void RecordWindow::setClassViewOpener(ClassViewOpener opener)
{
    classViewOpener_ = std::move(opener);
    classView_->setVisible(bool(classViewOpener_));
}

void RecordWindow::setSaveDialogs(SaveDialogs dialogs) { saveDialogs_ = std::move(dialogs); }

// Asks for the label first, then either hands the file over as a download or asks for a path and
// writes there. The chosen period is not passed on, so it has no effect on what is saved.
void RecordWindow::saveToFile()
{
    const std::optional<QString> label = saveDialogs_.askLabel(this, rememberedLabel(file_.folder()));
    if (!label)
        return;
    // Remembered even when the save is then cancelled: the pupil gave it once.
    rememberLabel(file_.folder(), *label);
    // Taken once, so that the date in the header and the one given for the file name agree even if
    // midnight passes while a dialog is open.
    const QDate today = QDate::currentDate();
    const HandInHeader header{cleanLabel(*label), today, QString::fromUtf8(version::kCaption)};
    // Decided before a path is asked for, since a download has none to pick.
    if (platform::savesAsDownload()) {
        // The browser's memory is gone with the page: the file is handed over as a download.
        const std::optional<QByteArray> bytes = handInBytes(file_, header);
        if (!bytes) {
            QMessageBox::warning(this, u"学習の記録"_qs, u"記録のファイルを読み込めないので、保存できません。"_qs);
            return;
        }
        const QString name = handInFileName(*label, today);
        platform::offerDownload(*bytes, name);
        status_->setText(u"記録を %1 としてダウンロードしました。"_qs.arg(name));
        return;
    }
    const QString path = saveDialogs_.pickSavePath(this, handInFileName(*label, today));
    if (path.isEmpty())
        return;
    // The record being unreadable and the target not being writable are told apart because only
    // the second can be helped by choosing another place. After either the window stays open and
    // the save can be started again.
    switch (saveHandIn(file_, path, header)) {
    case SaveResult::Saved:
        status_->setText(u"記録を %1 に保存しました。"_qs.arg(QDir::toNativeSeparators(path)));
        break;
    case SaveResult::RecordUnreadable:
        QMessageBox::warning(this, u"学習の記録"_qs, u"記録のファイルを読み込めないので、保存できません。"_qs);
        break;
    case SaveResult::NotWritten:
        QMessageBox::warning(
            this, u"学習の記録"_qs,
            u"%1 に保存できませんでした。ほかの場所を選んでください。"_qs.arg(QDir::toNativeSeparators(path)));
        break;
    }
}

// The history handed over is from the last reading. The reload picks up entries written before
// opener_ returns, so an opener is expected to return when the review is over.
void RecordWindow::review(Activity quiz)
{
    if (!opener_)
        return;
    opener_(quiz, reviewHistory(contents_, quiz), this);
    reload();
}

void RecordWindow::clearRecord()
{
    if (!confirmClear(this))
        return;
    // clear fails when the lock is not had in time or the file cannot be replaced. The reload
    // follows in both cases, so the window shows the file as it now stands.
    if (!file_.clear())
        QMessageBox::warning(this, u"学習の記録"_qs, u"記録を消せませんでした。"_qs);
    reload();
}

}  // namespace record
