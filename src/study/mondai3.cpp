#include "study/mondai3.h"

#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "data/specimens.h"
#include "feedback/feedback.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "study/quizparts.h"
#include "study/studywindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

using namespace forms;
using namespace study;
using namespace mondai3roles;

constexpr double kNameRowPt = 12;

// Covers in the window's own colour: read, never typed into, never reached by Tab.
constexpr Flags kCover = NoBorder | Centred | ReadOnly | NoTabStop;
constexpr Flags kNameRow = NoBorder | ReadOnly | NoTabStop;

constexpr Control cover(std::string_view name, std::string_view text, Twips at)
{
    return textBox(name, text, at, kLightBlue, 0, kCover, kDarkGrey);
}

// Topmost first. `Text10` lies over the answer area, `cover` (with Start on it) over the
// banner and the photograph, `Text19` over the name row for the window's whole life.
constexpr Control kControls[] = {
    cover("Text10", {}, {240, 5400, 11175, 1575}),
    cover("Text19", {}, {2400, 120, 8415, 300}),
    button("Command10", "スタート", {5040, 2880, 1575, 375}),
    cover("cover", "下のボタンを押して始めましょう。", {240, 480, 11175, 4695}),
    textBox("Text25", "この岩石の名前は何でしょう？", {240, 480, 11175, 330}, kBannerBlue, kBannerPt,
            Centred | NoTabStop, kWhite),
    backButton("Command19"),
    textBox("Textd1", {}, {2400, 120, 2295, 255}, kWhite, kNameRowPt, kNameRow | RightAligned, kRed),
    textBox("Text1", {}, {4800, 120, 5895, 255}, kWhite, kNameRowPt, kNameRow, kRed),
    answerButton("Command2"),
    answerButton("Command3"),
    answerButton("Command4"),
    answerButton("Command5"),
    answerButton("Command6"),
    answerButton("Command7"),
    answerButton("Command1"),
    textBox("Text24", "下から選んで下さい。", {240, 5400, 11175, 300}, kBannerBlue, kBannerPt,
            Centred | ReadOnly | NoTabStop, kWhite),
    soundSwitch("Check1"),
    answerButton("Command8"),
    answerButton("Command9"),
    answerButton("Command15"),
    answerButton("Command16"),
    answerButton("Command17"),
    picture("Image1", {3000, 960, 5655, 4215}),
};
static_assert(namesAreUnique(kControls));

}  // namespace

mondai3::mondai3(QWidget* owner, std::optional<record::ReviewHistory> review)
    : QuizDialog({"mondai3", "画像クイズ", kWindowWidthTwips, kWindowHeightTwips, kLightBlue, kControls}, kBack,
                 feedback::Popup::atari2, feedback::Popup::hazure2, record::Activity::ImageQuiz, imageQuizRound(),
                 std::move(review), owner)
{
    setFocusOrder(surface(),
                  {kStart, kAnswerFor(1), kAnswerFor(2), kAnswerFor(3), kAnswerFor(4), kAnswerFor(5), kAnswerFor(6),
                   kAnswerFor(7), kAnswerFor(8), kAnswerFor(9), kAnswerFor(10), kAnswerFor(11), kAnswerFor(12), kBack,
                   kSoundSwitch});
    // Named for what it is, never for the rock it shows: that is the question.
    surface()->setPictureDescription(kPicture, u"問題の岩石の写真"_qs);

    auto* answers = buttonGroup(surface(), 1, data::kRockCount, kAnswerFor);
    connect(answers, &QButtonGroup::idClicked, this, &mondai3::answer);

    connect(control<QPushButton>(kStart), &QPushButton::clicked, this, &mondai3::start);
    platform::fetchFurtherPictures();  // in the browser; on a desktop they are there
}

QCheckBox* mondai3::soundSwitch() const { return control<QCheckBox>(kSoundSwitch); }

void mondai3::start()
{
    // No question without a table: a file gone since the last Start abandons this one.
    if (!study::readDataFile(table, recordCount, data::OpenMode::Plain, this))
        return;
    const int rock = drawRock();
    currentRow = qint16(data::dataRowOf(rock));
    setBoxText(control(kRockName), table.field(currentRow, 1));
    // Dealt: buttons a wrong answer removed come back, still under the answer cover.
    follow(dealt(round(), rock, rockNamed(boxText(control(kRockName)))));

    // One of the rock's pictures, as many as gazou/ holds now. Decoded at the size it is shown,
    // so a large photograph costs no more than a small one.
    const QList<data::Specimen> specimens = data::findSpecimens(rock);
    QList<int> numbers;
    for (const data::Specimen& s : specimens)
        numbers << s.number;
    QImage picture;
    const int shown = data::drawSpecimen(numbers, lastSpecimen[rock], data::nextValue, [&](int specimen) {
        const auto found = std::find_if(specimens.begin(), specimens.end(),
                                        [specimen](const data::Specimen& s) { return s.number == specimen; });
        picture = platform::loadPicture(found->path, item(kPicture)->rect().size());
        return !picture.isNull();
    });
    if (!shown) {
        platform::showMessage(this, platform::kPictureInvalid);
        return;  // still waiting; the picture keeps what it showed
    }
    lastSpecimen[rock] = shown;
    surface()->setPicture(kPicture, picture);
    follow(opened(round(), shown));
}

void mondai3::answer(int rockNumber)
{
    if (round().stage != Stage::Answering)
        return;
    const Round next = study::answered(round(), rockNumber);
    const bool right = next.stage == Stage::Waiting;
    feedback::showPopup(right ? feedback::Popup::atari2 : feedback::Popup::hazure2, this, soundSwitch());
    follow(next);
    if (!right)
        return;
    // The pressed button went under the answer cover and lost the focus; Start takes it, so a
    // pupil on the keyboard goes on with the next question rather than landing on Back.
    control(kStart)->setFocus();
    compareIfConfused(table);
}

// Every control from the round: the question shows only once it is open (its picture loaded).
void mondai3::render()
{
    const Round& r = round();
    const bool open = r.stage == Stage::Answering;
    for (int rock = 1; rock <= data::kRockCount; ++rock)
        control(kAnswerFor(rock))->setVisible(!r.removed(rock));
    control(kStart)->setVisible(!open);
    control(kAnswerCover)->setVisible(!open);
    control(kQuestionCover)->setVisible(!open);
}
