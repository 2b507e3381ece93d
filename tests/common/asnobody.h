#pragma once
// Root may read and write whatever it likes, so a row about a file or folder that this user may
// not use proves nothing when the suite runs as root, as CI does. There the row runs again in a
// child, as the user nobody (util-linux's setpriv), and the child's verdict is the row's:
//
//   if (::geteuid() == 0)
//       return runRowAsNobody();
//
// The child is a copy of this test program in a folder anyone may enter, because the build may
// lie in root's home, which nobody may not; for the same reason LeakSanitizer's suppressions file,
// when one is named, is copied beside it.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

inline void runRowAsNobody()
{
    const QByteArray function = QTest::currentTestFunction();
    const QByteArray tag = QTest::currentDataTag();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), open));
    const QString self = QCoreApplication::applicationFilePath();
    const QString program = dir.filePath(QFileInfo(self).fileName());
    QVERIFY(QFile::copy(self, program));
    QVERIFY(QFile::setPermissions(program, open));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString lsan = environment.value(QStringLiteral("LSAN_OPTIONS"));
    const QRegularExpressionMatch suppressions = QRegularExpression(QStringLiteral("suppressions=([^:]+)")).match(lsan);
    if (suppressions.hasMatch()) {
        const QString copy = dir.filePath(QStringLiteral("lsan.supp"));
        QVERIFY(QFile::copy(suppressions.captured(1), copy));
        QVERIFY(QFile::setPermissions(copy, open));
        lsan.replace(suppressions.capturedStart(1), suppressions.capturedLength(1), copy);
        environment.insert(QStringLiteral("LSAN_OPTIONS"), lsan);
    }

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(dir.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                 QStringLiteral("--"), program, QString::fromLatin1(function + ':' + tag)});
    QVERIFY2(child.waitForStarted(), "setpriv (util-linux) runs this row as nobody");
    QVERIFY(child.waitForFinished(100'000));
    const QByteArray output = child.readAll();

    // Passed, not skipped: the child says so of this very row.
    const QByteArray passed = "::" + function + '(' + tag + ")\n";
    bool rowPassed = false;
    for (const QByteArray& line : output.split('\n'))
        rowPassed = rowPassed || (line.startsWith("PASS   : ") && (line + '\n').endsWith(passed));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && rowPassed,
             qPrintable(QStringLiteral("as nobody:\n") + QString::fromLocal8Bit(output)));
    qInfo("passed as nobody");
}
