/*
 * Checks that platform::SingleInstance lets one copy run at a time, that leftovers under its lock
 * path do not keep a later copy out, and which folder platform::runtimeDirectory() picks for the
 * lock. acquire() tells whether a copy may run and holdsLock() whether it really has a lock, so a
 * copy may also run unlocked. Some tests let two objects in one process stand for two copies;
 * where a separate process is needed, the program starts itself with a switch that main() passes
 * to holdLock(). Most of the lock tests share one path, which cleanup() clears after each.
 */
#include "platform/runtimedirectory.h"
#include "platform/singleinstance.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#ifdef Q_OS_UNIX
#include "asnobody.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The child: takes the lock, says whether it holds it, and keeps it until its input closes.
static const char kHoldSwitch[] = "--hold-lock";

// Tells its parent one of three words: "refused", "held", or "ran unlocked" when it may run but
// has no lock.
static int holdLock(const char* lockPath)
{
    platform::SingleInstance instance(QString::fromLocal8Bit(lockPath));
    const bool ran = instance.acquire();
    std::puts(!ran ? "refused" : instance.holdsLock() ? "held" : "ran unlocked");
    // Output to a pipe is buffered. Without the flush the parent would wait for the answer while
    // this child waits for its input to close.
    std::fflush(stdout);
    char line[16];
    // What is read does not matter; the loop ends when the parent closes the pipe or dies. A
    // refused child waits here too.
    while (std::fgets(line, sizeof line, stdin)) {}
    return 0;
}

// A second copy is refused while the first runs; nothing a copy leaves behind when it dies,
// and nothing else found under the lock's name, keeps the next one out.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void secondCopyIsRefused();
    void leftoverLockIsTakenOver_data();
    void leftoverLockIsTakenOver();
    void lockOfALongRunningCopyIsKept();
    void emptyLockBeingMadeIsNeverRemoved();
    void strangeLockPathDoesNotRefuse_data();
    void strangeLockPathDoesNotRefuse();
    void killedCopyLeavesNoLock();
    void twentySimultaneousStartsLeaveOneCopy();
    void runtimeDirectoryIsPrivate_data();
    void runtimeDirectoryIsPrivate();

private:
    QString lockPath() const { return dir_.filePath(QStringLiteral("tessimora.lock")); }
    void writeLock(const QByteArray& contents);
    QProcess* startHolder();

    QTemporaryDir dir_;
    QByteArray processName_;  // how QLockFile names this process in its lock files
    // Set once by initTestCase() and used to build lock files whose holder no longer runs.
    qint64 deadPid_ = 0;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(dir_.isValid());

    QLockFile probe(dir_.filePath(QStringLiteral("probe.lock")));
    QVERIFY(probe.tryLock());
    QString name;
    // Takes a real QLockFile and reads the name back, so the tests need not know how Qt derives
    // it.
    QVERIFY(probe.getLockInfo(nullptr, nullptr, &name));
    processName_ = name.toUtf8();
    probe.unlock();

    // A process that has come and gone: its PID names no running program.
    QProcess child;
    // -functions makes Qt Test list the test functions and exit. With one argument argc is 2, so
    // main() does not take the child for a lock holder.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
    QVERIFY(child.waitForStarted());
    // Read while the child is known to be started; processId() gives 0 once it has finished.
    deadPid_ = child.processId();
    QVERIFY(child.waitForFinished());
    QVERIFY(deadPid_ > 0);
}

void TestSingleInstance::cleanup()
{
    QFileInfo info(lockPath());
    // isDir() follows links, so without the second test a link to a directory would have that
    // directory emptied. A link is removed as a file instead.
    if (info.isDir() && !info.isSymLink())
        QDir(lockPath()).removeRecursively();
    else
        QFile::remove(lockPath());
}

// The lock file as earlier versions wrote it: PID, program, host name, one a line.
void TestSingleInstance::writeLock(const QByteArray& contents)
{
    QFile file(lockPath());
    // The file closes when the function returns, so the contents are on the disk before a test
    // opens the path.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

QProcess* TestSingleInstance::startHolder()
{
    // The test object owns the child, so one left running by a failed check is killed when that
    // object is destroyed.
    auto* child = new QProcess(this);
    child->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldSwitch), lockPath()});
    return child;
}

