#include "platform/helpbrowser.h"

#include "platform/chmarchive.h"
#include "platform/helptext.h"

#include <QFileInfo>

namespace platform {
namespace {

const QString kScheme = QStringLiteral("chm");

QUrl chmUrl(const QString& path)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    return url;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);          // every link goes through followLink
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

HelpBrowser::~HelpBrowser() = default;

bool HelpBrowser::openFile(const QString& path)
{
    clearHistory();
    auto archive = std::make_unique<ChmArchive>(path);
    if (!archive->isOpen() || archive->defaultTopic().isEmpty()) {
        archive_.reset();
        fileName_.clear();
        return false;
    }
    archive_ = std::move(archive);
    fileName_ = QFileInfo(path).fileName();
    const QUrl topic = chmUrl(archive_->defaultTopic());
    if (source() == topic)
        reload();  // setSource skips the page it shows already; this file was opened afresh
    else
        setSource(topic, QTextDocument::HtmlResource);
    return true;
}

QString HelpBrowser::title() const
{
    return archive_ ? archive_->title() : QString();
}

void HelpBrowser::showNotice(const QString& text)
{
    archive_.reset();
    fileName_.clear();
    clearHistory();
    setHtml(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QByteArray bytes = archive_ && url.scheme() == kScheme
                                 ? archive_->read(url.path(QUrl::FullyDecoded))
                                 : QByteArray();  // nothing from the network or the disk
    // Empty, never null: for a null answer QTextDocument would look for the name on the disk.
    switch (type) {
    case QTextDocument::HtmlResource:
        return decodeHelpPage(bytes);
    case QTextDocument::StyleSheetResource:
        return decodeHelpText(bytes);
    default:
        return bytes;  // pictures
    }
}

void HelpBrowser::followLink(const QUrl& link)
{
    const QUrl page = pageInFile(link);
    if (page.isValid())
        setSource(page, QTextDocument::HtmlResource);
    // Anything else (the web, mail, local files, other help files) stays unopened.
}

// The same link as a chm: URL when it leads to a page of this file, else an invalid URL.
// Besides relative links, help pages may name their own file as "ms-its:name.chm::/page".
QUrl HelpBrowser::pageInFile(const QUrl& link) const
{
    if (!archive_)
        return {};
    QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme().compare(u"ms-its", Qt::CaseInsensitive) == 0) {
        const QString target = url.path(QUrl::FullyDecoded);
        const qsizetype separator = target.indexOf(u"::");
        if (separator < 0
            || QFileInfo(target.left(separator)).fileName().compare(fileName_, Qt::CaseInsensitive) != 0)
            return {};
        const QString fragment = url.fragment();
        url = chmUrl(target.mid(separator + 2));
        url.setFragment(fragment);
    }
    if (url.scheme() != kScheme || !archive_->contains(url.path(QUrl::FullyDecoded)))
        return {};
    return url;
}

}  // namespace platform
