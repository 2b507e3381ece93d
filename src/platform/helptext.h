#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Help pages made on Japanese Windows are CP932 unless they say otherwise; ours say UTF-8.

// A page: by its byte-order mark, else by its <meta> charset, else CP932.
QString decodeHelpPage(const QByteArray& html);
// Other text in a help file (its title, style sheets): UTF-8 when valid, else CP932.
QString decodeHelpText(const QByteArray& bytes);

// Whether the help window may lay out a page: Qt's rich-text layout takes time that grows
// steeply with the nesting of tables (doubling per level) and of other elements, and with the
// number of table cells, so a damaged or hostile page past these bounds is not laid out.
struct HelpPageBounds
{
    qsizetype maxCharacters = 256 * 1024;
    int maxNesting = 64;      // open elements inside one another
    int maxTableNesting = 8;  // tables inside tables
    int maxTableCells = 2000;
    int maxPictures = 256;
};
bool fitsHelpWindow(const QString& html, const HelpPageBounds& bounds = {});

}  // namespace platform