void TestSingleInstance::secondCopyIsRefused()
{
    // Held by pointer so that the first copy can end in the middle of the test.
    auto first = std::make_unique<platform::SingleInstance>(lockPath());
    platform::SingleInstance second(lockPath());

    QVERIFY(first->acquire());
    QVERIFY(first->holdsLock());
    QVERIFY(first->acquire());  // asking again changes nothing
    QVERIFY(!second.acquire());
    // Asked twice, so that a refused attempt is shown to leave nothing behind that would let the
    // next one through.
    QVERIFY(!second.acquire());

    first.reset();  // the first copy ends
    QVERIFY(second.acquire());
    QVERIFY(second.holdsLock());
}

void TestSingleInstance::leftoverLockIsTakenOver_data()
{
    // The last two columns give the file's bytes and whether its permissions are taken away before
    // the start.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("unreadable");
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray dead = QByteArray::number(deadPid_) + '\n' + processName_ + '\n' + host + '\n';
    QTest::newRow("its process has gone") << dead << false;
    QTest::newRow("empty, its process died writing it") << QByteArray() << false;
    // A process ID can be used again, so a leftover may name the new copy itself. Asking only
    // whether that process runs would make the copy refuse its own start.
    QTest::newRow("naming this very process") << QByteArray::number(QCoreApplication::applicationPid()) + '\n' << false;
    QTest::newRow("unreadable, its process has gone") << dead << true;
}

void TestSingleInstance::leftoverLockIsTakenOver()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, unreadable);
    writeLock(contents);
#ifndef Q_OS_UNIX
    if (unreadable)
        QSKIP("Windows files have no unreadable mode for their owner");
#endif
    if (unreadable)
        QVERIFY(QFile::setPermissions(lockPath(), {}));

    platform::SingleInstance instance(lockPath());
    QVERIFY(instance.acquire());
    QVERIFY(instance.holdsLock());

    // This object never locks; it only reads the file.
    QLockFile check(lockPath());  // the file names its holder as QLockFile would
    qint64 pid = 0;
    QVERIFY(check.getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

// A copy may run for hours: its lock never goes stale by age alone.
void TestSingleInstance::lockOfALongRunningCopyIsKept()
{
    platform::SingleInstance first(lockPath());
    QVERIFY(first.acquire());
    QFile file(lockPath());
    // setFileTime() works only on an open file, and read access leaves the contents alone.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Three hours is far beyond the 30 seconds after which QLockFile by default treats a lock as
    // stale.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3 * 3600), QFileDevice::FileModificationTime));

    platform::SingleInstance second(lockPath());
    QVERIFY(!second.acquire());
    QVERIFY(QFile::exists(lockPath()));
}

// A copy that has made the lock file but not yet locked it: the next copy locks that same
// file instead of removing it, so the paused copy then finds it held and gives way.
void TestSingleInstance::emptyLockBeingMadeIsNeverRemoved()
{
#ifndef Q_OS_UNIX
    QSKIP("written with Linux's calls; a Windows copy opens the file under the name as it is and never removes it");
#else
    const QByteArray path = QFile::encodeName(lockPath());
    // O_EXCL makes the call fail if the name exists, so this descriptor surely belongs to the file
    // just made. Leaving it unlocked imitates the pause.
    const int paused = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
    QVERIFY(paused >= 0);

    platform::SingleInstance next(lockPath());
    QVERIFY(next.acquire());
    QVERIFY(next.holdsLock());

    struct stat made {
    }, named{};
    // fstat() asks about the open file and stat() about what now has the name. Had the file been
    // removed and made anew, the inode numbers below would differ.
    QCOMPARE(::fstat(paused, &made), 0);
    QCOMPARE(::stat(path.constData(), &named), 0);
    QCOMPARE(named.st_ino, made.st_ino);  // still the paused copy's file
    // flock() locks belong to the open file description, so two descriptors conflict even within
    // one process. LOCK_NB makes the call fail at once instead of waiting.
    QCOMPARE(::flock(paused, LOCK_EX | LOCK_NB), -1);
    ::close(paused);
#endif
}

void TestSingleInstance::strangeLockPathDoesNotRefuse_data()
{
    QTest::addColumn<QString>("what");
    // acquire() must succeed in every row; this says only whether the copy also gets a lock or
    // runs without one.
    QTest::addColumn<bool>("locks");
    QTest::newRow("an empty directory") << u"dir"_qs << true;
    QTest::newRow("a directory with a file in it") << u"full dir"_qs << false;
    QTest::newRow("a link to a file elsewhere") << u"link"_qs << true;
    QTest::newRow("a FIFO") << u"fifo"_qs << true;
    QTest::newRow("in a folder that does not exist") << u"no folder"_qs << false;
}

// Whatever lies under the name, only a live copy's lock refuses a start.
void TestSingleInstance::strangeLockPathDoesNotRefuse()
{
    QFETCH(QString, what);
    QFETCH(bool, locks);
    QTemporaryDir elsewhere;
    QString path = lockPath();
    [[maybe_unused]] const QByteArray native = QFile::encodeName(path);
    if (what == u"dir"_qs || what == u"full dir"_qs)
        QVERIFY(QDir().mkpath(path));
    if (what == u"full dir"_qs)
        QVERIFY(QFile(path + u"/inside"_qs).open(QIODevice::WriteOnly));
    const QString target = elsewhere.filePath(u"target"_qs);
    if (what == u"link"_qs) {
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(target, path));
    }
    if (what == u"fifo"_qs) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
#else
        QSKIP("Windows has no FIFO in its file system");
#endif
    }
    // The parent folder is not created, so there is nowhere to put the lock file.
    if (what == u"no folder"_qs)
        path = dir_.filePath(u"gone/tessimora.lock"_qs);

    platform::SingleInstance instance(path);
    QVERIFY(instance.acquire());
    QCOMPARE(instance.holdsLock(), locks);
    if (what == u"link"_qs)
        QVERIFY(QFile::exists(target));  // the link went, never what it pointed at
    // Without a lock nothing could refuse a second copy, so this is asked only where one is held.
    if (locks) {
        platform::SingleInstance second(path);
        QVERIFY(!second.acquire());
    }
}

