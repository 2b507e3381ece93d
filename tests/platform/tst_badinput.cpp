// Every reader of outside bytes against the files a damaged install, a prank or a slip of
// the hand can leave under the names the program opens: each gives the message the windows
// show for a file that cannot be read, or the quiet behaviour documented beside the reader,
// and never a crash, a hang or unbounded memory.
#include "../data/fixtures.h"
#include "asnobody.h"
#include "data/recordtable.h"
#include "platform/jpegimage.h"
#include "platform/pictures.h"
#include "platform/waveplayer.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

using data::ReadEnd;

// QtTest carries row values in QVariant, so addColumn and QFETCH need this enum, and Kind below,
// registered as metatypes.
Q_DECLARE_METATYPE(data::ReadEnd)

enum class Kind {
    Missing,
    Empty,
    Directory,
    Unreadable,  // a regular file this user may not read
    Contents,    // a regular file holding the row's bytes
    Fifo,        // nobody ever writes into it
    DevZero,     // a symbolic link to /dev/zero
    Enormous,    // the row's bytes, then zeros (a sparse file) up to 600 MiB
};
Q_DECLARE_METATYPE(Kind)

class TestBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dataFile_data();
    void dataFile();
    void picture_data();
    void picture();
    void progressiveScansAreLimited_data();
    void progressiveScansAreLimited();
    void sound_data();
    void sound();

private:
    void addKinds(const QByteArray& truncated, const QByteArray& garbage);
    QString make(const QString& name, Kind kind, const QByteArray& bytes);

    QTemporaryDir dir_;
    // These three are filled in initTestCase(), which QtTest runs before any _data function, so
    // rows can copy and damage them freely.
    QByteArray photo_;        // a complete baseline JPEG, 640 × 480
    QByteArray progressive_;  // the same picture, progressive
    QByteArray dataFile_;     // 13 good records
};

// The bytes are built in memory through a QBuffer. The progressive flag has to be set before
// write(), which encodes the whole picture in one call.
static QByteArray encodeJpeg(const QImage& image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// Sets the size in the frame header (SOF0 or SOF2) of a JPEG.
static QByteArray withDeclaredSize(QByteArray jpeg, int width, int height)
{
    // A baseline file has SOF0 and a progressive one SOF2. After the two marker bytes come two of
    // length and one of precision, so height starts at offset 5 and width at 7, both high byte
    // first: 6100 is written as 0x17, 0xD4. Only the declared size changes; the scan data still
    // describes the old picture.
    qsizetype sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0)
        sof = jpeg.indexOf("\xFF\xC2");
    Q_ASSERT(sof > 0);
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

// The fixed seed gives the same bytes on every run, so a row's expected result cannot vary between
// runs.
static QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

void TestBadInput::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The colours wrap at 256, so the picture has detail everywhere and its scan is long enough to
    // cut or damage in the middle. At x = 300, y = 200 the pixel is (44, 200, 96).
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    photo_ = encodeJpeg(image, false);
    progressive_ = encodeJpeg(image, true);
    // Proves that the writer honoured the progressive flag; otherwise the progressive rows would
    // only repeat the baseline ones.
    QVERIFY(progressive_.contains("\xFF\xC2"));
    // join() puts CR LF between records only; the one added at the end closes record 13, so the
    // file ends on a record boundary.
    dataFile_ = data::encodeCp932(records(13).join(u"\r\n"_qs) + u"\r\n"_qs);
}

QString TestBadInput::make(const QString& name, Kind kind, const QByteArray& bytes)
{
    // mkpath rather than mkdir, because a row's name may itself contain slashes: "a link to
    // /dev/zero" becomes nested folders.
    QDir(dir_.path()).mkpath(name);  // each row its own folder
    const QString path = dir_.filePath(name + u"/file"_qs);
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Missing: break;
    case Kind::Directory: QDir().mkpath(path); break;
    case Kind::Fifo:
        // The mode lets the owner open the FIFO, so a refusal in the row cannot come from
        // permissions. mkfifo also fails if the path exists, which is one reason each row needs
        // its own folder.
        if (::mkfifo(native.constData(), 0600) != 0)
            qFatal("mkfifo %s failed", native.constData());
        break;
    case Kind::DevZero:
        // The first argument is the target and the second the name of the new link.
        if (!QFile::link(u"/dev/zero"_qs, path))
            qFatal("cannot link %s", native.constData());
        break;
    // Empty shares this branch because its rows pass no bytes: writing 0 of 0 counts as success
    // and leaves an empty file.
    case Kind::Empty:
    case Kind::Unreadable:
    case Kind::Contents:
    case Kind::Enormous: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", native.constData());
        // Growing the file after the write keeps the row's bytes at the front and makes the rest
        // read as zeros, without writing 629,145,600 bytes where the file system supports sparse
        // files.
        if (kind == Kind::Enormous && !file.resize(600LL * 1024 * 1024))
            qFatal("cannot make %s sparse", native.constData());
        // Permissions go last, once the contents are written. The temporary folder can still be
        // removed, since deleting a file depends on the folder's permissions.
        if (kind == Kind::Unreadable)
            file.setPermissions({});
        break;
    }
    }
    return path;
}

