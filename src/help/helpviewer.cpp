/*
 * Shows a help file in a window that belongs to its owner widget. The open windows themselves are
 * the only record: openViewer recognises one by object name, parent and visibility, and newViewer
 * builds one when none matches. showHelp then resolves the name with locate and gives the browser
 * either the file or a notice. The title is set last, because it is asked of the browser after
 * loading.
 */
#include "help/helpviewer.h"

#include "help/helpbrowser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QVBoxLayout>

namespace platform {
namespace {

const QString kViewerName = QStringLiteral("helpWindow");
const QString kDefaultTitle = QStringLiteral("ヘルプ");
const QString kNoFileName = QStringLiteral("ヘルプファイルが指定されていません。");
const QString kFileNotFound = QStringLiteral("ヘルプファイル「%1」が見つかりません。");
const QString kFileUnreadable = QStringLiteral("ヘルプファイル「%1」を開けません。");

// A bare name is looked up in the current directory, then beside the executable.
QString locate(const QString& helpFile)
{
    const QString candidates[] = {
        QDir::current().filePath(helpFile),
        QDir(QCoreApplication::applicationDirPath()).filePath(helpFile),
    };
    // isFile() passes over a folder of the same name. An absolute path comes through filePath()
    // unchanged, so both candidates are then the same file.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

// As with the HTML Help viewer, one owner has one help window: a second call reuses it.
QWidget* openViewer(QWidget* owner)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A closed window awaiting its deferred deletion is hidden but still listed; the
        // visibility test keeps it from being reused.
        if (window->objectName() == kViewerName && window->parentWidget() == owner && window->isVisible())
            return window;
    }
    return nullptr;
}

QWidget* newViewer(QWidget* owner)
{
    auto* window = new QWidget(owner, Qt::Window);
    window->setObjectName(kViewerName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new HelpBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window->resize(720, 540);
    // Closed from the keyboard too, back to the window that opened it.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(close, &QShortcut::activated, window, &QWidget::close);
    return window;
}

}  // namespace

void showHelp(QWidget* owner, const QString& helpFile)
{
    QWidget* window = openViewer(owner);
    if (!window)
        window = newViewer(owner);
    auto* browser = window->findChild<HelpBrowser*>();

    const QString path = helpFile.isEmpty() ? QString() : locate(helpFile);
    // The empty name is tested first, since locate also answers empty when it finds nothing and
    // the two cases have different notices.
    if (helpFile.isEmpty())
        browser->showNotice(kNoFileName);
    else if (path.isEmpty())
        browser->showNotice(kFileNotFound.arg(helpFile));
    else if (!browser->openFile(path))
        browser->showNotice(kFileUnreadable.arg(helpFile));

    window->setWindowTitle(browser->title().isEmpty() ? kDefaultTitle : browser->title());
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace platform
