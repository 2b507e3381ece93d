#include "study/mondai3.h"

#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "feedback/feedback.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "study/studywindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <array>

namespace {

using namespace forms;

constexpr quint32 kBannerBlue = 0x00FF8080;
constexpr double kBannerPt = 11.25;
constexpr double kNameRowPt = 12;

// Covers in the window's own colour: read, never typed into, never reached by Tab.
constexpr Flags kCover = NoBorder | Centred | ReadOnly | NoTabStop;
constexpr Flags kNameRow = NoBorder | ReadOnly | NoTabStop;

constexpr Control cover(std::string_view name, std::string_view text, Twips at)
{
    return textBox(name, text, at, kLightBlue, 0, kCover, kDarkGrey);
}
constexpr Control answerButton(std::string_view name, std::string_view caption, int left, int top)
{
    return button(name, caption, {left, top, 1455, 375});
}
constexpr int kUpperRow = 5880;
constexpr int kLowerRow = 6360;

// Topmost first. `Text10` lies over the answer area, `cover` (with Start on it) over the
// banner and the photograph, `Text19` over the name row for the window's whole life.
constexpr Control kControls[] = {
    cover("Text10", {}, {240, 5400, 11175, 1575}),
    cover("Text19", {}, {2400, 120, 8415, 300}),
    button("Command10", "スタート", {5040, 2880, 1575, 375}),
    cover("cover", "下のボタンを押して始めましょう。", {240, 480, 11175, 4695}),
    textBox("Text25", "この岩石の名前は何でしょう？", {240, 480, 11175, 330}, kBannerBlue, kBannerPt,
            Centred | NoTabStop, kWhite),
    button("Command19", "戻る", {600, 7080, 1455, 375}, 0, CancelButton),
    textBox("Textd1", {}, {2400, 120, 2295, 255}, kWhite, kNameRowPt, kNameRow | RightAligned, kRed),
    textBox("Text1", {}, {4800, 120, 5895, 255}, kWhite, kNameRowPt, kNameRow, kRed),
    answerButton("Command2", "花こう岩", 2400, kUpperRow),
    answerButton("Command3", "安山岩", 4200, kUpperRow),
    answerButton("Command4", "閃緑岩", 6000, kUpperRow),
    answerButton("Command5", "玄武岩", 7800, kUpperRow),
    answerButton("Command6", "はんれい岩", 9600, kUpperRow),
    answerButton("Command7", "れき岩", 600, kLowerRow),
    answerButton("Command1", "流紋岩", 600, kUpperRow),
    textBox("Text24", "下から選んで下さい。", {240, 5400, 11175, 300}, kBannerBlue, kBannerPt,
            Centred | ReadOnly | NoTabStop, kWhite),
    checkBox("Check1", "サウンドあり", {2400, 7080, 1575, 375}, kLightBlue, 0, Checked),
    answerButton("Command8", "砂岩", 2400, kLowerRow),
    answerButton("Command9", "泥岩", 4200, kLowerRow),
    answerButton("Command15", "凝灰岩", 6000, kLowerRow),
    answerButton("Command16", "石灰岩", 7800, kLowerRow),
    answerButton("Command17", "チャート", 9600, kLowerRow),
    picture("Image1", {3000, 960, 5655, 4215}),
};
static_assert(namesAreUnique(kControls));

// The answer buttons in catalogue order: the button of rock number n is the (n−1)th.
constexpr std::array<std::string_view, data::kRockCount> kAnswerButtons{
    "Command1", "Command2", "Command3", "Command4",  "Command5",  "Command6",
    "Command7", "Command8", "Command9", "Command15", "Command16", "Command17",
};
constexpr std::string_view answerButtonOf(int rockNumber) { return kAnswerButtons[std::size_t(rockNumber - 1)]; }

}  // namespace

mondai3::mondai3(QWidget* owner)
    : FormDialog({"mondai3", "画像クイズ", 11730, 7710, kLightBlue, kControls}, owner)
{
    setFocusOrder(surface(), {"Command10", "Command1", "Command2", "Command3", "Command4", "Command5",
                              "Command6", "Command7", "Command8", "Command9", "Command15", "Command16",
                              "Command17", "Command19", "Check1"});

    auto* answers = buttonGroup(surface(), 1, data::kRockCount, answerButtonOf);
    connect(answers, &QButtonGroup::idClicked, this, &mondai3::answer);

    connect(control<QPushButton>("Command10"), &QPushButton::clicked, this, &mondai3::start);
    connect(control<QPushButton>("Command19"), &QPushButton::clicked, this, &mondai3::back);
}

QCheckBox* mondai3::soundSwitch() const
{
    return control<QCheckBox>("Check1");
}

void mondai3::start()
{
    // Buttons a wrong answer removed come back, still under Text10.
    for (int n = 1; n <= data::kRockCount; ++n)
        control(answerButtonOf(n))->show();

    // No question without a table: a file gone since the last Start abandons this one.
    if (!study::readDataFile(table, recordCount, data::OpenMode::Plain, this))
        return;
    const int rock = data::pickRandomRock();
    currentRow = qint16(data::dataRowOf(rock));
    setBoxText(control("Text1"), table.field(currentRow, 1));

    // Decoded at the size it is shown, so a large photograph costs no more than a small one.
    const QImage picture = platform::loadPicture(data::picturePath(rock), item("Image1")->rect().size());
    if (picture.isNull()) {
        platform::showMessage(this, platform::kPictureInvalid);
        return;  // still waiting; Image1 keeps what it showed
    }
    surface()->setPicture("Image1", picture);
    control("Command10")->hide();
    control("Text10")->hide();
    control("cover")->hide();
}

void mondai3::answer(int rockNumber)
{
    auto* pressed = control<QPushButton>(answerButtonOf(rockNumber));
    // Character for character: no case, width or space folding.
    if (pressed->text() != boxText(control("Text1"))) {
        feedback::showPopup(feedback::Popup::hazure2, this, soundSwitch());
        pressed->hide();
        return;
    }
    feedback::showPopup(feedback::Popup::atari2, this, soundSwitch());
    control("Text10")->show();
    control("cover")->show();
    control("Command10")->show();
    // The pressed button went under Text10 and lost the focus; Start takes it, so a pupil on
    // the keyboard goes on with the next question rather than landing on Back.
    control("Command10")->setFocus();
}

void mondai3::back()
{
    feedback::closeFeedbackSound(feedback::Popup::atari2);
    feedback::closeFeedbackSound(feedback::Popup::hazure2);
    reject();
}
