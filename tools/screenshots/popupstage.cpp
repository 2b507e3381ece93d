// Shows each answer popup over a plain light-blue window of a quiz's size and saves what the
// screen shows while it is up:  popupstage <out-dir>   (run on a display, e.g. under xvfb)
#include "feedback/feedback.h"
#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/units.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    forms::Surface quiz(forms::kLightBlue);
    quiz.setWindowTitle(u"popupstage"_qs);
    quiz.setFixedSize(forms::px(11730), forms::px(7710));
    QCheckBox check1(u"サウンドあり"_qs, &quiz);
    check1.setGeometry(forms::pxRect(2400, 7080, 1575, 375));
    check1.setChecked(true);  // as each quiz opens
    quiz.show();

    const std::pair<feedback::Popup, const char*> popups[] = {
        {feedback::Popup::atari, "popup-atari.png"},
        {feedback::Popup::hazure, "popup-hazure.png"},
        {feedback::Popup::atari2, "popup-atari2.png"},
        {feedback::Popup::hazure2, "popup-hazure2.png"},
    };
    int failures = 0;
    QTimer::singleShot(500, &quiz, [&] {
        for (const auto& [which, file] : popups) {
            // Well inside the shorter popup's 700 ms.
            QTimer::singleShot(300, &quiz, [&, file = file] {
                const QRect area = quiz.frameGeometry();
                const QPixmap shot = quiz.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
                if (!shot.save(out.filePath(QString::fromLatin1(file))))
                    ++failures;
            });
            feedback::showPopup(which, &quiz, &check1);
        }
        app.quit();
    });
    app.exec();
    return failures == 0 ? 0 : 1;
}
