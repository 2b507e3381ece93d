#pragma once
#include <QByteArray>
#include <QString>

namespace data {

// Decodes CP932 (Windows Shift-JIS): 0x8160 is U+FF5E and the NEC and IBM extensions
// (①, Ⅰ, ㈱ …) decode, as on the Japanese systems where the data file is edited.
// Bytes that are not CP932 become U+FFFD; decoding never fails.
QString decodeCp932(const QByteArray& bytes);
QByteArray encodeCp932(const QString& text);

}  // namespace data
