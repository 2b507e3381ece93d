/*
 * Compares two rocks on one modal card. compareFields decides which fields appear, in what order
 * and which are marked; the constructor turns that list into table rows between the pictures above
 * and the close button below. Index 0 stands for the rock asked and 1 for the answer throughout
 * the constructor, so names, roles, pictures and texts stay in step. The texts are copied into the
 * widgets while the card is built, and it keeps no reference to the record table afterwards.
 */
#include "study/kurabete.h"

#include "data/catalogue.h"
#include "data/recordtable.h"
#include "forms/fonts.h"
#include "forms/units.h"
#include "platform/pictures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace study {
namespace {

constexpr int kNameField = 1;
// 種類 to 化石の有無 describe the rock; 英名, 名前の由来 and その他 are shown after them.
constexpr int kFirstDescribing = 3;
constexpr int kLastDescribing = 9;
constexpr int kOtherFields[] = {2, 10, 11};
constexpr QSize kPictureSize{200, 150};
const QColor kDiffering{0xFF, 0xF0, 0xB0};  // a light yellow behind both texts of a field that differs

// A header cell with no text still gives the row a title: field 4 becomes （4）.
QString fieldTitle(const data::RecordTable& table, int field)
{
    const QString title = table.field(data::kHeaderRow, field);
    return title.isEmpty() ? u"（%1）"_qs.arg(field) : title;
}

}  // namespace

// The texts are compared exactly, so a single differing space marks the field. Ten rows result,
// seven compared and three not, and a row's index is not its field number: row 0 is field 3 and
// row 7 is field 2.
QList<ComparedField> compareFields(const data::RecordTable& table, int asked, int answered)
{
    QList<ComparedField> rows;
    for (int field = kFirstDescribing; field <= kLastDescribing; ++field)
        rows.append(
            {field, table.field(data::dataRowOf(asked), field) != table.field(data::dataRowOf(answered), field)});
    for (int field : kOtherFields)
        rows.append({field, false});
    return rows;
}

kurabete::kurabete(const data::RecordTable& table, int asked, int answered, QWidget* owner) : QDialog(owner)
{
    forms::dressLaidOutDialog(*this, u"kurabete"_qs, u"くらべてみよう"_qs);

    const int rocks[2] = {asked, answered};
    const QString names[2] = {data::rockName(asked), data::rockName(answered)};
    // The four-argument arg fills the places in one pass, so a percent sign inside a name or title
    // is not taken for another place.
    heading_ =
        new QLabel(u"出された岩石は「%1」。あなたが最初に答えたのは「%2」。"
                   "●は、%3から%4までで２つの岩石がちがうところです。"_qs.arg(
                       names[0], names[1], fieldTitle(table, kFirstDescribing), fieldTitle(table, kLastDescribing)),
                   this);
    heading_->setObjectName(u"midashi"_qs);
    heading_->setFont(forms::pGothic(11.25));
    heading_->setWordWrap(true);

    auto* pictureRow = new QHBoxLayout;
    const QString roles[2] = {u"出された岩石"_qs, u"最初に答えた名前"_qs};
    for (int c = 0; c < 2; ++c) {
        auto* column = new QVBoxLayout;
        auto* caption = new QLabel(u"%1：%2"_qs.arg(roles[c], names[c]), this);
        caption->setFont(forms::pGothic(11.25));
        caption->setAlignment(Qt::AlignCenter);
        pictures_[c] = new QLabel(this);
        pictures_[c]->setObjectName(c == 0 ? u"Image1"_qs : u"Image2"_qs);
        pictures_[c]->setFixedSize(kPictureSize);
        pictures_[c]->setAlignment(Qt::AlignCenter);
        pictures_[c]->setAccessibleName(names[c] + u"の写真"_qs);
        const QImage image = platform::loadPicture(data::picturePath(rocks[c]), kPictureSize, devicePixelRatioF());
        // The label keeps its fixed size either way, so a picture that fails to load leaves the
        // layout unchanged, with the message in its place.
        if (image.isNull())
            pictures_[c]->setText(u"写真を読み込めません"_qs);
        else
            pictures_[c]->setPixmap(QPixmap::fromImage(image));
        column->addWidget(caption);
        column->addWidget(pictures_[c], 0, Qt::AlignHCenter);
        pictureRow->addLayout(column);
    }

    const QList<ComparedField> rows = compareFields(table, asked, answered);
    table_ = new QTableWidget(int(rows.size()), 3, this);
    table_->setObjectName(u"hikaku"_qs);
    table_->setAccessibleName(u"%1と%2のくらべ"_qs.arg(names[0], names[1]));
    table_->setHorizontalHeaderLabels({fieldTitle(table, kNameField), names[0], names[1]});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the close button instead of going from cell to cell.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(true);
    // No sideways scrolling is needed: the titles take their own width, the two rock columns share
    // the rest, and longer texts wrap and make their row taller.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < rows.size(); ++row) {
        const int field = rows[row].field;
        const bool differs = rows[row].marked;
        const QString texts[2] = {table.field(data::dataRowOf(asked), field),
                                  table.field(data::dataRowOf(answered), field)};
        if (differs)
            differing_ << field;
        const QString title = fieldTitle(table, field);
        auto* titleItem = new QTableWidgetItem(differs ? u"● "_qs + title : title);
        // Assistive technology gets the word （ちがう） after the title in place of the ● sign.
        titleItem->setData(Qt::AccessibleTextRole, differs ? title + u"（ちがう）"_qs : title);
        table_->setItem(row, 0, titleItem);
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // The spoken text names the rock and the field, so a cell makes sense when read alone;
            // an empty text is spoken as なし.
            item->setData(Qt::AccessibleTextRole,
                          u"%1の%2：%3"_qs.arg(names[c], title, texts[c].isEmpty() ? u"なし"_qs : texts[c]));
            if (differs)
                item->setBackground(kDiffering);
            table_->setItem(row, c + 1, item);
        }
    }

    auto* close = new QPushButton(u"とじる"_qs, this);
    close->setObjectName(u"tojiru"_qs);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(pictureRow);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    setTabOrder(table_, close);
    // About the size of the quizzes it opens over.
    resize(forms::px(11730), forms::px(7710));
    // The focus starts on the button, not in the table, so Space or Enter closes the card at once.
    close->setFocus();
}

void showComparison(QWidget* over, const data::RecordTable& table, int asked, int answered)
{
    kurabete card(table, asked, answered, over);
    card.exec();
}

}  // namespace study
