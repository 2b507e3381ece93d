#include "study/mondai2.h"

#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "feedback/feedback.h"
#include "study/studywindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <array>

namespace {

using namespace forms;

constexpr quint32 kBannerBlue = 0x00FF8080;
constexpr quint32 kGreen = 0x00008000;
constexpr double kBannerPt = 11.25;
constexpr double kNamePt = 12;
constexpr double kValuePt = 9.75;

// Boxes the program writes and the pupil only reads; Tab passes them by.
constexpr Flags kShown = ReadOnly | NoTabStop;
constexpr Flags kCover = NoBorder | Centred | kShown;
constexpr Flags kBanner = Centred | kShown;

// Panel n (1..8, left to right, top row first): a card with a title box and a value box on it,
// under a cover of the card's size. Panel n shows field n + 2.
struct Panel {
    std::string_view cover, card, title, value;
};
constexpr std::array<Panel, 8> kPanels{{
    {"Text11", "Shape2", "Textd2", "Text2"},
    {"Text12", "Shape5", "Textd3", "Text3"},
    {"Text13", "Shape6", "Textd4", "Text4"},
    {"Text14", "Shape1", "Textd5", "Text5"},
    {"Text15", "Shape7", "Textd6", "Text6"},
    {"Text16", "Shape8", "Textd7", "Text7"},
    {"Text17", "Shape9", "Textd8", "Text8"},
    {"Text18", "Shape10", "Textd9", "Text9"},
}};
constexpr const Panel& panel(int n) { return kPanels[std::size_t(n - 1)]; }
constexpr int fieldOf(int panel) { return panel + 2; }

constexpr int panelLeft(int n) { return std::array{240, 3120, 6000, 8880}[std::size_t((n - 1) % 4)]; }
constexpr int panelTop(int n) { return n <= 4 ? 960 : 3240; }

constexpr Control panelCover(int n)
{
    // Not read-only: the pupil may click into one and type, as into any plain box.
    return textBox(panel(n).cover, {}, {panelLeft(n), panelTop(n), 2535, 1815}, kLightBlue, 0, NoBorder | NoTabStop);
}
constexpr Control valueBox(int n)
{
    return textBox(panel(n).value, {}, {panelLeft(n) + 120, panelTop(n) + 480, 2295, 1215}, kWhite, kValuePt,
                   NoBorder | MultiLine | kShown);
}
constexpr Control titleBox(int n)
{
    return textBox(panel(n).title, {}, {panelLeft(n) + 120, panelTop(n) + 120, 2295, 255}, kWhite, kNamePt,
                   NoBorder | kShown);
}
constexpr Control card(int n)
{
    return roundRect(panel(n).card, {panelLeft(n), panelTop(n), 2535, 1815}, kWindowText, 1, kWindowBackground);
}

// The answer buttons in catalogue order, the order in which load hides and Start shows them:
// rock n's name on the button in row (n − 1) / 6, column (n − 1) % 6.
constexpr std::array<std::string_view, data::kRockCount> kAnswerButtons{
    "Command1", "Command2", "Command3", "Command4",  "Command5",  "Command6",
    "Command7", "Command8", "Command9", "Command15", "Command16", "Command17",
};
constexpr int rockOfButton(std::string_view name)
{
    for (std::size_t i = 0; i < kAnswerButtons.size(); ++i)
        if (kAnswerButtons[i] == name)
            return int(i) + 1;
    return 0;
}
constexpr Control answerButton(std::string_view name)
{
    const int i = rockOfButton(name) - 1;
    return button(name, data::kCatalogue[std::size_t(i)].name,
                  {std::array{600, 2400, 4200, 6000, 7800, 9600}[std::size_t(i % 6)], i < 6 ? 5880 : 6360, 1455, 375},
                  0, Hidden);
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
    answerButton("Command17"),
    answerButton("Command16"),
    answerButton("Command15"),
    answerButton("Command9"),
    answerButton("Command8"),
    checkBox("Check1", "サウンドあり", {2400, 7080, 1575, 375}, kLightBlue, 0, Checked),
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
    answerButton("Command1"),
    answerButton("Command7"),
    answerButton("Command6"),
    answerButton("Command5"),
    answerButton("Command4"),
    answerButton("Command3"),
    answerButton("Command2"),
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
    button("Command19", "戻る", {600, 7080, 1455, 375}, 0, CancelButton),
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

// Hint k: its button, the panels it may draw (a second of 0: the first only), its banner.
struct Hint {
    std::string_view button;
    int panel, otherPanel;
    std::string_view banner;
};
constexpr std::array<Hint, 4> kHints{{
    {"Command11", 4, 7, "Text24"},
    {"Command12", 3, 8, "Text23"},
    {"Command13", 2, 5, "Text22"},
    {"Command14", 6, 0, "Text21"},
}};
constexpr const Hint& hintOf(int k) { return kHints[std::size_t(k - 1)]; }

}  // namespace

mondai2::mondai2(QWidget* owner)
    : FormDialog({"mondai2", "４ヒントクイズ", 11730, 7710, kLightBlue, kControls}, owner)
{
    setFocusOrder(surface(), {"Command10", "Command11", "Command12", "Command13", "Command14", "Command1", "Command2",
                              "Command3", "Command4", "Command5", "Command6", "Command7", "Command8", "Command9",
                              "Command15", "Command16", "Command17", "Check1", "Command19"});

    auto* answers = buttonGroup(surface(), 1, data::kRockCount, [](int n) { return kAnswerButtons[std::size_t(n - 1)]; });
    connect(answers, &QButtonGroup::buttonClicked, this, &mondai2::answer);
    auto* hints = buttonGroup(surface(), 1, int(kHints.size()), [](int k) { return hintOf(k).button; });
    connect(hints, &QButtonGroup::idClicked, this, &mondai2::hint);

    connect(control<QPushButton>("Command10"), &QPushButton::clicked, this, &mondai2::start);
    connect(control<QPushButton>("Command19"), &QPushButton::clicked, this, &mondai2::back);
}

bool mondai2::load()
{
    for (std::string_view name : kAnswerButtons)
        control(name)->hide();
    control("Command11")->show();
    for (std::string_view name : {"Command12", "Command13", "Command14"})
        control(name)->hide();
    for (std::string_view name : {"Text20", "Text24", "Text23", "Text22", "Text21"})
        control(name)->hide();

    if (!study::readDataFile(headerTable, recordCount, data::OpenMode::Guarded, this))
        return false;
    currentRow = data::kHeaderRow;
    getdata2();
    return true;
}

void mondai2::getdata1()
{
    setBoxText(control("Text1"), rockTable.field(currentRow, 1));
    for (int n = 1; n <= 8; ++n)
        setBoxText(control(panel(n).value), rockTable.field(currentRow, fieldOf(n)));
}

void mondai2::getdata2()
{
    setBoxText(control("Textd1"), headerTable.field(currentRow, 1));
    for (int n = 1; n <= 8; ++n)
        setBoxText(control(panel(n).title), headerTable.field(currentRow, fieldOf(n)));
}

void mondai2::start()
{
    control("cover")->hide();
    for (const Panel& p : kPanels)
        control(p.cover)->show();
    for (std::string_view name : kAnswerButtons)
        control(name)->show();
    control("Text10")->show();
    for (const Hint& h : kHints)
        control(h.banner)->hide();

    // A file gone since the window opened: the pupil has been told; no question is dealt,
    // and Start stays on its spot to try again.
    if (!study::readDataFile(rockTable, recordCount, data::OpenMode::Plain, this))
        return;
    currentRow = qint16(data::dataRowOf(data::pickRandomRock()));
    getdata1();

    control("Command10")->hide();
    control("Command11")->show();
}

void mondai2::hint(int k)
{
    const Hint& h = hintOf(k);
    data::seedFromClock();
    const int p = h.otherPanel ? data::drawUntilAllowed(10, {h.panel, h.otherPanel}) : data::drawUntilAllowed(10, {h.panel});

    control("cover")->hide();
    control(panel(p).cover)->hide();
    if (k == 1)
        control("Text10")->hide();
    control(h.button)->hide();
    if (k < 4)
        control(hintOf(k + 1).button)->show();
    control("Text20")->hide();
    for (const Hint& other : kHints)
        control(other.banner)->setVisible(&other == &h);
}

void mondai2::answer(QAbstractButton* pressed)
{
    if (pressed->text() != boxText(control("Text1"))) {
        feedback::showPopup(feedback::Popup::hazure, this, control<QCheckBox>("Check1"));
        control("Text20")->setVisible(control("Text21")->isHidden());
        pressed->hide();
        return;
    }
    feedback::showPopup(feedback::Popup::atari, this, control<QCheckBox>("Check1"));
    control("Text10")->show();
    control("cover")->show();
    control("Command10")->show();
}

void mondai2::back()
{
    feedback::closeFeedbackSound(feedback::Popup::atari);
    feedback::closeFeedbackSound(feedback::Popup::hazure);
    reject();
}

mondai2::Progress mondai2::progress() const
{
    const auto shown = [this](std::string_view name) { return !control(name)->isHidden(); };
    if (shown("cover"))
        return {Stage::Waiting, 0};
    if (shown("Text10"))
        return {Stage::Dealt, 0};
    int k = 0;
    for (int i = 1; i <= 4; ++i)
        if (shown(hintOf(i).banner))
            k = i;
    return {shown("Text20") ? Stage::Blocked : Stage::Answering, k};
}
