#include "platform/singleinstance.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

// A second copy is refused while the first runs; a lock left by a copy that died is taken.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void secondCopyIsRefused();
    void leftoverLockIsTakenOver_data();
    void leftoverLockIsTakenOver();
    void oldLockOfARunningCopyIsKept();

private:
    QString lockPath() const { return dir_.filePath(QStringLiteral("tessimora.lock")); }
    void writeLock(const QByteArray& contents, const QDateTime& modified = {});

    QTemporaryDir dir_;
    QByteArray processName_;  // how QLockFile names this process in its lock files
    qint64 deadPid_ = 0;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(dir_.isValid());

    QLockFile probe(dir_.filePath(QStringLiteral("probe.lock")));
    QVERIFY(probe.tryLock());
    QString name;
    QVERIFY(probe.getLockInfo(nullptr, nullptr, &name));
    processName_ = name.toUtf8();
    probe.unlock();

    // A process that has come and gone: its PID names no running program.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    QVERIFY(child.waitForStarted());
    deadPid_ = child.processId();
    QVERIFY(child.waitForFinished());
    QVERIFY(deadPid_ > 0);
}

void TestSingleInstance::cleanup()
{
    QFile::remove(lockPath());
}

// The lock file as QLockFile writes it: PID, program, host name, one a line.
void TestSingleInstance::writeLock(const QByteArray& contents, const QDateTime& modified)
{
    QFile file(lockPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
    QVERIFY(file.flush());  // before the time is set, or the write would renew it
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

void TestSingleInstance::secondCopyIsRefused()
{
    auto first = std::make_unique<platform::SingleInstance>(lockPath());
    platform::SingleInstance second(lockPath());

    QVERIFY(first->acquire());
    QVERIFY(first->acquire());  // asking again changes nothing
    QVERIFY(!second.acquire());
    QVERIFY(!second.acquire());

    first.reset();  // the first copy ends
    QVERIFY(second.acquire());
}

void TestSingleInstance::leftoverLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("contents");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    QTest::newRow("its process has gone")
        << QByteArray::number(deadPid_) + '\n' + processName_ + '\n' + host + '\n';
    QTest::newRow("empty, its process died writing it") << QByteArray();
}

void TestSingleInstance::leftoverLockIsTakenOver()
{
    QFETCH(QByteArray, contents);
    writeLock(contents);

    platform::SingleInstance instance(lockPath());
    QVERIFY(instance.acquire());

    QLockFile check(lockPath());
    qint64 pid = 0;
    QVERIFY(check.getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

// A copy may run for hours: its lock never goes stale by age alone.
void TestSingleInstance::oldLockOfARunningCopyIsKept()
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    writeLock(QByteArray::number(QCoreApplication::applicationPid()) + '\n' + processName_ + '\n'
                  + host + '\n',
              QDateTime::currentDateTime().addSecs(-3 * 3600));

    platform::SingleInstance instance(lockPath());
    QVERIFY(!instance.acquire());
    QVERIFY(QFile::exists(lockPath()));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
