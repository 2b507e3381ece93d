// The wave player: what it records, where it finds a bare file name, and that a missing,
// empty or garbled file, another device type or no audio output is silent and harmless.
#include "platform/waveplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::WavePlayer;

// Feeds command strings to a WavePlayer and checks the two things it shows in return: the list of
// commands it received and the path of the file it holds open. One private folder serves as the
// current directory for the whole run, so bare names resolve there, while files written beside the
// program are noted for removal. After each row the files are removed again, so no row finds a
// sound left by another. Whether anything is heard is not checked.
class TestWavePlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void recordsWhatItIsTold();
    void keepsOnlyTheLatestCommands();
    void findsABareName_data();
    void findsABareName();
    void opensOnlyAFoundWaveFile_data();
    void opensOnlyAFoundWaveFile();
    void badFilesAreSilent_data();
    void badFilesAreSilent();

private:
    static void write(const QString& path, const QByteArray& bytes);

    QTemporaryDir current_;
    QString previousCurrent_;
    QStringList besideProgram_;  // files this test put beside the program
};

void TestWavePlayer::initTestCase()
{
    QVERIFY(current_.isValid());
    previousCurrent_ = QDir::currentPath();
    // The current directory belongs to the whole process, so this one call decides where
    // findWaveFile looks for bare names in the tests that follow.
    QVERIFY(QDir::setCurrent(current_.path()));
}

void TestWavePlayer::cleanup()
{
    // The exchange leaves the list empty before the loop starts, so a path is removed once and the
    // next row begins with nothing noted.
    for (const QString& path : std::exchange(besideProgram_, {}))
        QFile::remove(path);
    for (const QString& name : QDir(current_.path()).entryList(QDir::Files))
        QFile::remove(current_.filePath(name));
}

