#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Help pages made on Japanese Windows are CP932 unless they say otherwise; ours say UTF-8.

// A page: by its byte-order mark, else by its <meta> charset, else CP932.
QString decodeHelpPage(const QByteArray& html);
// Other text in a help file (its title, style sheets): UTF-8 when valid, else CP932.
QString decodeHelpText(const QByteArray& bytes);

// Whether the help window may show a page. Qt's rich text takes time that grows steeply with
// what a page holds: reading it is quadratic in the nesting of its elements, multiplied by the
// number of its style rules, and builds every table as a full grid of rows by columns (one
// cell may span 20480); laying it out doubles with each table inside a table.
//
// A page is judged in two steps. First, before Qt reads it, by counts that no way of writing
// the tags can lower below what Qt's reader makes of them (every element begins with '<', a
// quote or an unknown end tag only ever counts as more nesting). Then Qt reads it, without
// laying it out, and the tables and pictures are measured as Qt built them.
struct HelpPageBounds {
    qsizetype maxCharacters = 256 * 1024;
    int maxMarkup = 2048;         // '<' anywhere in the page
    int maxNesting = 32;          // elements open inside one another, at most
    int maxStyleRules = 64;       // '{' in the page and in each style sheet it links
    qint64 maxTableGrid = 65536;  // rows by columns that the page's tables could at most make
    int maxTableNesting = 8;      // tables inside tables, as Qt built them
    int maxTableCells = 2000;     // as Qt built them
    int maxPictures = 256;
};
bool fitsHelpWindow(const QString& html, const HelpPageBounds& bounds = {});

// Style rules in a style sheet (or any text), counted by their opening braces.
int styleRuleCount(QStringView css);

}  // namespace platform
