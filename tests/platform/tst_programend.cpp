#include "platform/programend.h"
#include "platform/singleinstance.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

// The real end is seen from outside: the test runs itself as a child that ends the program.
static const char kChildSwitch[] = "--end-program-holding";

// The child: two cleanups that print, a held lock, then the end. Nothing after it may run.
static int runChild(const char* lockPath)
{
    platform::atProgramEnd([] { std::fputs("first cleanup\n", stdout); });
    platform::atProgramEnd([] { std::fputs("second cleanup\n", stdout); });
    platform::SingleInstance instance(QString::fromLocal8Bit(lockPath));
    if (!instance.acquire())
        return 2;
    std::fputs("ending\n", stdout);  // still buffered: the end must flush it
    platform::endProgram();
    std::fputs("after the end\n", stdout);
    return 3;
}

class TestProgramEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void endsAfterTheCleanups();
    void observerStandsInForTheEnd();
};

void TestProgramEnd::cleanup() { platform::setProgramEndObserverForTesting(nullptr); }

void TestProgramEnd::endsAfterTheCleanups()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lockPath = dir.filePath(QStringLiteral("tessimora.lock"));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildSwitch), lockPath});
    QVERIFY(child.waitForFinished());

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Standard output is in text mode on Windows: each line ends in CR LF there.
    QCOMPARE(child.readAllStandardOutput().replace("\r\n", "\n"),
             QByteArray("ending\n"
                        "second cleanup\n"
                        "first cleanup\n"));
    QVERIFY2(!QFile::exists(lockPath), "the lock is released at the end");
}

void TestProgramEnd::observerStandsInForTheEnd()
{
    int ends = 0;
    const auto cleanedUp = std::make_shared<bool>(false);  // the list outlives this test
    platform::atProgramEnd([cleanedUp] { *cleanedUp = true; });
    platform::setProgramEndObserverForTesting([&ends] { ++ends; });

    platform::endProgram();
    platform::endProgram();

    QCOMPARE(ends, 2);
    QVERIFY(!*cleanedUp);  // cleanups belong to the real end only
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], kChildSwitch) == 0)
        return runChild(argv[2]);
    QCoreApplication app(argc, argv);
    TestProgramEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programend.moc"
