// Feeds arbitrary bytes to the help file reader as the help window would use them: open the
// archive, find its title and default topic, then read every object it lists, decode the pages
// and style sheets, and measure every page against what the window lays out. Links and pictures
// named by the pages are looked up as the window resolves them, inside the archive only.

#include "platform/chmarchive.h"
#include "platform/helptext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

bool isPage(const QString& path)
{
    return path.endsWith(u".html", Qt::CaseInsensitive) || path.endsWith(u".htm", Qt::CaseInsensitive);
}

void followReferences(const platform::ChmArchive& archive, const QString& pagePath, const QString& page)
{
    static const QRegularExpression reference(QStringLiteral(R"((?:href|src)\s*=\s*["']?([^"'\s>]+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    QUrl base;
    base.setScheme(QStringLiteral("chm"));
    base.setPath(pagePath.startsWith(u'/') ? pagePath : u'/' + pagePath);
    int followed = 0;
    for (auto it = reference.globalMatch(page); it.hasNext() && followed < 64; ++followed) {
        const QUrl url = base.resolved(QUrl(it.next().captured(1)));
        if (url.scheme() == u"chm")
            archive.read(url.path(QUrl::FullyDecoded));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::ChmArchive archive(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!archive.isOpen())
        return 0;
    (void)archive.title();
    (void)archive.contains(archive.defaultTopic());
    for (const QString& path : archive.paths()) {
        const QByteArray bytes = archive.read(path);
        if (isPage(path)) {
            const QString page = platform::decodeHelpPage(bytes);
            if (platform::fitsHelpWindow(page))
                followReferences(archive, path, page);
        } else {
            (void)platform::decodeHelpText(bytes);
        }
    }
    return 0;
}
