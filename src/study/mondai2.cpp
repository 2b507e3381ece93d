#include "study/mondai2.h"

#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "feedback/feedback.h"
#include "study/quizparts.h"
#include "study/studywindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>

#include <array>

namespace {

using namespace forms;
using namespace study;
using namespace mondai2roles;
using namespace mondai2hints;

constexpr quint32 kGreen = 0x00008000;
constexpr double kNamePt = 12;
constexpr double kValuePt = 9.75;

// Boxes the program writes and the pupil only reads; Tab passes them by.
constexpr Flags kShown = ReadOnly | NoTabStop;
constexpr Flags kCover = NoBorder | Centred | kShown;
constexpr Flags kBanner = Centred | kShown;

// Panel n (1..8): a card with a title box and a value box on it, under a cover of the card's
// size.
constexpr int kPanelCount = kPanelCover.count();

constexpr int panelLeft(int n) { return std::array{240, 3120, 6000, 8880}[std::size_t((n - 1) % 4)]; }
constexpr int panelTop(int n) { return n <= 4 ? 960 : 3240; }

constexpr Control panelCover(int n)
{
    // Not read-only: the pupil may click into one and type, as into any plain box.
    return textBox(kPanelCover[n], {}, {panelLeft(n), panelTop(n), 2535, 1815}, kLightBlue, 0, NoBorder | NoTabStop);
}
constexpr Control valueBox(int n)
{
    return textBox(kPanelValue[n], {}, {panelLeft(n) + 120, panelTop(n) + 480, 2295, 1215}, kWhite, kValuePt,
                   NoBorder | MultiLine | kShown);
}
constexpr Control titleBox(int n)
{
    return textBox(kPanelTitle[n], {}, {panelLeft(n) + 120, panelTop(n) + 120, 2295, 255}, kWhite, kNamePt,
                   NoBorder | kShown);
}
constexpr Control card(int n)
{
    return roundRect(kPanelCard[n], {panelLeft(n), panelTop(n), 2535, 1815}, kWindowText, 1, kWindowBackground);
}

constexpr Control banner(std::string_view name, std::string_view text)
{
    return textBox(name, text, {240, 5400, 11175, 300}, kBannerBlue, kBannerPt, kBanner | Hidden, kWhite);
}
// Start and the four hint buttons share one spot between the panel rows.
constexpr Control atTheSpot(std::string_view name, std::string_view caption, Flags flags = NoFlags)
{
    return button(name, caption, {5040, 2820, 1575, 375}, 0, flags);
}

// Topmost first. `Text10` covers the answer area, `Text20` the answer buttons; Start lies over
// `cover`, which lies over the question area and the hint buttons; `Text19` over the name row.
constexpr Control kControls[] = {
    textBox("Text10", {}, {240, 5400, 11175, 1575}, kLightBlue, 0, kCover, kDarkGrey),
    textBox("Text20", "次のヒントを見てみよう。", {600, 5880, 10455, 975}, kLightBlue, kBannerPt,
            kCover | Bold | Hidden, kGreen),
    answerButton("Command17", Hidden),
    answerButton("Command16", Hidden),
    answerButton("Command15", Hidden),
    answerButton("Command9", Hidden),
    answerButton("Command8", Hidden),
    soundSwitch("Check1"),
    banner("Text24", "「第１ヒント」　　これでわかれば天才！"),
    banner("Text23", "「第２ヒント」　　さあ、わかるかな？"),
    banner("Text22", "「第３ヒント」　　そろそろあてよう！"),
    banner("Text21", "「第４ヒント」　　これで最後！"),
    atTheSpot("Command10", "スタート"),
    textBox("Text19", {}, {2400, 120, 8295, 300}, kLightBlue, 0, kCover, kDarkGrey),
    textBox("cover", "下のボタンを押して始めましょう。", {240, 480, 11175, 4695}, kLightBlue, 0, kCover, kDarkGrey),
    atTheSpot("Command11", "第１ヒント"),
    atTheSpot("Command12", "第２ヒント", Hidden),
    atTheSpot("Command13", "第３ヒント", Hidden),
    atTheSpot("Command14", "第４ヒント", Hidden),
    answerButton("Command1", Hidden),
    answerButton("Command7", Hidden),
    answerButton("Command6", Hidden),
    answerButton("Command5", Hidden),
    answerButton("Command4", Hidden),
    answerButton("Command3", Hidden),
    answerButton("Command2", Hidden),
    panelCover(2),
    panelCover(3),
    panelCover(4),
    panelCover(8),
    panelCover(7),
    panelCover(6),
    panelCover(5),
    panelCover(1),
    textBox("Text1", {}, {4800, 120, 5895, 255}, kWhite, kNamePt, NoBorder | kShown, kRed),
    textBox("Textd1", {}, {2400, 120, 2295, 255}, kWhite, kNamePt, NoBorder | RightAligned | kShown, kRed),
    backButton("Command19"),
    valueBox(1),
    valueBox(2),
    valueBox(3),
    valueBox(4),
    valueBox(5),
    valueBox(6),
    valueBox(8),
    valueBox(7),
    titleBox(1),
    titleBox(2),
    titleBox(3),
    titleBox(4),
    titleBox(8),
    titleBox(7),
    titleBox(6),
    titleBox(5),
    // Not read-only, as designed; it lies under `cover` until a question runs.
    textBox("Text25", "４つのヒントから、岩石の名前を当てよう。", {240, 480, 11175, 330}, kBannerBlue, kBannerPt,
            Centred | NoTabStop, kWhite),
    card(8),
    card(7),
    card(6),
    card(5),
    card(4),
    card(3),
    card(2),
    card(1),
};
static_assert(namesAreUnique(kControls));
static_assert(std::size(kControls) == 62);

constexpr int kHintCount = kHint.count();

}  // namespace

