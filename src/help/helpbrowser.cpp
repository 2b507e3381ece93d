#include "help/helpbrowser.h"

#include "help/chmarchive.h"
#include "help/helptext.h"
#include "platform/pictures.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>

namespace platform {
namespace {

const QString kScheme = QStringLiteral("chm");
const QString kPageTooComplex = QStringLiteral("このページは大きすぎるか入り組みすぎているため表示できません。");

// Pictures larger than any help page shows are not decoded; a page may decode this many
// pixels in all before the rest of its pictures stay empty.
constexpr int kMaxPictureSide = 4096;
constexpr qint64 kMaxPagePixels = 32 * 1024 * 1024;
// A style sheet is bounded as a page is: past this size, or past the page's share of style
// rules, it is left out and the page shows in the window's own style.
constexpr qsizetype kMaxStyleSheetCharacters = 64 * 1024;
constexpr int kMaxPageStyleRules = HelpPageBounds{}.maxStyleRules;

QString noticeHtml(const QString& text) { return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()); }

// The help browser's document: every resource it needs (pages, style sheets, pictures,
// background pictures) is asked of the browser, and nothing else is tried when that is empty.
class HelpDocument : public QTextDocument
{
public:
    explicit HelpDocument(HelpBrowser* browser) : QTextDocument(browser), browser_(browser) {}

    // What the current page may still decode, in pixels, and the style rules its linked
    // style sheets may still bring.
    qint64 pixelBudget = kMaxPagePixels;
    int styleRuleBudget = kMaxPageStyleRules;

protected:
    QVariant loadResource(int type, const QUrl& name) override { return browser_->loadResource(type, name); }

private:
    HelpBrowser* browser_;
};

// Draws a page's pictures from the document's resources, never from the disk: a picture that
// is missing, broken or too large is an empty box of the size the page gives it.
class HelpPictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QTextImageFormat picture = format.toImageFormat();
        const QSize natural = image(document, picture).size();
        qreal width = picture.hasProperty(QTextFormat::ImageWidth) ? picture.width() : -1;
        qreal height = picture.hasProperty(QTextFormat::ImageHeight) ? picture.height() : -1;
        if (width < 0 && height < 0) {
            width = natural.width();
            height = natural.height();
        } else if (height < 0) {
            height = natural.isEmpty() ? 0 : width * natural.height() / natural.width();
        } else if (width < 0) {
            width = natural.isEmpty() ? 0 : height * natural.width() / natural.height();
        }
        return {std::clamp<qreal>(width, 0, kMaxPictureSide), std::clamp<qreal>(height, 0, kMaxPictureSide)};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override
    {
        const QImage picture = image(document, format.toImageFormat());
        if (!picture.isNull())
            painter->drawImage(rect, picture);
    }

private:
    // Decoded once per page and kept among the document's resources.
    static QImage image(QTextDocument* document, const QTextImageFormat& format)
    {
        const QUrl name(format.name());
        const QVariant resource = document->resource(QTextDocument::ImageResource, name);
        if (resource.typeId() == QMetaType::QImage)
            return resource.value<QImage>();
        QImage picture = decode(resource.toByteArray(), static_cast<HelpDocument*>(document)->pixelBudget);
        document->addResource(QTextDocument::ImageResource, name, picture);
        return picture;
    }

    // Through the same guarded decoder as the quizzes' pictures, with its limits on damage,
    // scans and memory; the size comes from the header, before anything is decoded.
    static QImage decode(QByteArray bytes, qint64& budget)
    {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (size.isEmpty() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide || pixels > budget)
            return {};
        budget -= pixels;
        return decodePicture(bytes, QSize());
    }
};

QUrl chmUrl(const QString& path)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    return url;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);  // every link goes through followLink
    setOpenExternalLinks(false);
    auto* document = new HelpDocument(this);
    document->documentLayout()->registerHandler(QTextFormat::ImageObject, new HelpPictures(document));
    setDocument(document);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

HelpBrowser::~HelpBrowser() = default;

bool HelpBrowser::openFile(const QString& path)
{
    clearHistory();
    auto archive = std::make_unique<ChmArchive>(path);
    if (!archive->isOpen() || archive->defaultTopic().isEmpty() || archive->read(archive->defaultTopic()).isEmpty()) {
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

QString HelpBrowser::title() const { return archive_ ? archive_->title() : QString(); }

void HelpBrowser::showNotice(const QString& text)
{
    archive_.reset();
    fileName_.clear();
    clearHistory();
    setHtml(noticeHtml(text));
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QByteArray bytes = archive_ && url.scheme() == kScheme
        ? archive_->read(url.path(QUrl::FullyDecoded))
        : QByteArray();  // nothing from the network or the disk
    // Empty, never null: for a null answer QTextDocument would look for the name on the disk.
    switch (type) {
    case QTextDocument::HtmlResource: {
        const QString page = decodeHelpPage(bytes);
        return fitsHelpWindow(page) ? page : noticeHtml(kPageTooComplex);
    }
    case QTextDocument::StyleSheetResource: {
        const QString css = decodeHelpText(bytes);
        int& budget = static_cast<HelpDocument*>(document())->styleRuleBudget;
        const int rules = styleRuleCount(css);
        if (css.size() > kMaxStyleSheetCharacters || rules > budget)
            return QString();
        budget -= rules;
        return css;
    }
    default: return bytes;  // pictures
    }
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    auto* page = static_cast<HelpDocument*>(document());
    page->pixelBudget = kMaxPagePixels;
    page->styleRuleBudget = kMaxPageStyleRules;
    QTextBrowser::doSetSource(name, type);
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
        if (separator < 0 || QFileInfo(target.left(separator)).fileName().compare(fileName_, Qt::CaseInsensitive) != 0)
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

#include "helpbrowser.moc"
