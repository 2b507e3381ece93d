// Checks the files that ship beside the program, as they stand in the source tree: every picture
// decodes at full size, the two sounds are the wave format the player takes and end before their
// popups close, and the help file opens at a default topic whose links all resolve.

#include "help/chmarchive.h"
#include "help/helptext.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

QString assetPath(const QString& relative)
{
    return QDir(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets")).filePath(relative);
}

// The few facts of a wave file that the program depends on.
struct WaveInfo {
    quint16 audioFormat = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    QByteArray data;  // the sample bytes
    QString error;    // empty when the file parsed
};

// Walks the RIFF chunks rather than assuming the 44-byte layout, so a replacement recorded by
// another tool (with LIST or fact chunks) is judged on its content.
WaveInfo readWave(const QByteArray& bytes)
{
    WaveInfo info;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        info.error = QStringLiteral("not a RIFF/WAVE file");
        return info;
    }
    const auto le16 = [&bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto le32 = [&bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    bool haveFormat = false;
    bool haveData = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(at + 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size()) {
            info.error = QStringLiteral("chunk %1 runs past the end of the file").arg(QString::fromLatin1(id));
            return info;
        }
        if (id == "fmt " && size >= 16) {
            info.audioFormat = le16(body);
            info.channels = le16(body + 2);
            info.sampleRate = le32(body + 4);
            info.bitsPerSample = le16(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            info.data = bytes.mid(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData)
        info.error = QStringLiteral("no fmt or no data chunk");
    return info;
}

// The default topic as the file itself declares it: entry 2 of the #SYSTEM file (a version
// dword, then code, length, data).
QString declaredDefaultTopic(const platform::ChmArchive& chm)
{
    const QByteArray system = chm.read(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        const QByteArray data = system.mid(at + 4, length);
        if (code == 2)
            return QString::fromLatin1(data.left(data.indexOf('\0')));
        at += 4 + length;
    }
    return {};
}

QString objectPathOf(const QString& topic) { return topic.startsWith(u'/') ? topic : u'/' + topic; }

}  // namespace

class tst_Assets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picture_data();
    void picture();
    void sound_data();
    void sound();
    void helpOpensAtItsDefaultTopic();
    void helpLinksStayInsideTheFile();
    void helpPagesAreWithinTheWindowsBounds();
};

void tst_Assets::picture_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("atLeast");
    // The catalogue's picture is shown on the card and the thumbnails as well; the further
    // specimens only in the image quiz's box (377 x 281 px), at up to two device pixels a pixel.
    for (const char* name : {"ryuumon", "kakou", "anzan", "senryoku", "genbu", "hanrei", "reki", "sa", "dei", "gyoukai",
                             "sekkai", "chert"}) {
        const QString stem = QString::fromLatin1(name);
        QTest::newRow(name) << stem + u".jpg"_qs << QSize(1600, 1200);
        for (int specimen : {2, 3}) {
            const QString file = stem + u"-%1.jpg"_qs.arg(specimen);
            QTest::newRow(qPrintable(file)) << file << QSize(2 * 377, 2 * 281);
        }
    }
}

void tst_Assets::picture()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, atLeast);
    QImageReader reader(assetPath(u"gazou/"_qs + fileName));
    reader.setDecideFormatFromContent(true);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.format(), QByteArray("jpeg"));

    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QVERIFY2(image.width() >= atLeast.width() && image.height() >= atLeast.height(),
             qPrintable(u"%1 × %2"_qs.arg(image.width()).arg(image.height())));
}

void tst_Assets::sound_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<double>("popupSeconds");  // the popup closes after this; the sound ends before

    QTest::newRow("atari") << u"atari.wav"_qs << 1.2;
    QTest::newRow("hazure") << u"hazure.wav"_qs << 0.7;
}