mondai2::mondai2(QWidget* owner, std::optional<record::ReviewHistory> review)
    : QuizDialog({"mondai2", "４ヒントクイズ", kWindowWidthTwips, kWindowHeightTwips, kLightBlue, kControls}, kBack,
                 feedback::Popup::atari, feedback::Popup::hazure, record::Activity::HintQuiz, hintQuizRound(),
                 std::move(review), owner)
{
    setFocusOrder(surface(),
                  {kStart, kHint[1], kHint[2], kHint[3], kHint[4], kAnswerFor(1), kAnswerFor(2), kAnswerFor(3),
                   kAnswerFor(4), kAnswerFor(5), kAnswerFor(6), kAnswerFor(7), kAnswerFor(8), kAnswerFor(9),
                   kAnswerFor(10), kAnswerFor(11), kAnswerFor(12), kSoundSwitch, kBack});

    auto* answers = buttonGroup(surface(), 1, data::kRockCount, kAnswerFor);
    connect(answers, &QButtonGroup::idClicked, this, &mondai2::answer);
    auto* hints = buttonGroup(surface(), 1, kHintCount, [](int k) { return kHint[k]; });
    connect(hints, &QButtonGroup::idClicked, this, &mondai2::hint);

    connect(control<QPushButton>(kStart), &QPushButton::clicked, this, &mondai2::start);
}

bool mondai2::load()
{
    render();

    if (!study::readDataFile(headerTable, recordCount, data::OpenMode::Guarded, this))
        return false;
    currentRow = data::kHeaderRow;
    getdata2();
    return true;
}

void mondai2::getdata1()
{
    setBoxText(control(kRockName), rockTable.field(currentRow, 1));
    for (int n = 1; n <= kPanelCount; ++n)
        setBoxText(control(kPanelValue[n]), rockTable.field(currentRow, fieldOf(n)));
}

void mondai2::getdata2()
{
    setBoxText(control(kNameTitle), headerTable.field(currentRow, 1));
    for (int n = 1; n <= kPanelCount; ++n)
        setBoxText(control(kPanelTitle[n]), headerTable.field(currentRow, fieldOf(n)));
}

void mondai2::start()
{
    // A file gone since the window opened: the pupil has been told; no question is dealt,
    // and Start stays on its spot to try again.
    if (!study::readDataFile(rockTable, recordCount, data::OpenMode::Plain, this))
        return;
    const int rock = drawRock();
    currentRow = qint16(data::dataRowOf(rock));
    getdata1();
    follow(dealt(round(), rock, rockNamed(boxText(control(kRockName)))));
}

void mondai2::hint(int k)
{
    if (k != round().hints + 1)
        return;
    const PanelSet& set = panelsOf(k);
    data::seedFromClock();
    const int p = set.otherPanel ? data::drawUntilAllowed(10, {set.panel, set.otherPanel})
                                 : data::drawUntilAllowed(10, {set.panel});
    follow(hintTaken(round(), p));
}

void mondai2::answer(int answered)
{
    if (round().stage != Stage::Answering)
        return;
    const Round next = study::answered(round(), answered);
    // The pressed button stays while the popup is up; the round moves on once it has closed.
    const bool right = next.stage == Stage::Waiting;
    feedback::showPopup(right ? feedback::Popup::atari : feedback::Popup::hazure, this,
                        control<QCheckBox>(kSoundSwitch));
    follow(next);
    if (right)
        compareIfConfused(rockTable);
}

// Every control from the round. Before the first question the answer buttons are all hidden;
// between questions what the last one left lies under the covers.
void mondai2::render()
{
    const Round& r = round();
    const bool waiting = r.stage == Stage::Waiting;
    control(kQuestionCover)->setVisible(waiting);
    for (int n = 1; n <= kPanelCount; ++n)
        control(kPanelCover[n])->setVisible(!r.uncovered(n));
    for (int rock = 1; rock <= data::kRockCount; ++rock)
        control(kAnswerFor(rock))->setVisible(r.question > 0 && !r.removed(rock));
    control(kAnswerCover)->setVisible(waiting || r.stage == Stage::Dealt);
    for (int k = 1; k <= kHintCount; ++k)
        control(kHintBanner[k])->setVisible(k == r.hints);
    control(kStart)->setVisible(waiting);
    for (int k = 1; k <= kHintCount; ++k)
        control(kHint[k])->setVisible(k == r.hints + 1);
    control(kNextHintPrompt)->setVisible(r.stage == Stage::Blocked);
}

mondai2::Progress mondai2::progress() const
{
    const Round& r = round();
    const bool hinted = r.stage == Stage::Answering || r.stage == Stage::Blocked;
    return {r.stage, hinted ? r.hints : 0};
}
