/*
 * Lays out a fixed card from one table of controls and fills it by control name. The constructor
 * passes the table to FormDialog; after that a caller writes the texts field by field with
 * setField and the image with setPicture, in either order, since neither depends on the other. The
 * strings the methods build or hold must match names in the table, so renaming a control means
 * changing both places.
 */
#include "shell/setsumei.h"

#include <QPushButton>

namespace {

using namespace forms;

// The bytes run blue, green, red from the high end: C0, E0, FF is red 255, green 224, blue 192, a
// pale orange.
constexpr quint32 kLightOrange = 0x00C0E0FF;
constexpr double kLabelPt = 9.75;
constexpr double kBoxPt = 11.25;
constexpr Flags kBox = NoBorder | ReadOnly;
constexpr Flags kScrolling = kBox | MultiLine | VScroll;

constexpr Control label(std::string_view name, std::string_view text, Twips at, quint32 back)
{
    return forms::label(name, text, at, kBlack, back, kLabelPt, RightAligned);
}

// Text1 to Text11 carry the field numbers in their names, so that numbering has to stay unbroken,
// while the labels are numbered freely. A box starts 1440 twips right of its label, as 240 to 1680
// and 5760 to 7200.
constexpr Control kControls[] = {
    label("Label10", "岩石の名前：", {240, 240, 1455, 255}, kLightOrange),
    textBox("Text1", {}, {1680, 240, 9375, 255}, kLightYellow, kBoxPt, kBox),
    label("Label1", "英名：", {240, 720, 1455, 255}, kLightGrey),
    textBox("Text2", {}, {1680, 720, 3855, 255}, kWhite, kBoxPt, kBox),
    label("Label2", "種類：", {240, 1200, 1455, 255}, kLightGrey),
    textBox("Text3", {}, {1680, 1200, 3855, 255}, kWhite, kBoxPt, kBox),
    label("Label20", "色：", {240, 1680, 1455, 255}, kLightGrey),
    textBox("Text4", {}, {1680, 1680, 3855, 255}, kWhite, kBoxPt, kBox),
    label("Label3", "できた場所：", {240, 2160, 1455, 255}, kLightGrey),
    textBox("Text5", {}, {1680, 2160, 3855, 255}, kWhite, kBoxPt, kBox),
    label("Label4", "でき方：", {240, 2640, 1455, 735}, kLightGrey),
    textBox("Text6", {}, {1680, 2640, 3855, 735}, kWhite, kBoxPt, kScrolling),
    label("Label5", "成分：", {240, 3600, 1455, 255}, kLightGrey),
    textBox("Text7", {}, {1680, 3600, 3855, 255}, kWhite, kBoxPt, kBox),
    label("Label21", "粒の形や大きさ：", {240, 4080, 1455, 255}, kLightGrey),
    textBox("Text8", {}, {1680, 4080, 3855, 255}, kWhite, kBoxPt, kBox),
    label("Label6", "化石の有無：", {240, 4560, 1455, 255}, kLightGrey),
    textBox("Text9", {}, {1680, 4560, 3855, 255}, kWhite, kBoxPt, kBox | MultiLine),
    label("Label7", "名前の由来：", {240, 5040, 1455, 1455}, kLightGrey),
    textBox("Text10", {}, {1680, 5040, 3855, 1455}, kWhite, kBoxPt, kScrolling),
    label("Label8", "その他：", {5760, 720, 1455, 1695}, kLightGrey),
    textBox("Text11", {}, {7200, 720, 3855, 1695}, kWhite, kBoxPt, kScrolling),
    label("Label9", "画像：", {5760, 2640, 1455, 255}, kLightGrey),
    picture("Image1", {6360, 3120, 4485, 3360}),
    line("Line1", 120, 6840, 11040, 6840, kDarkGrey, 2),
    line("Line2", 120, 6840, 11040, 6840, kWhite, 1),
    button("Command1", "戻る", {5040, 7080, 1215, 375}, 0, CancelButton),
};
static_assert(namesAreUnique(kControls));

constexpr std::string_view kBack = "Command1";
constexpr std::string_view kPicture = "Image1";

// Field k shows in the box Text<k>.
std::string boxName(int field) { return "Text" + std::to_string(field); }

}  // namespace

setsumei::setsumei(QWidget* parent)
    : FormDialog({"setsumei", "岩石について", 11295, 7710, kButtonFace, kControls}, parent)
{
    connect(control<QPushButton>(kBack), &QPushButton::clicked, this, &QDialog::reject);
}

// Field 6 is written to Text6; the table has boxes for 1 to 11 and no others.
void setsumei::setField(int field, const QString& text) { setBoxText(control(boxName(field)), text); }

QString setsumei::field(int field) const { return boxText(control(boxName(field))); }

// Lets a caller size the picture to the Image1 frame before handing it over.
QSize setsumei::pictureSize() const { return surface()->item(kPicture)->rect().size(); }

void setsumei::setPicture(const QImage& picture, const QString& rock)
{
    surface()->setPicture(kPicture, picture);
    surface()->setPictureDescription(kPicture, rock + u"の写真"_qs);
}
