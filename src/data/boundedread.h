#pragma once
// The bounded read shared by each system's OpenedForReading (regularfile_*.cpp).

#include "data/regularfile.h"

namespace data {

// Reads up to one byte more than allowed, which tells a file at the limit from a longer one.
// `readSome` reads into a buffer and returns the count, 0 at the end, or -1 on failure.
template <typename ReadSome> FileBytes readBounded(qint64 sizeHint, qint64 maxBytes, ReadSome readSome)
{
    FileBytes result;
    const qint64 wanted = maxBytes + 1;
    QByteArray bytes(qsizetype(qMin<qint64>(wanted, qMax<qint64>(sizeHint, 0) + 1)), Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        if (got == bytes.size())  // the file grew while it was read
            bytes.resize(qsizetype(qMin<qint64>(wanted, bytes.size() * 2)));
        const qint64 n = readSome(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return result;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    result.opened = true;
    result.cut = got > maxBytes;
    if (result.cut)
        bytes.truncate(qsizetype(maxBytes));
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace data
