// Feeds arbitrary bytes to the help window as a pupil would meet them: the bytes are the help
// file, the window opens its default topic and then every page it holds, each laid out and
// painted as the window shows it (pictures and style sheets from the file, the page bounds
// and their notice). A page that takes long to judge, lay out or paint shows as a timeout.

#include "help/chmarchive.h"
#include "help/helpbrowser.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool isPage(const QString& path)
{
    return path.endsWith(u".html", Qt::CaseInsensitive) || path.endsWith(u".htm", Qt::CaseInsensitive);
}

// One application for the whole run, with no display.
void startApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_help";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    startApplication();
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::ChmArchive archive(bytes);
    if (!archive.isOpen())
        return 0;
    const QString path = dir.filePath(QStringLiteral("input.chm"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    platform::HelpBrowser browser;
    browser.resize(720, 540);
    if (!browser.openFile(path))
        return 0;
    (void)browser.viewport()->grab();
    for (const QString& page : archive.paths()) {
        if (!isPage(page))
            continue;
        QUrl url;
        url.setScheme(QStringLiteral("chm"));
        url.setPath(page.startsWith(u'/') ? page : u'/' + page);
        browser.setSource(url, QTextDocument::HtmlResource);
        (void)browser.viewport()->grab();  // laid out and painted
    }
    return 0;
}
