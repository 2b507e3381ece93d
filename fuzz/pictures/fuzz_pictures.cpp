// The picture loader's checks on any bytes: a damaged JPEG, a bomb or a picture in another
// format must decode to the box or to nothing, within the loader's limits.
#include "platform/pictures.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // for Qt's image format plugins
    // Qt's readers warn about every damaged file; a million warnings would drown the report.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray contents(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QSize box(120, 90);
    const QImage image = platform::decodePicture(contents, box);
    if (!image.isNull() && image.size() != box)
        std::abort();
    return 0;
}