void TestWavePlayer::write(const QString& path, const QByteArray& bytes)
{
    // A QVERIFY that fails here returns from this helper only: the test is marked failed, but its
    // caller runs on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestWavePlayer::recordsWhatItIsTold()
{
    WavePlayer player;
    // A close with nothing open is recorded like the others, which is why the expected list both
    // begins and ends with it.
    player.command(u"close"_qs);
    player.setDeviceType(u"waveaudio"_qs);
    player.setFileName(u"atari.wav"_qs);
    for (const QString& command : {u"open"_qs, u"play"_qs, u"prev"_qs, u"eject"_qs, u"close"_qs})
        player.command(command);
    QCOMPARE(player.receivedCommands(),
             (QStringList{u"close"_qs, u"DeviceType=waveaudio"_qs, u"FileName=atari.wav"_qs, u"open"_qs, u"play"_qs,
                          u"prev"_qs, u"eject"_qs, u"close"_qs}));
    player.clearReceivedCommands();
    QVERIFY(player.receivedCommands().isEmpty());
}

void TestWavePlayer::keepsOnlyTheLatestCommands()
{
    WavePlayer player;
    for (int i = 0; i < 1000; ++i)
        player.setFileName(QString::number(i));
    const QStringList kept = player.receivedCommands();
    QCOMPARE(kept.size(), WavePlayer::kRecorded);
    // The names run from 0 to 999, so if kRecorded were 100 the oldest one kept would be
    // FileName=900.
    QCOMPARE(kept.first(), u"FileName=%1"_qs.arg(1000 - WavePlayer::kRecorded));
    QCOMPARE(kept.last(), u"FileName=999"_qs);
}

void TestWavePlayer::findsABareName_data()
{
    QTest::addColumn<bool>("inCurrent");
    QTest::addColumn<bool>("besideProgram");
    QTest::addColumn<QString>("foundIn");  // "current", "program" or empty
    QTest::newRow("in the current directory") << true << false << u"current"_qs;
    QTest::newRow("beside the program") << false << true << u"program"_qs;
    QTest::newRow("both: the current directory first") << true << true << u"current"_qs;
    QTest::newRow("neither") << false << false << QString();
}

void TestWavePlayer::findsABareName()
{
    QFETCH(bool, inCurrent);
    QFETCH(bool, besideProgram);
    QFETCH(QString, foundIn);
    // The row's name goes into the file name, with hyphens for spaces: "beside the program" gives
    // tst-waveplayer-beside-the-program.wav. Rows therefore cannot find each other's files.
    const QString name =
        u"tst-waveplayer-%1.wav"_qs.arg(QString::fromUtf8(QTest::currentDataTag())).replace(u' ', u'-');
    const QString current = QDir(current_.path()).absoluteFilePath(name);
    const QString program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(name);
    if (inCurrent)
        write(current, "RIFF");
    if (besideProgram) {
        write(program, "RIFF");
        // The program's folder outlives the test, unlike current_, so cleanup() needs the path to
        // take the file away.
        besideProgram_ << program;
    }
    const QString expected = foundIn == u"current" ? current : foundIn == u"program" ? program : QString();
    QCOMPARE(platform::findWaveFile(name), expected);
}

void TestWavePlayer::opensOnlyAFoundWaveFile_data()
{
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("opens");
    QTest::newRow("wave file") << u"waveaudio"_qs << u"sound.wav"_qs << true;
    QTest::newRow("another device type") << u"sequencer"_qs << u"sound.wav"_qs << false;
    QTest::newRow("no device type") << QString() << u"sound.wav"_qs << false;
    QTest::newRow("missing file") << u"waveaudio"_qs << u"missing.wav"_qs << false;
    QTest::newRow("no file name") << u"waveaudio"_qs << QString() << false;
    QTest::newRow("a folder of that name") << u"waveaudio"_qs << u"folder.wav"_qs << false;
}

void TestWavePlayer::opensOnlyAFoundWaveFile()
{
    QFETCH(QString, deviceType);
    QFETCH(QString, fileName);
    QFETCH(bool, opens);
    // Four bytes are enough for the row that opens: openFile() has to name the file although it
    // holds no sound.
    write(current_.filePath(u"sound.wav"_qs), "RIFF");
    QDir(current_.path()).mkpath(u"folder.wav"_qs);

    WavePlayer player;
    player.command(u"close"_qs);  // holding nothing, close does nothing
    player.setDeviceType(deviceType);
    player.setFileName(fileName);
    player.command(u"open"_qs);
    QCOMPARE(player.openFile(), opens ? QDir(current_.path()).absoluteFilePath(u"sound.wav"_qs) : QString());
    // Play is sent in the refused rows too, where no file is open.
    player.command(u"play"_qs);
    player.command(u"close"_qs);
    QCOMPARE(player.openFile(), QString());
    // cleanup() removes plain files and would leave this folder standing.
    QDir(current_.path()).rmdir(u"folder.wav"_qs);
}

void TestWavePlayer::badFilesAreSilent_data()
{
    QFile shipped(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/hazure.wav"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray wave = shipped.readAll();
    QVERIFY(wave.startsWith("RIFF"));

    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("the shipped sound") << wave;
    QTest::newRow("empty") << QByteArray();
    // In the usual layout the format chunk ends at byte 36, so 30 bytes stop inside it.
    QTest::newRow("cut off in its header") << wave.left(30);
    QTest::newRow("cut off in its samples") << wave.left(wave.size() / 3);
    QTest::newRow("not a wave file") << QByteArray("\xFF\xD8\xFF\xE0 a picture, not a sound");
}

void TestWavePlayer::badFilesAreSilent()
{
    QFETCH(QByteArray, bytes);
    write(current_.filePath(u"sound.wav"_qs), bytes);
    WavePlayer player;
    player.setDeviceType(u"waveaudio"_qs);
    player.setFileName(u"sound.wav"_qs);
    // The second pass begins with close while the first sound may still be loading or playing, so
    // closing and reopening in mid-course is covered as well.
    for (int opening = 0; opening < 2; ++opening) {
        for (const QString& command : {u"close"_qs, u"open"_qs, u"play"_qs, u"prev"_qs})
            player.command(command);
        QTest::qWait(100);  // loading and playing run on; nothing may block or fail
    }
    player.command(u"close"_qs);
    QVERIFY(player.openFile().isEmpty());
}

// The QCoreApplication made here gives applicationDirPath() its answer and qWait() its event loop,
// with no display needed.
QTEST_GUILESS_MAIN(TestWavePlayer)
#include "tst_waveplayer.moc"