// Root reads any file: such a row runs as nobody instead.
static bool rootWouldReadIt(Kind kind) { return kind == Kind::Unreadable && ::geteuid() == 0; }

void TestBadInput::dataFile_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ReadEnd>("end");
    QTest::addColumn<int>("records");  // read completely; -1: whatever the bytes make

    const QByteArray none;
    QTest::newRow("missing") << Kind::Missing << none << ReadEnd::OpenFailed << 0;
    QTest::newRow("empty") << Kind::Empty << none << ReadEnd::Complete << 0;
    QTest::newRow("a directory") << Kind::Directory << none << ReadEnd::OpenFailed << 0;
    QTest::newRow("unreadable") << Kind::Unreadable << dataFile_ << ReadEnd::OpenFailed << 0;
    QTest::newRow("13 records") << Kind::Contents << dataFile_ << ReadEnd::Complete << 13;
    // The 10 bytes cut are the final CR LF and the 8 bytes before it, so record 13 is incomplete
    // and 12 remain whole.
    QTest::newRow("truncated inside record 13")
        << Kind::Contents << dataFile_.left(dataFile_.size() - 10) << ReadEnd::EndedInsideRecord << 12;
    QTest::newRow("garbage") << Kind::Contents << randomBytes(100'000, 13) << ReadEnd::TooManyRecords << -1;
    QTest::newRow("a FIFO") << Kind::Fifo << none << ReadEnd::OpenFailed << 0;
    QTest::newRow("a link to /dev/zero") << Kind::DevZero << none << ReadEnd::OpenFailed << 0;
    QTest::newRow("13 records, then 600 MiB of zeros")
        << Kind::Enormous << dataFile_ << ReadEnd::StoppedAtSizeLimit << 13;
    // The junk is an "x" followed by 5,242,879 line feeds: one short line, then empty ones. It
    // starts on a fresh line because the good records end in CR LF.
    QTest::newRow("13 records, then 5 MiB of junk lines")
        << Kind::Contents << dataFile_ + QByteArray(5 * 1024 * 1024, '\n').replace(0, 1, "x")
        << ReadEnd::StoppedAtSizeLimit << 13;
}

void TestBadInput::dataFile()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(ReadEnd, end);
    QFETCH(int, records);
    // Decided before make(), so root does not create the row's file itself.
    if (rootWouldReadIt(kind))
        return runRowAsNobody();
    // The function's name is part of the folder name because dataFile, picture and sound share row
    // names such as "missing" within one temporary folder.
    const QString path =
        make(QString::fromLatin1(QTest::currentTestFunction()) + u' ' + QString::fromLatin1(QTest::currentDataTag()),
             kind, bytes);

    data::RecordTable table;
    // A value no successful load may leave, so the check after a failed open can tell that count
    // was not written.
    qint16 count = -1;
    const data::LoadResult result = data::loadRecordTable(table, count, data::OpenMode::Plain, path);

    QCOMPARE(result.end, end);
    // Rows and fields count from 1, and field 11 of row 12 holds "r12-11". The row after the last
    // complete record must have field 11 empty, so for the truncated file a half-read record 13
    // must not have filled it.
    if (records >= 0) {
        for (int row = 1; row <= records; ++row)
            QCOMPARE(table.field(row, 11), u"r%1-11"_qs.arg(row));
        QVERIFY(table.field(records + 1, 11).isEmpty());
    }
    if (end == ReadEnd::OpenFailed) {
        QVERIFY(table.field(1, 1).isEmpty());
        QCOMPARE(count, qint16(-1));  // untouched
    } else {
        // Applies to partial loads too: even garbage must leave count within this range.
        QVERIFY(count >= 0 && count <= data::RecordTable::kRecords + 1);
    }
}