void TestSingleInstance::killedCopyLeavesNoLock()
{
    QProcess* first = startHolder();
    // Waits for the child's word, which it prints only after trying the lock; an earlier check
    // could find the path still free.
    QVERIFY(first->waitForReadyRead(10000));
    QCOMPARE(first->readLine().trimmed(), QByteArray("held"));

    platform::SingleInstance second(lockPath());
    QVERIFY(!second.acquire());

    first->kill();  // SIGKILL: no cleanup runs
    QVERIFY(first->waitForFinished());
    QVERIFY(QFile::exists(lockPath()));  // left behind, and harmless
    // The same object that was refused now succeeds: the lock ended with its process although the
    // file stayed.
    QVERIFY(second.acquire());
    QVERIFY(second.holdsLock());
}

void TestSingleInstance::twentySimultaneousStartsLeaveOneCopy()
{
    QList<QProcess*> copies;
    // All twenty are started before any answer is read, so that they compete for the lock.
    for (int i = 0; i < 20; ++i)
        copies << startHolder();
    QByteArrayList answers;
    for (QProcess* copy : copies) {
        QVERIFY(copy->waitForReadyRead(20000));
        answers << copy->readLine().trimmed();
    }
    // Inputs are closed only after every answer is in. Closing the winner's earlier would free the
    // lock, and a slow starter could then report "held" as well.
    for (QProcess* copy : copies) {
        copy->closeWriteChannel();
        QVERIFY(copy->waitForFinished());
    }
    QCOMPARE(answers.count("held"), 1);
    // 1 and 19 make 20, so no copy ran unlocked either.
    QCOMPARE(answers.count("refused"), 19);
}

