// Puts the study windows into the states a pupil meets and saves what the screen shows:
//   studystage <out-dir> [scene…]   (run on a display, e.g. under xvfb; all scenes by default)
// Each scene builds its window over a stand-in main window, acts as the pupil, and shoots.
#include "data/catalogue.h"
#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/units.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

namespace {

QDir out;

void shoot(QWidget* window, const QString& file)
{
    QTest::qWait(300);  // let the window manager settle and the window paint
    const QRect frame = window->frameGeometry();
    const QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(out.filePath(file));
}

void press(forms::FormDialog& window, std::string_view button)
{
    window.control<QAbstractButton>(button)->click();
}

void memorization(QWidget* owner)
{
    mondai1 window(owner);
    window.load();
    window.show();
    shoot(&window, u"mondai1-waiting.png"_qs);
    press(window, "Command15");  // 閃緑岩
    shoot(&window, u"mondai1-chosen.png"_qs);
    for (std::string_view arrow : {"Command2", "Command5", "Command23"})
        press(window, arrow);
    shoot(&window, u"mondai1-three-revealed.png"_qs);
}

// Presses `count` of the answer buttons still shown whose caption is not the answer key.
void answerWrongly(mondai2& window, int count)
{
    const QString key = forms::boxText(window.control("Text1"));
    for (std::string_view name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
                                  "Command8", "Command9", "Command15", "Command16", "Command17"}) {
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
    press(window, "Command10");
    shoot(&window, u"mondai2-dealt.png"_qs);
    press(window, "Command11");
    press(window, "Command12");
    shoot(&window, u"mondai2-hint2-answering.png"_qs);
    answerWrongly(window, 1);
    shoot(&window, u"mondai2-hint2-blocked.png"_qs);
    press(window, "Command13");
    press(window, "Command14");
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
    press(window, "Command10");
    const QString key = forms::boxText(window.control("Text1"));
    QList<QAbstractButton*> wrong;
    QAbstractButton* right = nullptr;
    for (QAbstractButton* b : window.surface()->findChildren<QAbstractButton*>()) {
        if (!b->objectName().startsWith(u"Command"_qs) || b->objectName() == u"Command10"_qs
            || b->objectName() == u"Command19"_qs)
            continue;
        (b->text() == key ? right : wrong.emplace_back()) = b;
    }
    wrong[3]->click();
    wrong[8]->click();
    shoot(&window, u"mondai3-two-removed.png"_qs);
    shootPopup(window, wrong[5], u"mondai3-hazure2.png"_qs);
    shootPopup(window, right, u"mondai3-atari2.png"_qs);
}

const std::map<QString, std::function<void(QWidget*)>> kScenes{
    {u"mondai1"_qs, memorization},
    {u"mondai2"_qs, fourHintQuiz},
    {u"mondai3"_qs, imageQuiz},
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