void tst_Assets::sound()
{
    QFETCH(QString, fileName);
    QFETCH(double, popupSeconds);

    QFile file(assetPath(fileName));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const WaveInfo wave = readWave(file.readAll());
    QVERIFY2(wave.error.isEmpty(), qPrintable(wave.error));
    QCOMPARE(wave.audioFormat, quint16(1));  // PCM
    QCOMPARE(wave.bitsPerSample, quint16(16));
    QCOMPARE(wave.sampleRate, quint32(44100));
    QVERIFY(wave.channels >= 1);

    const qsizetype frameBytes = 2 * wave.channels;
    QCOMPARE(wave.data.size() % frameBytes, 0);
    const qsizetype samples = wave.data.size() / 2;
    QVERIFY(samples > 0);
    const double seconds = double(samples / wave.channels) / wave.sampleRate;
    QVERIFY2(seconds < popupSeconds, qPrintable(u"%1 s"_qs.arg(seconds)));

    const auto sample = [&wave](qsizetype i) { return int(qFromLittleEndian<qint16>(wave.data.constData() + 2 * i)); };
    int peak = 0;
    for (qsizetype i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(sample(i)));
    QVERIFY2(peak > 3000, "too quiet to hear");
    QVERIFY2(peak < 32767, "clipped");

    // It starts and ends at rest: no click as the player starts, and the tail is not cut off.
    QVERIFY2(std::abs(sample(0)) < 64, "starts with a click");
    const qsizetype tail = 40 * wave.sampleRate / 1000 * wave.channels;
    for (qsizetype i = std::max<qsizetype>(0, samples - tail); i < samples; ++i)
        QVERIFY2(std::abs(sample(i)) < 64, "the last 40 ms are not silent");
}

void tst_Assets::helpOpensAtItsDefaultTopic()
{
    // The header's two GUIDs as HTML Help writes them ({7C01FD10-…} then {7C01FD11-…}), so that
    // every reader takes the file, not only a forgiving one.
    QFile file(assetPath(u"pelvaro.chm"_qs));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(56);
    QCOMPARE(header.mid(24, 16).toHex(), QByteArray("10fd017caa7bd0119e0c00a0c922e6ec"));
    QCOMPARE(header.mid(40, 16).toHex(), QByteArray("11fd017caa7bd0119e0c00a0c922e6ec"));

    const platform::ChmArchive chm(assetPath(u"pelvaro.chm"_qs));
    QVERIFY(chm.isOpen());

    const QString topic = declaredDefaultTopic(chm);
    QVERIFY2(!topic.isEmpty(), "no default topic in #SYSTEM");
    const QByteArray page = chm.read(objectPathOf(topic));
    QVERIFY2(!page.isEmpty(), qPrintable(topic));
    QVERIFY(page.contains("<html"));
    QVERIFY(page.contains("charset=UTF-8"));
    QVERIFY(page.contains("</body>"));
}

// Every page, stylesheet and link the help viewer will follow is inside the file, and nothing
// reaches the network.
void tst_Assets::helpLinksStayInsideTheFile()
{
    const platform::ChmArchive chm(assetPath(u"pelvaro.chm"_qs));
    QVERIFY(chm.isOpen());

    const QStringList pages = chm.paths().filter(QRegularExpression(u"\\.html?$"_qs));
    QVERIFY(pages.size() > 1);
    static const QRegularExpression reference(u"(?:href|src)\\s*=\\s*\"([^\"#]*)"_qs);
    for (const QString& pagePath : pages) {
        const QString page = QString::fromUtf8(chm.read(pagePath));
        for (const QRegularExpressionMatch& match : reference.globalMatch(page)) {
            const QString target = match.captured(1);
            if (target.isEmpty())
                continue;  // a link to an anchor on the same page
            QVERIFY2(!target.contains(u':'), qPrintable(pagePath + u" links out to "_qs + target));
            // As the viewer resolves it: by URL, not by file path (which keeps "//" on Windows).
            const QString resolved = QUrl(pagePath).resolved(QUrl(target)).path();
            QVERIFY2(chm.contains(resolved) && !chm.read(resolved).isEmpty(),
                     qPrintable(pagePath + u" links to missing "_qs + target));
        }
    }
}

// Every page is shown, none replaced by the window's notice, and the style sheet is used.
void tst_Assets::helpPagesAreWithinTheWindowsBounds()
{
    const platform::ChmArchive chm(assetPath(u"pelvaro.chm"_qs));
    QVERIFY(chm.isOpen());
    int pages = 0;
    for (const QString& path : chm.paths()) {
        if (path.endsWith(u".html")) {
            ++pages;
            QVERIFY2(platform::fitsHelpWindow(platform::decodeHelpPage(chm.read(path))), qPrintable(path));
        } else if (path.endsWith(u".css")) {
            QVERIFY(platform::styleRuleCount(platform::decodeHelpText(chm.read(path))) <=
                    platform::HelpPageBounds{}.maxStyleRules);
        }
    }
    QVERIFY(pages > 1);
}

QTEST_MAIN(tst_Assets)
#include "tst_assets.moc"