void TestSingleInstance::runtimeDirectoryIsPrivate_data()
{
    QTest::addColumn<QString>("runtime");  // XDG_RUNTIME_DIR: "private", "shared", "read-only", "" unset
    QTest::addColumn<QString>(
        "temporary");  // what is at <tmp>/tessimora-<uid>: "", "private", "open to all", "another user's"
    QTest::addColumn<QString>("chosen");  // "runtime", "temporary", "cache"
    // The rows follow the order of choice: the session's directory, else our own folder in the
    // temporary one, else the cache. A folder that others can write to, or that belongs to another
    // user, is passed over.
    QTest::newRow("the session's runtime directory") << u"private"_qs << u""_qs << u"runtime"_qs;
    QTest::newRow("unset: our own folder in the temporary one") << u""_qs << u""_qs << u"temporary"_qs;
    QTest::newRow("unset, our folder made earlier") << u""_qs << u"private"_qs << u"temporary"_qs;
    QTest::newRow("unset, the folder open to all") << u""_qs << u"open to all"_qs << u"cache"_qs;
    QTest::newRow("unset, the folder another user's") << u""_qs << u"another user's"_qs << u"cache"_qs;
    QTest::newRow("runtime directory others may write") << u"shared"_qs << u""_qs << u"temporary"_qs;
    QTest::newRow("runtime directory read-only") << u"read-only"_qs << u""_qs << u"temporary"_qs;
}

void TestSingleInstance::runtimeDirectoryIsPrivate()
{
    QFETCH(QString, runtime);
    QFETCH(QString, temporary);
    QFETCH(QString, chosen);
#ifndef Q_OS_UNIX
    QSKIP("Linux's choice of folder; on Windows the user's own temporary folder holds the lock");
#else
    if (temporary == u"another user's"_qs && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    if (runtime == u"read-only"_qs && ::geteuid() == 0)
        return runRowAsNobody();  // root may write into a read-only folder

    // Made before TMPDIR is changed, so it lies in the real temporary directory and the three
    // folders inside it are new for each row.
    QTemporaryDir root;
    const QString runtimeDir = root.filePath(u"run"_qs);
    const QString tmp = root.filePath(u"tmp"_qs);
    const QString cache = root.filePath(u"cache"_qs);
    QVERIFY(QDir().mkpath(runtimeDir) && QDir().mkpath(tmp) && QDir().mkpath(cache));
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Runs on every way out, including a failed check. It is declared after root and so runs
    // first, giving the folder its write permission back before root is removed.
    auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        qputenv("TMPDIR", oldTmp);
        qputenv("XDG_CACHE_HOME", oldCache);
        QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });

    // 01777 lets everyone write, as in /tmp; 0500 lets the owner read and enter but not write;
    // 0700 is the private case.
    const mode_t runtimeMode = runtime == u"shared"_qs ? 01777 : runtime == u"read-only"_qs ? 0500 : 0700;
    QCOMPARE(::chmod(QFile::encodeName(runtimeDir).constData(), runtimeMode), 0);
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));

    // For user 1000 this is tessimora-1000 inside the row's temporary folder.
    const QString own = tmp + u"/tessimora-"_qs + QString::number(::geteuid());
    const QByteArray ownNative = QFile::encodeName(own);
    if (!temporary.isEmpty()) {
        // mkdir() is subject to the umask and chmod() is not, so the folder open to all is made in
        // two steps.
        QCOMPARE(::mkdir(ownNative.constData(), 0700), 0);
        if (temporary == u"open to all"_qs)
            QCOMPARE(::chmod(ownNative.constData(), 0777), 0);
        // This row runs only as root, so the new owner just has to be someone else.
        if (temporary == u"another user's"_qs)
            QCOMPARE(::chown(ownNative.constData(), 65534, 65534), 0);
    }

    const QString expected = chosen == u"runtime"_qs ? runtimeDir
        : chosen == u"temporary"_qs                  ? own
                                                     : cache + u"/tessimora"_qs;
    QCOMPARE(platform::runtimeDirectory(), expected);

    // And a copy started there takes its lock.
    platform::SingleInstance instance;
    // The default constructor is given no path, so the lock file found below shows that it used
    // the same folder.
    QVERIFY(instance.acquire());
    QVERIFY(instance.holdsLock());
    QVERIFY(QFile::exists(expected + u"/tessimora.lock"_qs));
#endif
}

int main(int argc, char* argv[])
{
    // Checked before Qt Test sees the arguments, since the switch is not one of its options. The
    // child makes no application object.
    if (argc == 3 && qstrcmp(argv[1], kHoldSwitch) == 0)
        return holdLock(argv[2]);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