void TestBadInput::picture_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");

    QImage small(32, 24, QImage::Format_RGB32);
    small.fill(Qt::darkGray);
    const QByteArray smallJpeg = encodeJpeg(small, false);
    const QByteArray none;

    QTest::newRow("missing") << Kind::Missing << none << false;
    QTest::newRow("empty") << Kind::Empty << none << false;
    QTest::newRow("a directory") << Kind::Directory << none << false;
    QTest::newRow("unreadable") << Kind::Unreadable << photo_ << false;
    QTest::newRow("photograph") << Kind::Contents << photo_ << true;
    QTest::newRow("progressive photograph") << Kind::Contents << progressive_ << true;
    QTest::newRow("truncated at half") << Kind::Contents << photo_.left(photo_.size() / 2) << false;
    // The end marker makes the file look finished although most of the scan is missing. libjpeg
    // merely warns about that and fills in the rest, so this checks that such a picture is refused
    // rather than shown partly blank.
    QTest::newRow("first 2000 bytes, then the end marker") << Kind::Contents << photo_.left(2000) + "\xFF\xD9" << false;
    QTest::newRow("progressive, first half, then the end marker")
        << Kind::Contents << progressive_.left(progressive_.size() / 2) + "\xFF\xD9" << false;
    QByteArray flipped = photo_;
    for (qsizetype i = photo_.size() / 2; i < photo_.size() / 2 + 64; ++i)
        flipped[i] = char(~flipped[i]);
    QTest::newRow("64 bytes of the stream inverted") << Kind::Contents << flipped << false;
    // Cutting at the SOS marker leaves the headers alone. They claim 16384 x 6100 = 99,942,400
    // pixels with no scan behind them, where the encoded picture had 768.
    QTest::newRow("header of 16384 x 6100, no data")
        << Kind::Contents << withDeclaredSize(smallJpeg.left(smallJpeg.indexOf("\xFF\xDA")), 16384, 6100) + "\xFF\xD9"
        << false;
    QTest::newRow("header of 16384 x 6100, the data of 32 x 24")
        << Kind::Contents << withDeclaredSize(smallJpeg, 16384, 6100) << false;
    QTest::newRow("header of 30000 x 30000") << Kind::Contents << withDeclaredSize(smallJpeg, 30000, 30000) << false;
    // A progressive picture makes libjpeg keep the coefficients of the whole image in memory, so a
    // large declared size costs more here than in a baseline file.
    QTest::newRow("progressive header of 16384 x 6000")
        << Kind::Contents << withDeclaredSize(progressive_, 16384, 6000) << false;
    QTest::newRow("garbage") << Kind::Contents << randomBytes(50'000, 7) << false;
    // The start marker and the first byte of the next one get the file past a check of its opening
    // bytes, so the garbage reaches the header parsing.
    QTest::newRow("garbage after a JPEG start")
        << Kind::Contents << QByteArray("\xFF\xD8\xFF") + randomBytes(50'000, 8) << false;
    QTest::newRow("a FIFO") << Kind::Fifo << none << false;
    QTest::newRow("a link to /dev/zero") << Kind::DevZero << none << false;
    // The same bytes load in the "photograph" row; only the zeros after them make the difference.
    QTest::newRow("photograph, then 600 MiB of zeros") << Kind::Enormous << photo_ << false;
}

void TestBadInput::picture()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    if (rootWouldReadIt(kind))
        return runRowAsNobody();
    const QString path =
        make(QString::fromLatin1(QTest::currentTestFunction()) + u' ' + QString::fromLatin1(QTest::currentDataTag()),
             kind, bytes);
    // The box is 4:3 like the 640 x 480 pictures, so a picture scaled to fit with its proportions
    // kept fills it exactly and the whole size can be compared.
    const QSize box(120, 90);

    const QImage image = platform::loadPicture(path, box);

    QCOMPARE(image.isNull(), !loads);
    if (loads)
        QCOMPARE(image.size(), box);
}

