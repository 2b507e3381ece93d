// Opens the help window on the help file beside the program and saves a few of its pages, each
// scrolled to the part named:  helpstage <out-dir>   (run in the program's folder, on a display)
#include "forms/fonts.h"
#include "help/helpbrowser.h"
#include "help/helpviewer.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>

namespace {

struct Shot {
    const char* file;
    const char* page;
    const char* findText;  // the page is scrolled to bring this to the top; empty: its top
};

constexpr Shot kShots[] = {
    {"help-kiroku", "kiroku.html", ""},
    {"help-kiroku-kurabete", "kiroku.html", "苦手な岩石で４ヒントクイズ／画像クイズ"},
    {"help-index-menu", "index.html", "メニュー"},
    {"help-index-tablet", "index.html", "キーボードのないタブレットで使うとき"},
    {"help-teacher-record", "teacher.html", "学習の記録の置き場所と集め方"},
    {"help-teacher-limits", "teacher.html", "字数は、漢字のように"},
    {"help-tabs-notes", "tabs.html", "表の見出しについて"},
    {"help-tabs-density", "tabs.html", "科学的性質」は、正しくは"},
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QWidget owner;
    platform::showHelp(&owner, u"pelvaro.chm"_qs);
    platform::HelpBrowser* browser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!browser)
            browser = w->findChild<platform::HelpBrowser*>();
    if (!browser) {
        qWarning("helpstage: no help window");
        return 1;
    }
    QWidget* window = browser->window();
    (void)QTest::qWaitForWindowExposed(window);
    const QUrl index = browser->source();
    for (const Shot& shot : kShots) {
        browser->setSource(index.resolved(QUrl(QString::fromUtf8(shot.page))));
        browser->verticalScrollBar()->setValue(0);
        if (*shot.findText) {
            browser->moveCursor(QTextCursor::Start);
            if (browser->find(QString::fromUtf8(shot.findText))) {
                const QRect at = browser->cursorRect();
                browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->value() + at.top() - 8);
                QTextCursor none = browser->textCursor();
                none.clearSelection();
                browser->setTextCursor(none);
            }
        }
        QTest::qWait(200);
        window->grab().save(out.filePath(QString::fromUtf8(shot.file) + u".png"_qs));
    }
    return 0;
}
