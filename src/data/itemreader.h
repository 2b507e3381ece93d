#pragma once
// The data file's item syntax. A comma and a line end both end an item, and line ends have
// no other meaning, so records are simply the next eleven items wherever the lines break.
//
//   plain item   leading spaces skipped, runs to the next comma or line end; trailing
//                spaces dropped; a stray " inside it is kept as text
//   "quoted"     runs to the next " (a comma or space inside is text); anything after the
//                closing quote up to the next comma or line end is dropped
//
// What a hand-edited file may hold besides, and what becomes of it:
//   - blank lines (nothing but spaces) where an item would start on a new line are skipped,
//     so they never shift the records after them; trailing ones do not start a record
//   - a comma always has an item after it, so a trailing comma adds an empty item
//   - a quote never closed ends at its line end instead of swallowing the rest of the file
//   - CR LF, a lone LF and a lone CR are each one line end
//   - tabs count as spaces

#include <QString>
#include <QStringView>

namespace data {

class ItemReader
{
public:
    explicit ItemReader(QStringView text);

    // True once no item is left: at a line start with only blank lines after it.
    bool atEnd();
    // The next item; call only when !atEnd().
    QString next();

    // Where the item last returned by next() began (1-based line of the text), and whether it
    // was a quote left open at its line end. For reports on a file; reading ignores them.
    int itemLine() const { return itemLine_; }
    bool itemQuoteOpen() const { return itemQuoteOpen_; }

private:
    bool atLineEnd() const;
    void skipSpaces();
    void skipBlankLines();
    void consumeTerminator();  // one comma or one line end, whichever comes

    QStringView text_;
    qsizetype pos_ = 0;
    bool atLineStart_ = true;
    int line_ = 1;
    int itemLine_ = 0;
    bool itemQuoteOpen_ = false;
};

}  // namespace data
