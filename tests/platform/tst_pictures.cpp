/*
 * Checks platform::loadPicture() on files in a temporary directory: a sound picture must come back
 * at exactly the box's size, the rest as a null image. initTestCase() encodes one photograph in
 * memory, loadPicture_data() cuts or pads it, or alters a small picture, and writes a file for the
 * rows that need one. loadPicture() then loads each path.
 */
#include "platform/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Pictures that must come back empty, whatever Qt's decoders would make of them, and
// pictures that must come back at the size of their box.
class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadPicture_data();
    void loadPicture();

private:
    QString write(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir_;
    QByteArray photo_;  // a complete 1600 × 1200 JPEG
};

static QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A small but valid JPEG whose frame header (SOF0) claims width × height.
static QByteArray withDeclaredSize(QByteArray jpeg, int width, int height)
{
    // The array comes by value, so the caller's bytes stay unchanged. A JPEG starts with FF D8, so
    // the frame header is never at 0.
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    Q_ASSERT(sof > 0);
    // marker (2), length (2), precision (1), height (2), width (2), big-endian
    jpeg[sof + 5] = char(height >> 8);
    // 30000 is 0x7530, so the height bytes become 75 and 30.
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

void TestPictures::initTestCase()
{
    QVERIFY(dir_.isValid());
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Red changes at every step along a row, which gives the JPEG plenty of image data; half
        // the file is then header and part of the picture.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    }
    photo_ = encode(image, "JPEG");
    // The row that cuts two bytes relies on the file ending in exactly this marker.
    QVERIFY(photo_.endsWith("\xFF\xD9"));
}

QString TestPictures::write(const QString& name, const QByteArray& bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    // QVERIFY cannot stand in a function that returns a value, so a failed write stops the whole
    // run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TestPictures::loadPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("loads");

    QImage small(32, 24, QImage::Format_RGB32);
    small.fill(Qt::darkGray);

    QTest::newRow("missing file") << dir_.filePath(QStringLiteral("nothere.jpg")) << false;
    QTest::newRow("zero bytes") << write(QStringLiteral("empty.jpg"), {}) << false;
    QTest::newRow("truncated at half") << write(QStringLiteral("half.jpg"), photo_.left(photo_.size() / 2)) << false;
    QTest::newRow("cut before the end marker")
        << write(QStringLiteral("noend.jpg"), photo_.left(photo_.size() - 2)) << false;
    QTest::newRow("text named .jpg") << write(QStringLiteral("text.jpg"),
                                              QStringLiteral("これは写真ではありません。\r\n").toUtf8())
                                     << false;
    // At 4 bytes a pixel the claimed size would need 3.6 billion bytes, while the file holds only
    // 32 × 24 pixels.
    QTest::newRow("header of 30000 x 30000")
        << write(QStringLiteral("huge.jpg"), withDeclaredSize(encode(small, "JPEG"), 30000, 30000)) << false;
    // 20000 × 100 is 2,000,000 pixels, hardly more than the photograph's 1,920,000, so area alone
    // would barely tell the two apart.
    QTest::newRow("header of 20000 x 100")
        << write(QStringLiteral("wide.jpg"), withDeclaredSize(encode(small, "JPEG"), 20000, 100)) << false;
    QTest::newRow("a directory") << dir_.path() << false;

    QTest::newRow("photograph 1600 x 1200") << write(QStringLiteral("photo.jpg"), photo_) << true;
    // The end marker must be there but need not be the last thing in the file.
    QTest::newRow("padded after the end marker")
        << write(QStringLiteral("padded.jpg"), photo_ + QByteArray(64, '\0')) << true;
    // The content decides the format, not the name.
    QTest::newRow("PNG named .jpg") << write(QStringLiteral("png.jpg"), encode(small, "PNG")) << true;
}

void TestPictures::loadPicture()
{
    QFETCH(QString, path);
    QFETCH(bool, loads);
    // 120 × 90 is 4:3, as are 1600 × 1200 and 32 × 24, so filling the box exactly distorts
    // neither. The small picture has to be enlarged.
    const QSize box(120, 90);

    const QImage image = platform::loadPicture(path, box);

    QCOMPARE(image.isNull(), !loads);
    if (loads)
        QCOMPARE(image.size(), box);
}

// QImage needs no window system, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
