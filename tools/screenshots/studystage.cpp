// Puts the study windows into the states a pupil meets and saves what the screen shows:
//   studystage <out-dir> [scene…]   (run on a display, e.g. under xvfb; all scenes by default)
// Each scene builds its window over a stand-in main window, acts as the pupil, and shoots.
#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/units.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>

namespace {

QDir out;

void shoot(QWidget* window, const QString& file)
{
    QTest::qWait(300);  // let the window manager settle and the window paint
    // The window's own client area, by its id, with the popups it owns drawn over it where they
    // stand: where the system put them on the screen does not matter (under Wine without a window
    // manager that is not where Qt reckons their frames).
    QPixmap shot = window->screen()->grabWindow(window->winId());
    QPainter painter(&shot);
    for (QWidget* popup : QApplication::topLevelWidgets())
        if (popup != window && popup->isVisible() && popup->parentWidget() && popup->parentWidget()->window() == window)
            painter.drawPixmap(popup->geometry().topLeft() - window->geometry().topLeft(),
                               popup->screen()->grabWindow(popup->winId()));
    painter.end();
    shot.save(out.filePath(file));
}

void press(forms::FormDialog& window, std::string_view button) { window.control<QAbstractButton>(button)->click(); }

void memorization(QWidget* owner)
{
    mondai1 window(owner);
    window.load();
    window.show();
    shoot(&window, u"mondai1-waiting.png"_qs);
    press(window, mondai1roles::kRockButtonFor(4));  // 閃緑岩
    shoot(&window, u"mondai1-chosen.png"_qs);
    for (int row : {2, 5, 10})
        press(window, mondai1roles::kArrow[row]);
    shoot(&window, u"mondai1-three-revealed.png"_qs);
}

// Presses `count` of the answer buttons still shown whose caption is not the answer key.
void answerWrongly(mondai2& window, int count)
{
    const QString key = forms::boxText(window.control(mondai2roles::kRockName));
    for (std::string_view name : study::kAnswerButtons) {
        auto* answer = window.control<QAbstractButton>(name);
        if (count > 0 && !answer->isHidden() && answer->text() != key) {
            answer->click();  // returns once the popup has closed
            --count;
        }
    }
}

void fourHintQuiz(QWidget* owner)
{
    mondai2 window(owner);
    window.load();
    window.show();
    shoot(&window, u"mondai2-waiting.png"_qs);
    press(window, mondai2roles::kStart);
    shoot(&window, u"mondai2-dealt.png"_qs);
    press(window, mondai2roles::kHint[1]);
    press(window, mondai2roles::kHint[2]);
    shoot(&window, u"mondai2-hint2-answering.png"_qs);
    answerWrongly(window, 1);
    shoot(&window, u"mondai2-hint2-blocked.png"_qs);
    press(window, mondai2roles::kHint[3]);
    press(window, mondai2roles::kHint[4]);
    answerWrongly(window, 3);
    shoot(&window, u"mondai2-hint4-removed.png"_qs);
}

// Presses `button` and shoots the popup it brings up while it is over the window.
void shootPopup(forms::FormDialog& window, QAbstractButton* button, const QString& file)
{
    QTimer::singleShot(150, &window, [&window, file] { shoot(&window, file); });  // inside the 700 ms
    button->click();
}

void imageQuiz(QWidget* owner)
{
    mondai3 window(owner);
    window.load();
    window.show();
    shoot(&window, u"mondai3-waiting.png"_qs);
    press(window, mondai3roles::kStart);
    const QString key = forms::boxText(window.control(mondai3roles::kRockName));
    QList<QAbstractButton*> wrong;
    QAbstractButton* right = nullptr;
    // In stacking order, as the surface holds them.
    for (QAbstractButton* b : window.surface()->findChildren<QAbstractButton*>()) {
        if (std::ranges::find(study::kAnswerButtons, b->objectName().toStdString()) == study::kAnswerButtons.end())
            continue;
        (b->text() == key ? right : wrong.emplace_back()) = b;
    }
    wrong[3]->click();
    wrong[8]->click();
    shoot(&window, u"mondai3-two-removed.png"_qs);
    shootPopup(window, wrong[5], u"mondai3-hazure2.png"_qs);
    shootPopup(window, right, u"mondai3-atari2.png"_qs);
}

// Hands out the values given, then the real generator's.
class ChosenDraws final : public data::RandomSource
{
public:
    explicit ChosenDraws(QList<float> values) : values_(std::move(values)) {}
    void reseed(float seed) override { real_.reseed(seed); }
    float next() override { return values_.isEmpty() ? real_.next() : values_.takeFirst(); }

private:
    QList<float> values_;
    data::MersenneSource real_;
};

// The image quiz showing further specimens of a rock than the catalogue's picture: each scene's
// rock, and the value that draws the specimen wanted among its three.
void imageQuizSpecimens(QWidget* owner)
{
    mondai3 window(owner);
    window.load();
    window.show();
    const struct {
        int rock;
        float specimenDraw;
        const char16_t* file;
    } shots[] = {
        {12, 0.5f, u"mondai3-specimen-chert-2.png"},
        {11, 0.9f, u"mondai3-specimen-sekkai-3.png"},
        {10, 0.5f, u"mondai3-specimen-gyoukai-2.png"},
    };
    for (const auto& shot : shots) {
        data::setRandomSourceForTesting(
            std::make_unique<ChosenDraws>(QList<float>{(float(shot.rock) + 0.5f) / 100.0f, shot.specimenDraw}));
        press(window, mondai3roles::kStart);
        shoot(&window, QString::fromUtf16(shot.file));
        window.control<QAbstractButton>(mondai3roles::kAnswerFor(shot.rock))->click();  // back to waiting
    }
    data::setRandomSourceForTesting(nullptr);
}

const std::map<QString, std::function<void(QWidget*)>> kScenes{
    {u"mondai1"_qs, memorization},
    {u"mondai2"_qs, fourHintQuiz},
    {u"mondai3"_qs, imageQuiz},
    {u"mondai3-specimens"_qs, imageQuizSpecimens},
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    // Run from the program's folder: its data file, rather than one beside this tool.
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));

    forms::Surface owner(forms::kLightBlue);  // the main window's size and colour
    owner.setFixedSize(forms::px(11265), forms::px(7380));
    owner.show();

    QStringList wanted;
    for (int i = 2; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    for (const auto& [name, scene] : kScenes)
        if (wanted.isEmpty() || wanted.contains(name))
            scene(&owner);
    return 0;
}
