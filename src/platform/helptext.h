#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Help pages made on Japanese Windows are CP932 unless they say otherwise; ours say UTF-8.

// A page: by its byte-order mark, else by its <meta> charset, else CP932.
QString decodeHelpPage(const QByteArray& html);
// Other text in a help file (its title, style sheets): UTF-8 when valid, else CP932.
QString decodeHelpText(const QByteArray& bytes);

}  // namespace platform
