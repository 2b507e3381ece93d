/*
 * Moves one position through the text and cuts out an item per call. next() skips blank lines,
 * takes the item and lets consumeTerminator() step over the comma or line end. That step sets
 * atLineStart_, which decides whether blank lines may be skipped and whether the end is reached.
 * The text is only viewed, so it must outlive the reader.
 */
#include "data/itemreader.h"

namespace data {

namespace {

bool isSpace(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

}  // namespace

ItemReader::ItemReader(QStringView text) : text_(text) {}

bool ItemReader::atLineEnd() const { return pos_ < text_.size() && isLineEnd(text_[pos_]); }

void ItemReader::skipSpaces()
{
    while (pos_ < text_.size() && isSpace(text_[pos_]))
        ++pos_;
}

void ItemReader::skipBlankLines()
{
    // After a comma, an empty rest of the line is an item of its own, and skipping it would shift
    // later items.
    if (!atLineStart_)
        return;
    for (;;) {
        const qsizetype lineStart = pos_;
        skipSpaces();
        if (pos_ >= text_.size())
            return;
        if (!atLineEnd()) {
            pos_ = lineStart;
            return;
        }
        consumeTerminator();
    }
}

void ItemReader::consumeTerminator()
{
    if (pos_ >= text_.size()) {
        // For "a," the comma leaves the flag false, so next() still returns an empty item; setting
        // it here then lets atEnd() turn true.
        atLineStart_ = true;  // the end of the text ends the last line
        return;
    }
    if (text_[pos_] == u',') {
        ++pos_;
        atLineStart_ = false;
        return;
    }
    // CR LF is stepped over as one, so line_ grows by one.
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n')
        ++pos_;
    ++pos_;
    atLineStart_ = true;
    ++line_;
}

bool ItemReader::atEnd()
{
    // After a comma another item always follows, even an empty one at the very end.
    skipBlankLines();
    return atLineStart_ && pos_ >= text_.size();
}

QString ItemReader::next()
{
    skipBlankLines();
    skipSpaces();
    itemLine_ = line_;
    itemQuoteOpen_ = false;
    QString item;
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        const qsizetype start = ++pos_;
        while (pos_ < text_.size() && text_[pos_] != u'"' && !isLineEnd(text_[pos_]))
            ++pos_;
        item = text_.sliced(start, pos_ - start).toString();
        if (pos_ < text_.size() && text_[pos_] == u'"')
            ++pos_;
        else
            itemQuoteOpen_ = true;
        while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && isSpace(text_[end - 1]))
            --end;
        item = text_.sliced(start, end - start).toString();
    }
    consumeTerminator();
    return item;
}

}  // namespace data
