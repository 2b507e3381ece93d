#pragma once
#include <QTextBrowser>

#include <memory>

namespace platform {

class ChmArchive;

// Shows the pages of one compiled help file. Pages, style sheets and pictures come from
// the file only: no scripts, no network, no other file. A link is followed only when it
// leads to a page of the same file. A page too large or too deeply nested to lay out in
// good time is replaced by a short notice.
//
// Qt's rich text reads from the disk wherever a resource answers empty (a picture that does
// not decode is loaded again by its raw name, and looked for under "@2x" names first), so the
// browser's document asks only this browser, and pictures are drawn by a handler of its own.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    ~HelpBrowser() override;

    // Opens the help file at `path` and shows its default topic. False when it cannot be
    // opened or holds no page; the browser then shows nothing of it.
    bool openFile(const QString& path);
    // The help file's own title; empty when none is open or it names none.
    QString title() const;
    // A short text of the viewer's own in place of a page.
    void showNotice(const QString& text);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void followLink(const QUrl& link);
    QUrl pageInFile(const QUrl& link) const;

    std::unique_ptr<ChmArchive> archive_;
    QString fileName_;
};

}  // namespace platform