// A grey progressive JPEG in two scans, DC then AC, each at full precision: libjpeg's own
// scripts never give a scan that may be repeated, but this first scan may, without a warning.
static QByteArray twoScanProgressive(int width, int height)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer and size 0, libjpeg allocates the buffer and enlarges it as needed; the
    // caller has to free it.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // Each entry gives the component count, the component indexes, the first and last coefficient,
    // and the high and low bit positions. Coefficient 0 is DC and 1 to 63 are AC; zero bit
    // positions mean full precision. The script is set after jpeg_set_defaults, which would clear
    // it.
    static const jpeg_scan_info script[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    info.scan_info = script;
    info.num_scans = 2;
    jpeg_start_compress(&info, TRUE);
    QByteArray row(width, Qt::Uninitialized);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x)
            row[x] = char((x * 7 + int(info.next_scanline) * 3) % 256);
        auto* line = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &line, 1);
    }
    // The buffer pointer and size are final only after this call. The QByteArray then copies the
    // bytes, so the buffer can be freed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    free(out);
    return bytes;
}

// Each repeat of a scan costs a pass over the whole picture: a few pass, a thousand are refused.
void TestBadInput::progressiveScansAreLimited_data()
{
    QTest::addColumn<int>("repeats");
    QTest::addColumn<bool>("loads");
    QTest::newRow("as written") << 0 << true;
    QTest::newRow("first scan 20 times more") << 20 << true;
    QTest::newRow("first scan 1000 times more") << 1000 << false;
}

void TestBadInput::progressiveScansAreLimited()
{
    QFETCH(int, repeats);
    QFETCH(bool, loads);
    const QByteArray jpeg = twoScanProgressive(256, 192);
    // The first scan runs from its SOS marker to the second one (no restart markers here).
    const qsizetype first = jpeg.indexOf("\xFF\xDA");
    // Searching from first + 2 steps over the marker just found. Scan data cannot imitate a
    // marker, because a 0xFF byte in it is followed by a stuffed zero.
    const qsizetype second = jpeg.indexOf("\xFF\xDA", first + 2);
    QVERIFY(first > 0 && second > first);
    QByteArray bomb = jpeg;
    // The copies go in front of the AC scan, so the stream stays in a valid order. 20 repeats make
    // 21 DC scans and one AC scan; 0 repeats leave the file as it was.
    bomb.insert(second, jpeg.mid(first, second - first).repeated(repeats));

    QCOMPARE(platform::decodePicture(bomb, QSize(120, 90)).isNull(), !loads);
}

// A sound is played by name; one that cannot be played is silence, and one longer than any
// feedback sound needs is not even read.
void TestBadInput::sound_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("held");  // the player holds it open

    // No row here is Unreadable, so sound() has no switch to nobody; adding such a row would need
    // the check the other two tests make.
    QFile shipped(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/hazure.wav"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray wave = shipped.readAll();
    const QByteArray none;
    QTest::newRow("missing") << Kind::Missing << none << false;
    QTest::newRow("a directory") << Kind::Directory << none << false;
    QTest::newRow("the shipped sound") << Kind::Contents << wave << true;
    QTest::newRow("garbage") << Kind::Contents << randomBytes(50'000, 9) << true;  // silence when played
    // The zeros bring the file to exactly kMaxWaveBytes, which is still accepted; the next row
    // adds one byte and is refused, pinning the limit as inclusive.
    QTest::newRow("8 MiB of samples") << Kind::Contents
                                      << wave + QByteArray(platform::kMaxWaveBytes - wave.size(), '\0') << true;
    QTest::newRow("one byte past 8 MiB") << Kind::Contents
                                         << wave + QByteArray(platform::kMaxWaveBytes - wave.size() + 1, '\0') << false;
    QTest::newRow("the shipped sound, then 600 MiB of zeros") << Kind::Enormous << wave << false;
}

void TestBadInput::sound()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, held);
    const QString path =
        make(QString::fromLatin1(QTest::currentTestFunction()) + u' ' + QString::fromLatin1(QTest::currentDataTag()),
             kind, bytes);

    platform::WavePlayer player;
    player.setDeviceType(u"waveaudio"_qs);
    player.setFileName(path);
    // openFile() is read only after all three commands, so a held file must survive play and prev,
    // and a refused one must not be picked up by them.
    for (const QString& command : {u"open"_qs, u"play"_qs, u"prev"_qs})
        player.command(command);

    QCOMPARE(player.openFile(), held ? QFileInfo(path).absoluteFilePath() : QString());
    player.command(u"close"_qs);
}

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestBadInput)
#include "tst_badinput.moc"
